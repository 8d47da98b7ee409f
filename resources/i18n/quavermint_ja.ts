<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>TakeRecovery</name>
    <message>
        <source>Unsaved take</source>
        <extracomment>Title of the question at start-up when a take was left unsaved by a crash or a power cut.</extracomment>
        <translation>未保存のテイク</translation>
    </message>
    <message>
        <source>Quavermint closed before your last take was saved. Restore it?</source>
        <extracomment>Question at start-up; the take was kept in a recovery file.</extracomment>
        <translation>最後のテイクを保存する前に Quavermint が終了しました。復元しますか？</translation>
    </message>
    <message>
        <source>Restore</source>
        <extracomment>Button: brings the unsaved take back into the looper.</extracomment>
        <translation>復元</translation>
    </message>
    <message>
        <source>Discard</source>
        <extracomment>Button: deletes the unsaved take for good.</extracomment>
        <translation>破棄</translation>
    </message>
</context>
<context>
    <name>qv::ui::DiagnosticDialog</name>
    <message>
        <source>MIDI diagnostic</source>
        <extracomment>Window title; also the title of the warning when saving fails.</extracomment>
        <translation>MIDI 診断</translation>
    </message>
    <message>
        <source>Pause</source>
        <extracomment>Toggle button: stops adding lines to the log.</extracomment>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Stops adding messages to the list (the keyboard keeps working).</source>
        <extracomment>Tooltip of Pause.</extracomment>
        <translation>リストへのメッセージの追加を止めます（キーボードはそのまま演奏できます）。</translation>
    </message>
    <message>
        <source>Ask the keyboard who it is</source>
        <extracomment>Button: sends the MIDI identity request.</extracomment>
        <translation>キーボードを識別</translation>
    </message>
    <message>
        <source>Sends the MIDI identity request: the answer shows the model and the firmware version.</source>
        <extracomment>Tooltip of the identity button.</extracomment>
        <translation>MIDI アイデンティティ・リクエストを送信します。応答でモデルとファームウェアのバージョンがわかります。</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Show the audio status every second</source>
        <extracomment>Check box, off by default: adds the audio status line to the log every second.</extracomment>
        <translation>オーディオの状態を毎秒表示</translation>
    </message>
    <message>
        <source>Adds the sound output's status to the list once a second. The header always shows the latest one.</source>
        <extracomment>Tooltip of the audio status check box.</extracomment>
        <translation>オーディオ出力の状態を毎秒リストに追加します。ヘッダーには常に最新の状態が表示されます。</translation>
    </message>
    <message>
        <source>Copy all</source>
        <extracomment>Button: copies the report and the whole log to the clipboard.</extracomment>
        <translation>すべてコピー</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>保存...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Save the MIDI diagnostic</source>
        <extracomment>Caption of the save-file dialog.</extracomment>
        <translation>MIDI 診断の保存</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <extracomment>File filter of the save dialog: keep "(*.txt)" as it is.</extracomment>
        <translation>テキストファイル (*.txt)</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <extracomment>%1 = path of the file, %2 = error text of the file system.</extracomment>
        <translation>%1 に書き込めませんでした：%2</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <extracomment>Time-stamped note in the log; %1 = path of the saved file.</extracomment>
        <translation>%1 に保存しました</translation>
    </message>
    <message>
        <source>Copied to the clipboard</source>
        <extracomment>Time-stamped note in the log after Copy all.</extracomment>
        <translation>クリップボードにコピーしました</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <extracomment>The only button of the program's information and warning boxes.</extracomment>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>qv::ui::MainWindow</name>
    <message>
        <source>Reconnect</source>
        <extracomment>Button in the window header.</extracomment>
        <translation>再接続</translation>
    </message>
    <message>
        <source>Closes the connection to the keyboard and searches for it again.</source>
        <extracomment>Tooltip of the Reconnect button.</extracomment>
        <translation>キーボードとの接続を閉じて、もう一度検索します。</translation>
    </message>
    <message>
        <source>Main encoder: turn to change the sound, press for the next family. Pads: drums. Faders: volume, reverb, chorus, drums. Knobs 1 and 2: volume and pan of the keys. Looper: Record records a layer and, pressed again, plays it; pressed while it plays, it adds a layer (held: undo). Stop held for 2 s clears the take. Tap sets the tempo (held: metronome).</source>
        <extracomment>Playing hint at the bottom of the main window.</extracomment>
        <translation>メインエンコーダー：回すと音色を切り替え、押すと次のカテゴリーに移ります。パッド：ドラム。フェーダー：音量、リバーブ、コーラス、ドラム。ノブ 1・2：鍵盤の音量とパン。ルーパー：Record でレイヤーを録音し、もう一度押すと再生します。再生中に押すとレイヤーを重ねます（長押し：取り消し）。Stop を 2 秒長押しするとテイクを消去します。Tap でテンポを設定します（長押し：メトロノーム）。</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <extracomment>Menu title; keep one &amp; before the mnemonic letter.</extracomment>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>Sound &amp;bank...</source>
        <extracomment>Menu entry of the File menu: chooses the sound bank file. Keep one &amp; before the mnemonic letter, other than the one of "&amp;Quit".</extracomment>
        <translation>サウンドバンク(&amp;B)...</translation>
    </message>
    <message>
        <source>Open sound &amp;folder</source>
        <extracomment>Menu entry of the File menu: opens the user's own folder of sound banks in the file manager. Keep one &amp; before the mnemonic letter.</extracomment>
        <translation>サウンドフォルダーを開く(&amp;F)</translation>
    </message>
    <message>
        <source>Save take as &amp;MIDI file...</source>
        <extracomment>Menu entry of the File menu: saves the looper's take as a Standard MIDI File. Keep one &amp; before the mnemonic letter, other than those of the other File entries.</extracomment>
        <translation>テイクを MIDI ファイルとして保存(&amp;M)...</translation>
    </message>
    <message>
        <source>Export take as &amp;audio...</source>
        <extracomment>Menu entry of the File menu: renders the looper's take to a WAV or FLAC file. Keep one &amp; before the mnemonic letter.</extracomment>
        <translation>テイクをオーディオに書き出す(&amp;A)...</translation>
    </message>
    <message>
        <source>Save take as MIDI file</source>
        <extracomment>Title of the file dialog, and of the warning when saving fails.</extracomment>
        <translation>テイクを MIDI ファイルとして保存</translation>
    </message>
    <message>
        <source>MIDI files (*.mid)</source>
        <extracomment>File type in the save dialog. Keep (*.mid) as it is.</extracomment>
        <translation>MIDI ファイル (*.mid)</translation>
    </message>
    <message>
        <source>Export take as audio</source>
        <extracomment>Title of the file dialog, of the progress window and of the warning when the export fails.</extracomment>
        <translation>テイクをオーディオに書き出す</translation>
    </message>
    <message>
        <source>WAV audio (*.wav)</source>
        <extracomment>File type in the export dialog. Keep (*.wav) as it is.</extracomment>
        <translation>WAV オーディオ (*.wav)</translation>
    </message>
    <message>
        <source>FLAC audio (*.flac)</source>
        <extracomment>File type in the export dialog. Keep (*.flac) as it is.</extracomment>
        <translation>FLAC オーディオ (*.flac)</translation>
    </message>
    <message>
        <source>The take cannot be saved as %1: %2</source>
        <extracomment>%1 = path of the MIDI file; %2 = the reason, in English.</extracomment>
        <translation>テイクを %1 として保存できません：%2</translation>
    </message>
    <message>
        <source>Exporting the take to %1...</source>
        <extracomment>Text of the progress window. %1 = path of the audio file.</extracomment>
        <translation>テイクを %1 に書き出しています...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the export's progress window: stops the export, no file is left.</extracomment>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>The take cannot be exported to %1: %2</source>
        <extracomment>%1 = path of the audio file; %2 = the reason, in English.</extracomment>
        <translation>テイクを %1 に書き出せません：%2</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>Choose a sound bank</source>
        <extracomment>Title of the file dialog of "Sound bank...".</extracomment>
        <translation>サウンドバンクを選択</translation>
    </message>
    <message>
        <source>SoundFont banks (%1)</source>
        <extracomment>File type filter of that dialog. %1 = the file patterns (*.sf2 ...), keep it.</extracomment>
        <translation>SoundFont バンク (%1)</translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be loaded: %2</source>
        <extracomment>Message box after choosing a bank file that does not load. %1 = path of the file, %2 = error text (English).</extracomment>
        <translation>サウンドバンク %1 をロードできません：%2</translation>
    </message>
    <message>
        <source>Quavermint keeps playing %1.</source>
        <extracomment>Second line of that message box. %1 = name of the sound bank in use.</extracomment>
        <translation>Quavermint は引き続き %1 で演奏します。</translation>
    </message>
    <message>
        <source>Sound bank</source>
        <extracomment>Title of that message box.</extracomment>
        <translation>サウンドバンク</translation>
    </message>
    <message>
        <source>&amp;Keyboard</source>
        <extracomment>Menu title: the MIDI controller keyboard.</extracomment>
        <translation>キーボード(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <extracomment>Menu entry, same action as the Reconnect button.</extracomment>
        <translation>再接続(&amp;R)</translation>
    </message>
    <message>
        <source>MIDI &amp;diagnostic...</source>
        <extracomment>Menu entry that opens the MIDI diagnostic window.</extracomment>
        <translation>MIDI 診断(&amp;D)...</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <extracomment>Menu title: choosing the sound of the keys.</extracomment>
        <translation>音色(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Next sound</source>
        <extracomment>Entry of the Sound menu (Ctrl+Right), as the sound panel's Next button.</extracomment>
        <translation>次の音色(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Previous sound</source>
        <extracomment>Entry of the Sound menu (Ctrl+Left), as the sound panel's Previous button.</extracomment>
        <translation>前の音色(&amp;P)</translation>
    </message>
    <message>
        <source>Next &amp;family</source>
        <extracomment>Entry of the Sound menu (Ctrl+Down), as the sound panel's Next family button.</extracomment>
        <translation>次のカテゴリー(&amp;F)</translation>
    </message>
    <message>
        <source>All &amp;notes off</source>
        <extracomment>Entry of the Keyboard menu (shortcut Escape): silences every sounding note at once.</extracomment>
        <translation>全ノートオフ(&amp;N)</translation>
    </message>
    <message>
        <source>Ends every sounding note at once. Holding the keyboard's Stop button for a second does the same.</source>
        <extracomment>Tooltip of the menu entry "All notes off".</extracomment>
        <translation>鳴っているすべての音をただちに止めます。キーボードの Stop ボタンを 1 秒押し続けても同じです。</translation>
    </message>
    <message>
        <source>All notes off</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Every sounding note was just ended.</extracomment>
        <translation>全ノートオフ</translation>
    </message>
    <message>
        <source>Tempo %1</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The tempo just tapped on the Tap tempo button; %1 = beats a minute, 30-300.</extracomment>
        <translation>テンポ %1</translation>
    </message>
    <message>
        <source>Recording</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper records the first layer of a take.</extracomment>
        <translation>録音中</translation>
    </message>
    <message>
        <source>Count-in</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. A bar of metronome clicks before the looper starts recording.</extracomment>
        <translation>カウントイン</translation>
    </message>
    <message>
        <source>Playing</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper plays the take back.</extracomment>
        <translation>再生中</translation>
    </message>
    <message>
        <source>Overdub</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper records a new layer over the take while it plays.</extracomment>
        <translation>オーバーダブ</translation>
    </message>
    <message>
        <source>Stopped</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper stopped; the take is kept.</extracomment>
        <translation>停止</translation>
    </message>
    <message>
        <source>No take</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Play or Stop was pressed, but nothing has been recorded.</extracomment>
        <translation>テイクなし</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The layer of the take being recorded; %1 = 1, 2, 3...</extracomment>
        <translation>レイヤー %1</translation>
    </message>
    <message>
        <source>Layers: %1</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. How many layers the take has after one was undone; %1 = 0, 1, 2...</extracomment>
        <translation>レイヤー数: %1</translation>
    </message>
    <message>
        <source>%1 bars</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The take&apos;s length in bars of four beats; %1 = 1, 2, 3...</extracomment>
        <translation>%1 小節</translation>
    </message>
    <message>
        <source>%1 s</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The take&apos;s length in seconds when no tempo was set; %1 = a number such as 12.5.</extracomment>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>Layer undone</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Record was held: the take&apos;s last layer was taken away.</extracomment>
        <translation>レイヤー取り消し</translation>
    </message>
    <message>
        <source>Take cleared</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Stop was held: the whole take was thrown away.</extracomment>
        <translation>テイク消去</translation>
    </message>
    <message>
        <source>Loop on</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The Loop button: the take repeats.</extracomment>
        <translation>ループ オン</translation>
    </message>
    <message>
        <source>Loop off</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The Loop button: the take plays once.</extracomment>
        <translation>ループ オフ</translation>
    </message>
    <message>
        <source>Metronome on</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Tap tempo was held: the metronome clicks on the beat.</extracomment>
        <translation>メトロノーム オン</translation>
    </message>
    <message>
        <source>Metronome off</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Tap tempo was held: the metronome is silent.</extracomment>
        <translation>メトロノーム オフ</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <extracomment>Menu title.</extracomment>
        <translation>言語(&amp;L)</translation>
    </message>
    <message>
        <source>Automatic (language of the system)</source>
        <extracomment>First entry of the Language menu.</extracomment>
        <translation>自動（システムの言語）</translation>
    </message>
    <message>
        <source>Help translate Quavermint...</source>
        <extracomment>Last entry of the Language menu; opens the translation guide in the browser.</extracomment>
        <translation>Quavermint の翻訳に協力する...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <extracomment>Menu title.</extracomment>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>Check for &amp;updates...</source>
        <translation>アップデートを確認(&amp;U)...</translation>
    </message>
    <message>
        <source>Check for updates at start-up</source>
        <extracomment>Checkable menu entry.</extracomment>
        <translation>起動時にアップデートを確認</translation>
    </message>
    <message>
        <source>&amp;Report a problem...</source>
        <extracomment>Opens the issue tracker in the browser.</extracomment>
        <translation>問題を報告(&amp;R)...</translation>
    </message>
    <message>
        <source>&amp;About Quavermint</source>
        <translation>Quavermint について(&amp;A)</translation>
    </message>
    <message>
        <source>Looking for your MiniLab 3... Plug it in with its USB cable.</source>
        <extracomment>Connection text while no controller is found.</extracomment>
        <translation>MiniLab 3 を探しています... USB ケーブルで接続してください。</translation>
    </message>
    <message>
        <source>Your %1 is not in DAW mode: press Shift + Pad 3 until its display shows DAW.</source>
        <extracomment>%1 = model name of the controller, for example MiniLab 3. Shift, Pad 3 and DAW are names printed on the controller.</extracomment>
        <translation>%1 が DAW モードになっていません。ディスプレイに DAW と表示されるまで Shift + Pad 3 を押してください。</translation>
    </message>
    <message>
        <source>%1 connected.</source>
        <extracomment>%1 = model name of the controller, for example MiniLab 3.</extracomment>
        <translation>%1 が接続されています。</translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <extracomment>%1 = firmware version number, for example 1.1.4.</extracomment>
        <translation>ファームウェアのバージョンは %1 です。</translation>
    </message>
    <message>
        <source>Its display and lights cannot be reached (no MIDI output).</source>
        <extracomment>Follows "%1 connected.": the controller has no MIDI output port open.</extracomment>
        <translation>ディスプレイとライトを制御できません（MIDI 出力がありません）。</translation>
    </message>
    <message>
        <source>The keyboard seems to be used by another program: close the other music software (Analog Lab, your DAW...) then click Reconnect.</source>
        <extracomment>"Reconnect" names the button of the window header: use the same wording as its translation.</extracomment>
        <translation>キーボードがほかのプログラムで使用されているようです。ほかの音楽ソフト（Analog Lab や DAW など）を閉じてから、「再接続」をクリックしてください。</translation>
    </message>
    <message>
        <source>No MIDI system is available on this computer.</source>
        <translation>このコンピューターでは MIDI システムを利用できません。</translation>
    </message>
    <message>
        <source>ALSA sequencer</source>
        <extracomment>The MIDI service of Linux, named in the list of MIDI services that do not answer (%1 of the next text).</extracomment>
        <translation>ALSA シーケンサー</translation>
    </message>
    <message>
        <source>No MIDI service answers (%1): log in to a desktop session, or start the JACK server. Quavermint keeps looking for your MiniLab 3.</source>
        <extracomment>Connection text while no MIDI service answers; %1 = the services tried, for example "ALSA sequencer, JACK".</extracomment>
        <translation>MIDI サービスが応答しません（%1）。デスクトップセッションにログインするか、JACK サーバーを起動してください。Quavermint は MiniLab 3 を探し続けます。</translation>
    </message>
    <message>
        <source>MIDI problem: %1</source>
        <extracomment>%1 = error text of the MIDI library (English).</extracomment>
        <translation>MIDI の問題：%1</translation>
    </message>
    <message>
        <source>Pad %1, velocity %2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. %1 = pad number 1-16, %2 = velocity 1-127.</extracomment>
        <translation>パッド %1、ベロシティ %2</translation>
    </message>
    <message>
        <source>Pads</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. First line of the pad bank message.</extracomment>
        <translation>パッド</translation>
    </message>
    <message>
        <source>Bank B: extra drums</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Pad bank B holds pads 9-16.</extracomment>
        <translation>バンク B：追加ドラム</translation>
    </message>
    <message>
        <source>Bank A: basic kit</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Pad bank A holds pads 1-8.</extracomment>
        <translation>バンク A：基本キット</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. %1 = knob number.</extracomment>
        <translation>ノブ %1</translation>
    </message>
    <message>
        <source>Fader %1</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. %1 = fader number.</extracomment>
        <translation>フェーダー %1</translation>
    </message>
    <message>
        <source>No sounds</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The sound bank holds no sound to choose.</extracomment>
        <translation>音色がありません</translation>
    </message>
    <message>
        <source>Play</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation>再生</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation>停止</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation>録音</translation>
    </message>
    <message>
        <source>Loop</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation>ループ</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the button.</extracomment>
        <translation>タップテンポ</translation>
    </message>
    <message>
        <source>Pianos</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Pianos" of the sound panel.</extracomment>
        <translation>ピアノ</translation>
    </message>
    <message>
        <source>Chrom. perc.</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Chromatic percussion" of the sound panel.</extracomment>
        <translation>クロマチックパーカッション</translation>
    </message>
    <message>
        <source>Organs</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Organs" of the sound panel.</extracomment>
        <translation>オルガン</translation>
    </message>
    <message>
        <source>Guitars</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Guitars" of the sound panel.</extracomment>
        <translation>ギター</translation>
    </message>
    <message>
        <source>Basses</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Basses" of the sound panel.</extracomment>
        <translation>ベース</translation>
    </message>
    <message>
        <source>Strings</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Strings" of the sound panel.</extracomment>
        <translation>ストリングス</translation>
    </message>
    <message>
        <source>Ensembles</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Ensembles" of the sound panel.</extracomment>
        <translation>アンサンブル</translation>
    </message>
    <message>
        <source>Brass</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Brass" of the sound panel.</extracomment>
        <translation>ブラス</translation>
    </message>
    <message>
        <source>Reeds</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Reeds" of the sound panel.</extracomment>
        <translation>リード</translation>
    </message>
    <message>
        <source>Pipes/flutes</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Pipes and flutes" of the sound panel.</extracomment>
        <translation>パイプ・フルート</translation>
    </message>
    <message>
        <source>Synth leads</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Synth leads" of the sound panel.</extracomment>
        <translation>シンセリード</translation>
    </message>
    <message>
        <source>Synth pads</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Synth pads" of the sound panel.</extracomment>
        <translation>シンセパッド</translation>
    </message>
    <message>
        <source>Synth FX</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Synth effects" of the sound panel.</extracomment>
        <translation>シンセエフェクト</translation>
    </message>
    <message>
        <source>World</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "World" of the sound panel.</extracomment>
        <translation>エスニック</translation>
    </message>
    <message>
        <source>Percussion</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Percussion" of the sound panel.</extracomment>
        <translation>パーカッション</translation>
    </message>
    <message>
        <source>Sound FX</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Sound effects" of the sound panel.</extracomment>
        <translation>効果音</translation>
    </message>
    <message>
        <source>Ready to play</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text.</extracomment>
        <translation>演奏できます</translation>
    </message>
    <message>
        <source>No sound output</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. No sound bank or no audio output.</extracomment>
        <translation>オーディオ出力なし</translation>
    </message>
    <message>
        <source>About Quavermint</source>
        <extracomment>Title of the About box.</extracomment>
        <translation>Quavermint について</translation>
    </message>
    <message>
        <source>&lt;p&gt;Free software for the Arturia MiniLab 3: sounds, looper and recording.&lt;/p&gt;&lt;p&gt;Source code, downloads and help: %1&lt;/p&gt;&lt;p&gt;Uses Qt (LGPL), FluidSynth (LGPL), labsupport (BSD-2-Clause) by the Quavermint developers, RtMidi (MIT-like licence) by Gary P. Scavone, miniaudio (public domain) by David Reid and libsndfile (LGPL) by Erik de Castro Lopo. Sound bank: %2. MiniLab is a trademark of Arturia; Quavermint is not affiliated with Arturia.&lt;/p&gt;</source>
        <extracomment>Credits of the About box, rich text: keep the HTML tags. %1 = link to the project's home page, %2 = name of the loaded sound bank. Program, library, licence and people's names stay as they are.</extracomment>
        <translation>&lt;p&gt;Arturia MiniLab 3 のためのフリーソフトウェア：音色、ルーパー、録音。&lt;/p&gt;&lt;p&gt;ソースコード、ダウンロード、ヘルプ：%1&lt;/p&gt;&lt;p&gt;使用しているソフトウェア：Qt（LGPL）、FluidSynth（LGPL）、Quavermint 開発者による labsupport（BSD-2-Clause）、Gary P. Scavone による RtMidi（MIT 系ライセンス）、David Reid による miniaudio（パブリックドメイン）、Erik de Castro Lopo による libsndfile（LGPL）。サウンドバンク：%2。MiniLab は Arturia の商標です。Quavermint は Arturia とは一切関係ありません。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>none loaded</source>
        <extracomment>In the About box's credits, in place of the sound bank's name when no bank is loaded.</extracomment>
        <translation>未読み込み</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button of the About box.</extracomment>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>qv::ui::SoundPanel</name>
    <message>
        <source>Sound of the keys</source>
        <extracomment>Group title.</extracomment>
        <translation>鍵盤の音色</translation>
    </message>
    <message>
        <source>Drums and mix</source>
        <extracomment>Group title.</extracomment>
        <translation>ドラムとミックス</translation>
    </message>
    <message>
        <source>Previous</source>
        <extracomment>Button: previous sound.</extracomment>
        <translation>前へ</translation>
    </message>
    <message>
        <source>Next</source>
        <extracomment>Button: next sound.</extracomment>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Next family</source>
        <extracomment>Button: first sound of the next family of sounds.</extracomment>
        <translation>次のカテゴリー</translation>
    </message>
    <message>
        <source>Previous sound (main encoder of the MiniLab turned left)</source>
        <extracomment>Tooltip.</extracomment>
        <translation>前の音色（MiniLab のメインエンコーダーを左に回す）</translation>
    </message>
    <message>
        <source>Next sound (main encoder of the MiniLab turned right)</source>
        <extracomment>Tooltip.</extracomment>
        <translation>次の音色（MiniLab のメインエンコーダーを右に回す）</translation>
    </message>
    <message>
        <source>First sound of the next family (main encoder of the MiniLab pressed)</source>
        <extracomment>Tooltip.</extracomment>
        <translation>次のカテゴリーの最初の音色（MiniLab のメインエンコーダーを押す）</translation>
    </message>
    <message>
        <source>Sounds</source>
        <extracomment>Accessible name of the list of sounds.</extracomment>
        <translation>音色リスト</translation>
    </message>
    <message>
        <source>Drum kit of the &amp;pads:</source>
        <extracomment>Label of the drum kit list; keep one &amp; before the mnemonic letter.</extracomment>
        <translation>パッドのドラムキット(&amp;P)：</translation>
    </message>
    <message>
        <source>Fader %1 of the MiniLab</source>
        <extracomment>Tooltip of a level slider; %1 = fader number 1-4.</extracomment>
        <translation>MiniLab のフェーダー %1</translation>
    </message>
    <message>
        <source>No sound</source>
        <extracomment>Shown instead of a sound name when no sound is selected.</extracomment>
        <translation>音色なし</translation>
    </message>
    <message>
        <source>%1 - sound %2 of %3</source>
        <extracomment>%1 = family name, %2 = position of the sound, %3 = number of sounds.</extracomment>
        <translation>%1 - 音色 %2/%3</translation>
    </message>
    <message>
        <source>Sound: starting...</source>
        <translation>オーディオ：起動中...</translation>
    </message>
    <message>
        <source>No sound bank found. Install one with the package timgm6mb-soundfont, fluid-soundfont-gm or musescore-general-soundfont, or choose a .sf2 file with File &gt; Sound bank...</source>
        <extracomment>Shown on Linux. Package names and .sf2 stay as they are; "File > Sound bank..." names the menu entry as your translation of "&amp;File" and "Sound &amp;bank..." reads, without the &amp;.</extracomment>
        <translation>サウンドバンクが見つかりません。timgm6mb-soundfont、fluid-soundfont-gm、musescore-general-soundfont のいずれかのパッケージをインストールするか、[ファイル] &gt; [サウンドバンク...] で .sf2 ファイルを選択してください。</translation>
    </message>
    <message>
        <source>No sound bank found: choose a .sf2 file with File &gt; Sound bank..., or reinstall Quavermint (or set the QUAVERMINT_SOUNDS variable to a folder of .sf2 files).</source>
        <extracomment>Shown on Windows and macOS. QUAVERMINT_SOUNDS and .sf2 stay as they are; "File > Sound bank..." names the menu entry as your translation of "&amp;File" and "Sound &amp;bank..." reads, without the &amp;.</extracomment>
        <translation>サウンドバンクが見つかりません。[ファイル] &gt; [サウンドバンク...] で .sf2 ファイルを選択するか、Quavermint を再インストールしてください（または、環境変数 QUAVERMINT_SOUNDS に .sf2 ファイルのあるフォルダーを指定してください）。</translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be read: %2</source>
        <extracomment>%1 = path of the sound bank file, %2 = error text (English).</extracomment>
        <translation>サウンドバンク %1 を読み込めません：%2</translation>
    </message>
    <message>
        <source>Sound bank: %1</source>
        <extracomment>Line of the sound panel. %1 = name of the loaded sound bank (as the bank gives it, or its file name).</extracomment>
        <translation>サウンドバンク：%1</translation>
    </message>
    <message>
        <source>%1 was skipped: it cannot be loaded (%2).</source>
        <extracomment>Line of the sound panel, for a bank file that did not load and was passed over for the next one. %1 = path of the file, %2 = error text (English).</extracomment>
        <translation>%1 はスキップされました：読み込めません（%2）。</translation>
    </message>
    <message>
        <source>No sound output found: plug in headphones or speakers. Quavermint tries again every few seconds.</source>
        <translation>オーディオ出力が見つかりません。ヘッドホンかスピーカーを接続してください。Quavermint は数秒ごとに再試行します。</translation>
    </message>
    <message>
        <source>The sound output cannot be used (%1). Close the programs that may hold it; Quavermint tries again every few seconds.</source>
        <extracomment>%1 = error text of the audio system (English).</extracomment>
        <translation>オーディオ出力を使用できません（%1）。出力を使用している可能性のあるプログラムを閉じてください。Quavermint は数秒ごとに再試行します。</translation>
    </message>
    <message>
        <source>No sound server answered (%1): start your sound server, or log in to a desktop session. Quavermint tries again every few seconds.</source>
        <extracomment>%1 = the sound servers tried, product names (for example "PipeWire/PulseAudio, JACK").</extracomment>
        <translation>サウンドサーバーが応答しません（%1）。サウンドサーバーを起動するか、デスクトップセッションにログインしてください。Quavermint は数秒ごとに再試行します。</translation>
    </message>
    <message>
        <source>Sound: %1 (%2), %3 kHz, latency about %4 ms.</source>
        <extracomment>%1 = name of the audio device, %2 = audio system (for example ALSA), %3 = sample rate in kHz, %4 = latency in milliseconds.</extracomment>
        <translation>オーディオ：%1（%2）、%3 kHz、レイテンシー約 %4 ms。</translation>
    </message>
    <message>
        <source>Pianos</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>ピアノ</translation>
    </message>
    <message>
        <source>Chromatic percussion</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>クロマチックパーカッション</translation>
    </message>
    <message>
        <source>Organs</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>オルガン</translation>
    </message>
    <message>
        <source>Guitars</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>ギター</translation>
    </message>
    <message>
        <source>Basses</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>ベース</translation>
    </message>
    <message>
        <source>Strings</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>ストリングス</translation>
    </message>
    <message>
        <source>Ensembles</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>アンサンブル</translation>
    </message>
    <message>
        <source>Brass</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>ブラス</translation>
    </message>
    <message>
        <source>Reeds</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>リード</translation>
    </message>
    <message>
        <source>Pipes and flutes</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>パイプ・フルート</translation>
    </message>
    <message>
        <source>Synth leads</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>シンセリード</translation>
    </message>
    <message>
        <source>Synth pads</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>シンセパッド</translation>
    </message>
    <message>
        <source>Synth effects</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>シンセエフェクト</translation>
    </message>
    <message>
        <source>World</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>エスニック</translation>
    </message>
    <message>
        <source>Percussion</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>パーカッション</translation>
    </message>
    <message>
        <source>Sound effects</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>効果音</translation>
    </message>
    <message>
        <source>Kick 2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 35), shown when a pad is hit.</extracomment>
        <translation>キック 2</translation>
    </message>
    <message>
        <source>Kick</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 36), shown when a pad is hit.</extracomment>
        <translation>キック</translation>
    </message>
    <message>
        <source>Side stick</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 37), shown when a pad is hit.</extracomment>
        <translation>サイドスティック</translation>
    </message>
    <message>
        <source>Snare</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 38), shown when a pad is hit.</extracomment>
        <translation>スネア</translation>
    </message>
    <message>
        <source>Hand clap</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 39), shown when a pad is hit.</extracomment>
        <translation>ハンドクラップ</translation>
    </message>
    <message>
        <source>Snare 2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 40), shown when a pad is hit.</extracomment>
        <translation>スネア 2</translation>
    </message>
    <message>
        <source>Low floor tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 41), shown when a pad is hit.</extracomment>
        <translation>ローフロアタム</translation>
    </message>
    <message>
        <source>Closed hi-hat</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 42), shown when a pad is hit.</extracomment>
        <translation>クローズドハイハット</translation>
    </message>
    <message>
        <source>High floor tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 43), shown when a pad is hit.</extracomment>
        <translation>ハイフロアタム</translation>
    </message>
    <message>
        <source>Pedal hi-hat</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 44), shown when a pad is hit.</extracomment>
        <translation>ペダルハイハット</translation>
    </message>
    <message>
        <source>Low tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 45), shown when a pad is hit.</extracomment>
        <translation>ロータム</translation>
    </message>
    <message>
        <source>Open hi-hat</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 46), shown when a pad is hit.</extracomment>
        <translation>オープンハイハット</translation>
    </message>
    <message>
        <source>Low-mid tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 47), shown when a pad is hit.</extracomment>
        <translation>ローミッドタム</translation>
    </message>
    <message>
        <source>High-mid tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 48), shown when a pad is hit.</extracomment>
        <translation>ハイミッドタム</translation>
    </message>
    <message>
        <source>Crash cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 49), shown when a pad is hit.</extracomment>
        <translation>クラッシュシンバル</translation>
    </message>
    <message>
        <source>High tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 50), shown when a pad is hit.</extracomment>
        <translation>ハイタム</translation>
    </message>
    <message>
        <source>Ride cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 51), shown when a pad is hit.</extracomment>
        <translation>ライドシンバル</translation>
    </message>
    <message>
        <source>Chinese cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 52), shown when a pad is hit.</extracomment>
        <translation>チャイナシンバル</translation>
    </message>
    <message>
        <source>Ride bell</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 53), shown when a pad is hit.</extracomment>
        <translation>ライドベル</translation>
    </message>
    <message>
        <source>Tambourine</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 54), shown when a pad is hit.</extracomment>
        <translation>タンバリン</translation>
    </message>
    <message>
        <source>Splash cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 55), shown when a pad is hit.</extracomment>
        <translation>スプラッシュシンバル</translation>
    </message>
    <message>
        <source>Cowbell</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 56), shown when a pad is hit.</extracomment>
        <translation>カウベル</translation>
    </message>
    <message>
        <source>Crash cymbal 2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 57), shown when a pad is hit.</extracomment>
        <translation>クラッシュシンバル 2</translation>
    </message>
    <message>
        <source>Volume</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 1: master volume.</extracomment>
        <translation>音量</translation>
    </message>
    <message>
        <source>Reverb</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 2.</extracomment>
        <translation>リバーブ</translation>
    </message>
    <message>
        <source>Chorus</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 3.</extracomment>
        <translation>コーラス</translation>
    </message>
    <message>
        <source>Drums</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 4: volume of the pads' drums.</extracomment>
        <translation>ドラム</translation>
    </message>
    <message>
        <source>Keys volume</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Knob 1: volume of the keys.</extracomment>
        <translation>鍵盤の音量</translation>
    </message>
    <message>
        <source>Keys pan</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Knob 2: stereo position (panorama) of the keys.</extracomment>
        <translation>鍵盤のパン</translation>
    </message>
</context>
<context>
    <name>qv::ui::SurfaceView</name>
    <message>
        <source>MiniLab 3 view</source>
        <extracomment>Accessible name of the drawn controller.</extracomment>
        <translation>MiniLab 3 ビュー</translation>
    </message>
    <message>
        <source>Shows the MiniLab 3 as you play it, and plays too: click its keys, pads and controls, or use the computer keyboard while it has the focus.</source>
        <extracomment>Accessible description of the drawn controller.</extracomment>
        <translation>演奏中の MiniLab 3 を表示し、ここからも演奏できます。鍵盤・パッド・コントロールをクリックするか、フォーカスがあるときにコンピューターのキーボードを使います。</translation>
    </message>
    <message>
        <source>Pitch</source>
        <extracomment>Label under the pitch-bend strip; very little room.</extracomment>
        <translation>ピッチ</translation>
    </message>
    <message>
        <source>Mod</source>
        <extracomment>Label under the modulation strip; very little room (abbreviation of modulation).</extracomment>
        <translation>MOD</translation>
    </message>
    <message>
        <source>Sustain</source>
        <extracomment>Sustain pedal indicator; very little room.</extracomment>
        <translation>サステイン</translation>
    </message>
    <message>
        <source>Pads - bank A (1-8)</source>
        <translation>パッド - バンク A（1～8）</translation>
    </message>
    <message>
        <source>Pads - bank B (9-16)</source>
        <translation>パッド - バンク B（9～16）</translation>
    </message>
    <message>
        <source>Plug in your MiniLab 3</source>
        <extracomment>Large text over the drawing while no controller is connected.</extracomment>
        <translation>MiniLab 3 を接続してください</translation>
    </message>
    <message>
        <source>Octave %1</source>
        <extracomment>Shown for a moment on the drawn controller when the arrow keys move the octave that the computer keyboard plays; %1 = its lowest note, such as C3.</extracomment>
        <translation>オクターブ %1</translation>
    </message>
    <message>
        <source>Velocity %1</source>
        <extracomment>Shown for a moment on the drawn controller when the arrow keys change how hard the computer keyboard plays; %1 = 1-127.</extracomment>
        <translation>ベロシティ %1</translation>
    </message>
    <message>
        <source>Display</source>
        <extracomment>Accessible description of the drawn controller's display, whose text screen readers read.</extracomment>
        <translation>ディスプレイ</translation>
    </message>
    <message>
        <source>Main encoder</source>
        <extracomment>Accessible name of the drawn controller's main encoder.</extracomment>
        <translation>メインエンコーダー</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <extracomment>Accessible name of a drawn knob; %1 = knob number 1-8.</extracomment>
        <translation>ノブ %1</translation>
    </message>
    <message>
        <source>Fader %1</source>
        <extracomment>Accessible name of a drawn fader; %1 = fader number 1-4.</extracomment>
        <translation>フェーダー %1</translation>
    </message>
    <message>
        <source>Pad %1</source>
        <extracomment>Accessible name of a drawn pad; %1 = pad number 1-16.</extracomment>
        <translation>パッド %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>Accessible name of a drawn control with what it does: %1 = the control ("Knob 1", "Pad 3"), %2 = its job ("Keys volume", "Snare").</extracomment>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Not in DAW mode: press Shift + Pad 3</source>
        <extracomment>Shown on the drawn controller's display, and read by screen readers, while the controller is in another mode than DAW.</extracomment>
        <translation>DAW モードではありません：Shift + パッド 3 を押してください</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>no version has been published yet.</source>
        <extracomment>Fills %1 of "Could not check for updates: %1", hence the lower-case start.</extracomment>
        <translation>まだ公開されたバージョンがありません。</translation>
    </message>
    <message>
        <source>Updates</source>
        <extracomment>Title of the messages of the release check.</extracomment>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>Could not check for updates: %1</source>
        <extracomment>%1 = the reason: a network error text or "no version has been published yet."</extracomment>
        <translation>アップデートを確認できませんでした：%1</translation>
    </message>
    <message>
        <source>The server's answer could not be read: %1</source>
        <extracomment>%1 = technical detail (English).</extracomment>
        <translation>サーバーの応答を読み取れませんでした：%1</translation>
    </message>
    <message>
        <source>Quavermint is up to date (version %1).</source>
        <extracomment>%1 = version for users, for example alpha 0.02.</extracomment>
        <translation>Quavermint は最新の状態です（バージョン %1）。</translation>
    </message>
    <message>
        <source>Update available</source>
        <extracomment>Title of the dialog.</extracomment>
        <translation>アップデートがあります</translation>
    </message>
    <message>
        <source>&lt;b&gt;Quavermint %1&lt;/b&gt; is available.&lt;br&gt;You have version %2.</source>
        <extracomment>Rich text: keep the HTML tags. %1 = new version, %2 = installed version (for example alpha 0.02).</extracomment>
        <translation>&lt;b&gt;Quavermint %1&lt;/b&gt; が公開されています。&lt;br&gt;現在のバージョンは %2 です。</translation>
    </message>
    <message>
        <source>What's new:</source>
        <extracomment>Heading of the release notes.</extracomment>
        <translation>更新内容：</translation>
    </message>
    <message>
        <source>Install now? Quavermint will close and start again.</source>
        <extracomment>Question of the dialog when the release has an installer for this system.</extracomment>
        <translation>今すぐインストールしますか？ Quavermint はいったん終了し、再起動します。</translation>
    </message>
    <message>
        <source>Open the download page?</source>
        <extracomment>Question of the dialog when the release has no installer for this system.</extracomment>
        <translation>ダウンロードページを開きますか？</translation>
    </message>
    <message>
        <source>Skip this version (do not offer it again at start-up)</source>
        <extracomment>Check box.</extracomment>
        <translation>このバージョンをスキップする（起動時に再度通知しない）</translation>
    </message>
    <message>
        <source>Install</source>
        <extracomment>Button: downloads and starts the installer.</extracomment>
        <translation>インストール</translation>
    </message>
    <message>
        <source>Open the page</source>
        <extracomment>Button: opens the release page in the browser.</extracomment>
        <translation>ページを開く</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button, shown while "Skip this version" is checked.</extracomment>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Button, shown while "Skip this version" is not checked.</extracomment>
        <translation>後で</translation>
    </message>
    <message>
        <source>Update</source>
        <extracomment>Title of the download progress window and its messages.</extracomment>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>Downloading Quavermint %1...</source>
        <extracomment>%1 = version being downloaded.</extracomment>
        <translation>Quavermint %1 をダウンロードしています...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <extracomment>%1 = path of the file, %2 = error text of the file system.</extracomment>
        <translation>%1 に書き込めませんでした：%2</translation>
    </message>
    <message>
        <source>Incomplete download (%1). Nothing was changed.</source>
        <extracomment>%1 = network error text, or the sentence "%1 bytes received out of %2".</extracomment>
        <translation>ダウンロードが完了しませんでした（%1）。何も変更されていません。</translation>
    </message>
    <message>
        <source>%1 bytes received out of %2</source>
        <extracomment>%1 = bytes received, %2 = expected size in bytes.</extracomment>
        <translation>%2 バイト中 %1 バイトを受信</translation>
    </message>
    <message>
        <source>The download could not be saved.</source>
        <translation>ダウンロードしたファイルを保存できませんでした。</translation>
    </message>
    <message>
        <source>Could not rename the downloaded file to %1.</source>
        <extracomment>%1 = path of the file.</extracomment>
        <translation>ダウンロードしたファイルの名前を %1 に変更できませんでした。</translation>
    </message>
    <message>
        <source>Could not start the installer: %1</source>
        <extracomment>%1 = path of the downloaded installer.</extracomment>
        <translation>インストーラーを起動できませんでした：%1</translation>
    </message>
    <message>
        <source>On Linux, Quavermint is updated by your package manager or from its release page. Open the release page now?</source>
        <extracomment>Question of the dialog in the Linux program, which cannot install updates itself.</extracomment>
        <translation>Linux では、Quavermint のアップデートはパッケージマネージャーまたはリリースページから行います。今すぐリリースページを開きますか？</translation>
    </message>
    <message>
        <source>Open the release page</source>
        <extracomment>Button of the Linux program: opens the release page in the browser.</extracomment>
        <translation>リリースページを開く</translation>
    </message>
    <message>
        <source>Could not open the release page: %1</source>
        <extracomment>%1 = web address of the release page, so that it can be copied.</extracomment>
        <translation>リリースページを開けませんでした：%1</translation>
    </message>
    <message>
        <source>The release page is open in your browser. Quit Quavermint before you install the new version.</source>
        <extracomment>Linux program, after opening the release page.</extracomment>
        <translation>ブラウザーでリリースページを開きました。新しいバージョンをインストールする前に Quavermint を終了してください。</translation>
    </message>
    <message>
        <source>no answer came from the server in time.</source>
        <extracomment>Fills %1 of "Could not check for updates: %1", hence the lower-case start. The server did not answer, or not completely, within the time allowed.</extracomment>
        <translation>サーバーから時間内に応答がありませんでした。</translation>
    </message>
    <message>
        <source>The download stalled: the server stopped sending data. Nothing was changed.</source>
        <extracomment>The download of the installer received no data for a minute and was given up; nothing was installed.</extracomment>
        <translation>ダウンロードが止まりました。サーバーからのデータ送信が途絶えました。何も変更されていません。</translation>
    </message>
    <message>
        <source>Nothing was downloaded: the folder %1 is not yours alone (%2).</source>
        <extracomment>%1 = path of the download folder, %2 = why, in English (for example "mode 0777, not 0700"). Other users could change what is in the folder, so the installer is not downloaded there.</extracomment>
        <translation>何もダウンロードしていません。フォルダー %1 はあなた専用ではありません（%2）。</translation>
    </message>
    <message>
        <source>Install now? Quavermint will replace %1 with the new version, then close and start again.</source>
        <extracomment>Question of the dialog when the program runs as an AppImage, which the update replaces. %1 = path of the AppImage file.</extracomment>
        <translation>今すぐインストールしますか？ Quavermint は %1 を新しいバージョンに置き換えてから、いったん終了し、再起動します。</translation>
    </message>
    <message>
        <source>The release does not publish a checksum for its download, so Quavermint will not run it. Open the release page now?</source>
        <extracomment>Question of the dialog when the release's download comes without a SHA-256 checksum; the button opens the release page.</extracomment>
        <translation>このリリースはダウンロードのチェックサムを公開していないため、Quavermint はそれを実行しません。今すぐリリースページを開きますか？</translation>
    </message>
    <message>
        <source>This release has no AppImage for this computer's processor (%1). Open the release page now?</source>
        <extracomment>Question of the dialog. %1 = processor type as AppImage files name it (x86_64, aarch64, armhf, i686).</extracomment>
        <translation>このリリースには、このコンピューターのプロセッサー（%1）用の AppImage がありません。今すぐリリースページを開きますか？</translation>
    </message>
    <message>
        <source>Quavermint cannot replace its AppImage %1 (%2), so it will not install the update itself. Open the release page now?</source>
        <extracomment>Question of the dialog. %1 = path of the AppImage file; %2 = the reason, in English (for example: its folder can be changed by other users).</extracomment>
        <translation>Quavermint は自身の AppImage %1 を置き換えられない（%2）ため、アップデートを自動ではインストールしません。今すぐリリースページを開きますか？</translation>
    </message>
    <message>
        <source>Quavermint cannot replace %1 (%2). Nothing was downloaded.</source>
        <extracomment>Warning when the AppImage can no longer be replaced safely once the update was accepted. %1 = path of the AppImage file; %2 = the reason, in English.</extracomment>
        <translation>Quavermint は %1 を置き換えられません（%2）。何もダウンロードしていません。</translation>
    </message>
    <message>
        <source>Could not replace %1 with the new version (%2). The program was not changed.</source>
        <extracomment>%1 = path of the AppImage file; %2 = the system's error text.</extracomment>
        <translation>%1 を新しいバージョンに置き換えられませんでした（%2）。プログラムは変更されていません。</translation>
    </message>
    <message>
        <source>Quavermint was updated, but the new version could not be started: %1</source>
        <extracomment>%1 = path of the AppImage file, which now holds the new version.</extracomment>
        <translation>Quavermint はアップデートされましたが、新しいバージョンを起動できませんでした：%1</translation>
    </message>
</context>
<context>
    <name>qv::ui::TransportRow</name>
    <message>
        <source>Looper</source>
        <extracomment>Name of the transport row under the drawn controller, for screen readers.</extracomment>
        <translation>ルーパー</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>Transport button, as the controller's Record button.</extracomment>
        <translation>録音</translation>
    </message>
    <message>
        <source>Records a layer; pressed again, plays the take. While it plays, records a layer over it. Held for a second while it plays: takes the last layer away.</source>
        <extracomment>Tooltip of Record.</extracomment>
        <translation>レイヤーを録音します。もう一度押すとテイクを再生します。再生中はその上にレイヤーを重ねて録音します。再生中に 1 秒長押し：最後のレイヤーを取り除きます。</translation>
    </message>
    <message>
        <source>Play</source>
        <extracomment>Transport button, as the controller's Play button.</extracomment>
        <translation>再生</translation>
    </message>
    <message>
        <source>Plays the take (and ends a layer being recorded).</source>
        <extracomment>Tooltip of Play.</extracomment>
        <translation>テイクを再生します（録音中のレイヤーは終了します）。</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Transport button, as the controller's Stop button.</extracomment>
        <translation>停止</translation>
    </message>
    <message>
        <source>Stops playing or recording. Held for two seconds: clears the take.</source>
        <extracomment>Tooltip of Stop.</extracomment>
        <translation>再生または録音を止めます。2 秒長押し：テイクを消去します。</translation>
    </message>
    <message>
        <source>Loop</source>
        <extracomment>Toggle button, as the controller's Loop button.</extracomment>
        <translation>ループ</translation>
    </message>
    <message>
        <source>On: the take plays over and over. Off: it plays once.</source>
        <extracomment>Tooltip of Loop.</extracomment>
        <translation>オン：テイクを繰り返し再生します。オフ：1 回だけ再生します。</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>Button: takes the last layer away.</extracomment>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Takes the last layer away.</source>
        <extracomment>Tooltip of Undo.</extracomment>
        <translation>最後のレイヤーを取り除きます。</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>Button: brings back the layer taken away last.</extracomment>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>Brings back the last layer taken away.</source>
        <extracomment>Tooltip of Redo.</extracomment>
        <translation>最後に取り除いたレイヤーを戻します。</translation>
    </message>
    <message>
        <source>Tap</source>
        <extracomment>Short text of the Tap tempo button; its full name is the next text.</extracomment>
        <translation>タップ</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <extracomment>Name of the Tap button for screen readers, as the controller's Tap tempo button.</extracomment>
        <translation>タップテンポ</translation>
    </message>
    <message>
        <source>Tap two to eight times to set the tempo. Held for a second: metronome on or off.</source>
        <extracomment>Tooltip of Tap.</extracomment>
        <translation>2～8 回タップしてテンポを設定します。1 秒長押し：メトロノームのオン／オフ。</translation>
    </message>
    <message>
        <source>Tempo:</source>
        <extracomment>Label of the tempo box.</extracomment>
        <translation>テンポ：</translation>
    </message>
    <message>
        <source>Tempo</source>
        <extracomment>Name of the tempo box for screen readers.</extracomment>
        <translation>テンポ</translation>
    </message>
    <message>
        <source>BPM</source>
        <extracomment>Unit after the tempo: beats a minute.</extracomment>
        <translation>BPM</translation>
    </message>
    <message>
        <source>Beats a minute; with none, a take is as long as it was played.</source>
        <extracomment>Tooltip of the tempo box; its lowest step shows a dash for no tempo.</extracomment>
        <translation>1 分あたりの拍数。テンポなしでは、テイクの長さは演奏した長さになります。</translation>
    </message>
    <message>
        <source>Metronome</source>
        <extracomment>Check box: the metronome's clicks on or off.</extracomment>
        <translation>メトロノーム</translation>
    </message>
    <message>
        <source>Metronome level</source>
        <extracomment>Slider: the loudness of the metronome's clicks.</extracomment>
        <translation>メトロノームの音量</translation>
    </message>
    <message>
        <source>Looper state</source>
        <extracomment>Name of the state text for screen readers.</extracomment>
        <translation>ルーパーの状態</translation>
    </message>
    <message>
        <source>Take</source>
        <extracomment>Name of the take's text (layers and length) for screen readers.</extracomment>
        <translation>テイク</translation>
    </message>
    <message>
        <source>No take</source>
        <extracomment>Looper state: nothing recorded.</extracomment>
        <translation>テイクなし</translation>
    </message>
    <message>
        <source>Count-in</source>
        <extracomment>Looper state: a bar of clicks before recording begins.</extracomment>
        <translation>カウントイン</translation>
    </message>
    <message>
        <source>Recording</source>
        <extracomment>Looper state: the first layer is being recorded.</extracomment>
        <translation>録音中</translation>
    </message>
    <message>
        <source>Playing</source>
        <extracomment>Looper state: the take plays.</extracomment>
        <translation>再生中</translation>
    </message>
    <message>
        <source>Overdubbing</source>
        <extracomment>Looper state: a layer is recorded over the playing take.</extracomment>
        <translation>オーバーダブ中</translation>
    </message>
    <message>
        <source>Stopped</source>
        <extracomment>Looper state: a take, not playing.</extracomment>
        <translation>停止中</translation>
    </message>
    <message>
        <source>Layers: %1 · %2 bars</source>
        <extracomment>The take: %1 = number of layers, %2 = its length in bars.</extracomment>
        <translation>レイヤー数：%1 · %2 小節</translation>
    </message>
    <message>
        <source>Layers: %1 · %2 s</source>
        <extracomment>The take without a tempo: %1 = number of layers, %2 = its length in seconds.</extracomment>
        <translation>レイヤー数：%1 · %2 秒</translation>
    </message>
</context>
</TS>
