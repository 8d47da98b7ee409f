<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>TakeRecovery</name>
    <message>
        <source>Unsaved take</source>
        <extracomment>Title of the question at start-up when a take was left unsaved by a crash or a power cut.</extracomment>
        <translation>未保存的录音</translation>
    </message>
    <message>
        <source>Quavermint closed before your last take was saved. Restore it?</source>
        <extracomment>Question at start-up; the take was kept in a recovery file.</extracomment>
        <translation>Quavermint 在保存您的上一段录音之前关闭了。要恢复它吗？</translation>
    </message>
    <message>
        <source>Restore</source>
        <extracomment>Button: brings the unsaved take back into the looper.</extracomment>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Discard</source>
        <extracomment>Button: deletes the unsaved take for good.</extracomment>
        <translation>丢弃</translation>
    </message>
</context>
<context>
    <name>qv::ui::DiagnosticDialog</name>
    <message>
        <source>MIDI diagnostic</source>
        <extracomment>Window title; also the title of the warning when saving fails.</extracomment>
        <translation>MIDI 诊断</translation>
    </message>
    <message>
        <source>Pause</source>
        <extracomment>Toggle button: stops adding lines to the log.</extracomment>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Stops adding messages to the list (the keyboard keeps working).</source>
        <extracomment>Tooltip of Pause.</extracomment>
        <translation>停止向列表添加消息（键盘仍可正常演奏）。</translation>
    </message>
    <message>
        <source>Ask the keyboard who it is</source>
        <extracomment>Button: sends the MIDI identity request.</extracomment>
        <translation>识别键盘</translation>
    </message>
    <message>
        <source>Sends the MIDI identity request: the answer shows the model and the firmware version.</source>
        <extracomment>Tooltip of the identity button.</extracomment>
        <translation>发送 MIDI 身份请求：键盘的应答会显示其型号和固件版本。</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Show the audio status every second</source>
        <extracomment>Check box, off by default: adds the audio status line to the log every second.</extracomment>
        <translation>每秒显示音频状态</translation>
    </message>
    <message>
        <source>Adds the sound output's status to the list once a second. The header always shows the latest one.</source>
        <extracomment>Tooltip of the audio status check box.</extracomment>
        <translation>每秒将音频输出的状态添加到列表中。标题区始终显示最新状态。</translation>
    </message>
    <message>
        <source>Copy all</source>
        <extracomment>Button: copies the report and the whole log to the clipboard.</extracomment>
        <translation>全部复制</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>保存...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Save the MIDI diagnostic</source>
        <extracomment>Caption of the save-file dialog.</extracomment>
        <translation>保存 MIDI 诊断信息</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <extracomment>File filter of the save dialog: keep "(*.txt)" as it is.</extracomment>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <extracomment>%1 = path of the file, %2 = error text of the file system.</extracomment>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <extracomment>Time-stamped note in the log; %1 = path of the saved file.</extracomment>
        <translation>已保存到 %1</translation>
    </message>
    <message>
        <source>Copied to the clipboard</source>
        <extracomment>Time-stamped note in the log after Copy all.</extracomment>
        <translation>已复制到剪贴板</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <extracomment>The only button of the program's information and warning boxes.</extracomment>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>qv::ui::MainWindow</name>
    <message>
        <source>Reconnect</source>
        <extracomment>Button in the window header.</extracomment>
        <translation>重新连接</translation>
    </message>
    <message>
        <source>Closes the connection to the keyboard and searches for it again.</source>
        <extracomment>Tooltip of the Reconnect button.</extracomment>
        <translation>断开与键盘的连接，然后重新查找键盘。</translation>
    </message>
    <message>
        <source>Main encoder: turn to change the sound, press for the next family. Pads: drums. Faders: volume, reverb, chorus, drums. Knobs 1 and 2: volume and pan of the keys. Looper: Record records a layer and, pressed again, plays it; pressed while it plays, it adds a layer (held: undo). Stop held for 2 s clears the take. Tap sets the tempo (held: metronome).</source>
        <extracomment>Playing hint at the bottom of the main window.</extracomment>
        <translation>主编码器：旋转可切换音色，按下可跳到下一类别。打击垫：鼓。推子：音量、混响、合唱、鼓。旋钮 1 和 2：键盘的音量和声像。循环器：按 Record 录制一层，再按一次即播放；播放时按下可叠加一层（按住：撤销）。按住 Stop 2 秒清除录音。Tap 设定速度（按住：节拍器）。</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <extracomment>Menu title; keep one &amp; before the mnemonic letter.</extracomment>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>Sound &amp;bank...</source>
        <extracomment>Menu entry of the File menu: chooses the sound bank file. Keep one &amp; before the mnemonic letter, other than the one of "&amp;Quit".</extracomment>
        <translation>音色库(&amp;B)...</translation>
    </message>
    <message>
        <source>Open sound &amp;folder</source>
        <extracomment>Menu entry of the File menu: opens the user's own folder of sound banks in the file manager. Keep one &amp; before the mnemonic letter.</extracomment>
        <translation>打开音色文件夹(&amp;F)</translation>
    </message>
    <message>
        <source>Save take as &amp;MIDI file...</source>
        <extracomment>Menu entry of the File menu: saves the looper's take as a Standard MIDI File. Keep one &amp; before the mnemonic letter, other than those of the other File entries.</extracomment>
        <translation>将录音保存为 MIDI 文件(&amp;M)...</translation>
    </message>
    <message>
        <source>Export take as &amp;audio...</source>
        <extracomment>Menu entry of the File menu: renders the looper's take to a WAV or FLAC file. Keep one &amp; before the mnemonic letter.</extracomment>
        <translation>将录音导出为音频(&amp;A)...</translation>
    </message>
    <message>
        <source>Save take as MIDI file</source>
        <extracomment>Title of the file dialog, and of the warning when saving fails.</extracomment>
        <translation>将录音保存为 MIDI 文件</translation>
    </message>
    <message>
        <source>MIDI files (*.mid)</source>
        <extracomment>File type in the save dialog. Keep (*.mid) as it is.</extracomment>
        <translation>MIDI 文件 (*.mid)</translation>
    </message>
    <message>
        <source>Export take as audio</source>
        <extracomment>Title of the file dialog, of the progress window and of the warning when the export fails.</extracomment>
        <translation>将录音导出为音频</translation>
    </message>
    <message>
        <source>WAV audio (*.wav)</source>
        <extracomment>File type in the export dialog. Keep (*.wav) as it is.</extracomment>
        <translation>WAV 音频 (*.wav)</translation>
    </message>
    <message>
        <source>FLAC audio (*.flac)</source>
        <extracomment>File type in the export dialog. Keep (*.flac) as it is.</extracomment>
        <translation>FLAC 音频 (*.flac)</translation>
    </message>
    <message>
        <source>The take cannot be saved as %1: %2</source>
        <extracomment>%1 = path of the MIDI file; %2 = the reason, in English.</extracomment>
        <translation>无法将录音保存为 %1：%2</translation>
    </message>
    <message>
        <source>Exporting the take to %1...</source>
        <extracomment>Text of the progress window. %1 = path of the audio file.</extracomment>
        <translation>正在将录音导出到 %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the export's progress window: stops the export, no file is left.</extracomment>
        <translation>取消</translation>
    </message>
    <message>
        <source>The take cannot be exported to %1: %2</source>
        <extracomment>%1 = path of the audio file; %2 = the reason, in English.</extracomment>
        <translation>无法将录音导出到 %1：%2</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>退出(&amp;Q)</translation>
    </message>
    <message>
        <source>Choose a sound bank</source>
        <extracomment>Title of the file dialog of "Sound bank...".</extracomment>
        <translation>选择音色库</translation>
    </message>
    <message>
        <source>SoundFont banks (%1)</source>
        <extracomment>File type filter of that dialog. %1 = the file patterns (*.sf2 ...), keep it.</extracomment>
        <translation>SoundFont 音色库 (%1)</translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be loaded: %2</source>
        <extracomment>Message box after choosing a bank file that does not load. %1 = path of the file, %2 = error text (English).</extracomment>
        <translation>无法加载音色库 %1：%2</translation>
    </message>
    <message>
        <source>Quavermint keeps playing %1.</source>
        <extracomment>Second line of that message box. %1 = name of the sound bank in use.</extracomment>
        <translation>Quavermint 继续使用 %1 演奏。</translation>
    </message>
    <message>
        <source>Sound bank</source>
        <extracomment>Title of that message box.</extracomment>
        <translation>音色库</translation>
    </message>
    <message>
        <source>&amp;Keyboard</source>
        <extracomment>Menu title: the MIDI controller keyboard.</extracomment>
        <translation>键盘(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <extracomment>Menu entry, same action as the Reconnect button.</extracomment>
        <translation>重新连接(&amp;R)</translation>
    </message>
    <message>
        <source>MIDI &amp;diagnostic...</source>
        <extracomment>Menu entry that opens the MIDI diagnostic window.</extracomment>
        <translation>MIDI 诊断(&amp;D)...</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <extracomment>Menu title: choosing the sound of the keys.</extracomment>
        <translation>音色(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Next sound</source>
        <extracomment>Entry of the Sound menu (Ctrl+Right), as the sound panel's Next button.</extracomment>
        <translation>下一个音色(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Previous sound</source>
        <extracomment>Entry of the Sound menu (Ctrl+Left), as the sound panel's Previous button.</extracomment>
        <translation>上一个音色(&amp;P)</translation>
    </message>
    <message>
        <source>Next &amp;family</source>
        <extracomment>Entry of the Sound menu (Ctrl+Down), as the sound panel's Next family button.</extracomment>
        <translation>下一类别(&amp;F)</translation>
    </message>
    <message>
        <source>All &amp;notes off</source>
        <extracomment>Entry of the Keyboard menu (shortcut Escape): silences every sounding note at once.</extracomment>
        <translation>关闭所有音符(&amp;N)</translation>
    </message>
    <message>
        <source>Ends every sounding note at once. Holding the keyboard's Stop button for a second does the same.</source>
        <extracomment>Tooltip of the menu entry "All notes off".</extracomment>
        <translation>立即停止所有正在发声的音符。按住键盘上的 Stop 按钮一秒钟效果相同。</translation>
    </message>
    <message>
        <source>All notes off</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Every sounding note was just ended.</extracomment>
        <translation>所有音符已关闭</translation>
    </message>
    <message>
        <source>Tempo %1</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The tempo just tapped on the Tap tempo button; %1 = beats a minute, 30-300.</extracomment>
        <translation>速度 %1</translation>
    </message>
    <message>
        <source>Recording</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper records the first layer of a take.</extracomment>
        <translation>录音中</translation>
    </message>
    <message>
        <source>Count-in</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. A bar of metronome clicks before the looper starts recording.</extracomment>
        <translation>预备拍</translation>
    </message>
    <message>
        <source>Playing</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper plays the take back.</extracomment>
        <translation>播放中</translation>
    </message>
    <message>
        <source>Overdub</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper records a new layer over the take while it plays.</extracomment>
        <translation>叠录</translation>
    </message>
    <message>
        <source>Stopped</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper stopped; the take is kept.</extracomment>
        <translation>已停止</translation>
    </message>
    <message>
        <source>No take</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Play or Stop was pressed, but nothing has been recorded.</extracomment>
        <translation>没有录音</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The layer of the take being recorded; %1 = 1, 2, 3...</extracomment>
        <translation>第 %1 层</translation>
    </message>
    <message>
        <source>Layers: %1</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. How many layers the take has after one was undone; %1 = 0, 1, 2...</extracomment>
        <translation>层数：%1</translation>
    </message>
    <message>
        <source>%1 bars</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The take&apos;s length in bars of four beats; %1 = 1, 2, 3...</extracomment>
        <translation>%1 小节</translation>
    </message>
    <message>
        <source>%1 s</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The take&apos;s length in seconds when no tempo was set; %1 = a number such as 12.5.</extracomment>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>Layer undone</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Record was held: the take&apos;s last layer was taken away.</extracomment>
        <translation>已撤销一层</translation>
    </message>
    <message>
        <source>Take cleared</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Stop was held: the whole take was thrown away.</extracomment>
        <translation>录音已清除</translation>
    </message>
    <message>
        <source>Loop on</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The Loop button: the take repeats.</extracomment>
        <translation>循环开</translation>
    </message>
    <message>
        <source>Loop off</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The Loop button: the take plays once.</extracomment>
        <translation>循环关</translation>
    </message>
    <message>
        <source>Metronome on</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Tap tempo was held: the metronome clicks on the beat.</extracomment>
        <translation>节拍器开</translation>
    </message>
    <message>
        <source>Metronome off</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Tap tempo was held: the metronome is silent.</extracomment>
        <translation>节拍器关</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <extracomment>Menu title.</extracomment>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>Automatic (language of the system)</source>
        <extracomment>First entry of the Language menu.</extracomment>
        <translation>自动（跟随系统语言）</translation>
    </message>
    <message>
        <source>Help translate Quavermint...</source>
        <extracomment>Last entry of the Language menu; opens the translation guide in the browser.</extracomment>
        <translation>帮助翻译 Quavermint...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <extracomment>Menu title.</extracomment>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>Check for &amp;updates...</source>
        <translation>检查更新(&amp;U)...</translation>
    </message>
    <message>
        <source>Check for updates at start-up</source>
        <extracomment>Checkable menu entry.</extracomment>
        <translation>启动时检查更新</translation>
    </message>
    <message>
        <source>&amp;Report a problem...</source>
        <extracomment>Opens the issue tracker in the browser.</extracomment>
        <translation>报告问题(&amp;R)...</translation>
    </message>
    <message>
        <source>&amp;About Quavermint</source>
        <translation>关于 Quavermint(&amp;A)</translation>
    </message>
    <message>
        <source>Looking for your MiniLab 3... Plug it in with its USB cable.</source>
        <extracomment>Connection text while no controller is found.</extracomment>
        <translation>正在查找您的 MiniLab 3...请用 USB 线将它连接到电脑。</translation>
    </message>
    <message>
        <source>Your %1 is not in DAW mode: press Shift + Pad 3 until its display shows DAW.</source>
        <extracomment>%1 = model name of the controller, for example MiniLab 3. Shift, Pad 3 and DAW are names printed on the controller.</extracomment>
        <translation>您的 %1 未处于 DAW 模式：请按住 Shift 并按 Pad 3，直到显示屏上出现 DAW。</translation>
    </message>
    <message>
        <source>%1 connected.</source>
        <extracomment>%1 = model name of the controller, for example MiniLab 3.</extracomment>
        <translation>%1 已连接。</translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <extracomment>%1 = firmware version number, for example 1.1.4.</extracomment>
        <translation>固件版本 %1。</translation>
    </message>
    <message>
        <source>Its display and lights cannot be reached (no MIDI output).</source>
        <extracomment>Follows "%1 connected.": the controller has no MIDI output port open.</extracomment>
        <translation>无法控制其显示屏和指示灯（没有 MIDI 输出）。</translation>
    </message>
    <message>
        <source>The keyboard seems to be used by another program: close the other music software (Analog Lab, your DAW...) then click Reconnect.</source>
        <extracomment>"Reconnect" names the button of the window header: use the same wording as its translation.</extracomment>
        <translation>键盘似乎正被其他程序占用：请关闭其他音乐软件（Analog Lab、您的 DAW 等），然后点击“重新连接”。</translation>
    </message>
    <message>
        <source>No MIDI system is available on this computer.</source>
        <translation>此电脑上没有可用的 MIDI 系统。</translation>
    </message>
    <message>
        <source>ALSA sequencer</source>
        <extracomment>The MIDI service of Linux, named in the list of MIDI services that do not answer (%1 of the next text).</extracomment>
        <translation>ALSA 音序器</translation>
    </message>
    <message>
        <source>No MIDI service answers (%1): log in to a desktop session, or start the JACK server. Quavermint keeps looking for your MiniLab 3.</source>
        <extracomment>Connection text while no MIDI service answers; %1 = the services tried, for example "ALSA sequencer, JACK".</extracomment>
        <translation>没有 MIDI 服务响应（%1）：请登录桌面会话，或启动 JACK 服务器。Quavermint 会继续查找您的 MiniLab 3。</translation>
    </message>
    <message>
        <source>MIDI problem: %1</source>
        <extracomment>%1 = error text of the MIDI library (English).</extracomment>
        <translation>MIDI 问题：%1</translation>
    </message>
    <message>
        <source>Pad %1, velocity %2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. %1 = pad number 1-16, %2 = velocity 1-127.</extracomment>
        <translation>打击垫 %1，力度 %2</translation>
    </message>
    <message>
        <source>Pads</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. First line of the pad bank message.</extracomment>
        <translation>打击垫</translation>
    </message>
    <message>
        <source>Bank B: extra drums</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Pad bank B holds pads 9-16.</extracomment>
        <translation>B 组：扩展鼓件</translation>
    </message>
    <message>
        <source>Bank A: basic kit</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Pad bank A holds pads 1-8.</extracomment>
        <translation>A 组：基础鼓组</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. %1 = knob number.</extracomment>
        <translation>旋钮 %1</translation>
    </message>
    <message>
        <source>Fader %1</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. %1 = fader number.</extracomment>
        <translation>推子 %1</translation>
    </message>
    <message>
        <source>No sounds</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The sound bank holds no sound to choose.</extracomment>
        <translation>没有音色</translation>
    </message>
    <message>
        <source>Play</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation>播放</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation>停止</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation>录音</translation>
    </message>
    <message>
        <source>Loop</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation>循环</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the button.</extracomment>
        <translation>敲击定速</translation>
    </message>
    <message>
        <source>Pianos</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Pianos" of the sound panel.</extracomment>
        <translation>钢琴</translation>
    </message>
    <message>
        <source>Chrom. perc.</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Chromatic percussion" of the sound panel.</extracomment>
        <translation>半音阶打击乐器</translation>
    </message>
    <message>
        <source>Organs</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Organs" of the sound panel.</extracomment>
        <translation>风琴</translation>
    </message>
    <message>
        <source>Guitars</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Guitars" of the sound panel.</extracomment>
        <translation>吉他</translation>
    </message>
    <message>
        <source>Basses</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Basses" of the sound panel.</extracomment>
        <translation>贝斯</translation>
    </message>
    <message>
        <source>Strings</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Strings" of the sound panel.</extracomment>
        <translation>弦乐</translation>
    </message>
    <message>
        <source>Ensembles</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Ensembles" of the sound panel.</extracomment>
        <translation>合奏</translation>
    </message>
    <message>
        <source>Brass</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Brass" of the sound panel.</extracomment>
        <translation>铜管乐器</translation>
    </message>
    <message>
        <source>Reeds</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Reeds" of the sound panel.</extracomment>
        <translation>簧管乐器</translation>
    </message>
    <message>
        <source>Pipes/flutes</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Pipes and flutes" of the sound panel.</extracomment>
        <translation>笛类与吹管乐器</translation>
    </message>
    <message>
        <source>Synth leads</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Synth leads" of the sound panel.</extracomment>
        <translation>合成主音</translation>
    </message>
    <message>
        <source>Synth pads</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Synth pads" of the sound panel.</extracomment>
        <translation>合成铺底</translation>
    </message>
    <message>
        <source>Synth FX</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Synth effects" of the sound panel.</extracomment>
        <translation>合成效果</translation>
    </message>
    <message>
        <source>World</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "World" of the sound panel.</extracomment>
        <translation>民族乐器</translation>
    </message>
    <message>
        <source>Percussion</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Percussion" of the sound panel.</extracomment>
        <translation>打击乐器</translation>
    </message>
    <message>
        <source>Sound FX</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Sound effects" of the sound panel.</extracomment>
        <translation>音效</translation>
    </message>
    <message>
        <source>Ready to play</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text.</extracomment>
        <translation>准备就绪</translation>
    </message>
    <message>
        <source>No sound output</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. No sound bank or no audio output.</extracomment>
        <translation>无音频输出</translation>
    </message>
    <message>
        <source>About Quavermint</source>
        <extracomment>Title of the About box.</extracomment>
        <translation>关于 Quavermint</translation>
    </message>
    <message>
        <source>&lt;p&gt;Free software for the Arturia MiniLab 3: sounds, looper and recording.&lt;/p&gt;&lt;p&gt;Source code, downloads and help: %1&lt;/p&gt;&lt;p&gt;Uses Qt (LGPL), FluidSynth (LGPL), labsupport (BSD-2-Clause) by the Quavermint developers, RtMidi (MIT-like licence) by Gary P. Scavone, miniaudio (public domain) by David Reid and libsndfile (LGPL) by Erik de Castro Lopo. Sound bank: %2. MiniLab is a trademark of Arturia; Quavermint is not affiliated with Arturia.&lt;/p&gt;</source>
        <extracomment>Credits of the About box, rich text: keep the HTML tags. %1 = link to the project's home page, %2 = name of the loaded sound bank. Program, library, licence and people's names stay as they are.</extracomment>
        <translation>&lt;p&gt;适用于 Arturia MiniLab 3 的自由软件：音色、乐句循环器和录音。&lt;/p&gt;&lt;p&gt;源代码、下载和帮助：%1&lt;/p&gt;&lt;p&gt;本软件使用了 Qt（LGPL）、FluidSynth（LGPL）、Quavermint 开发者编写的 labsupport（BSD-2-Clause）、Gary P. Scavone 编写的 RtMidi（类 MIT 许可证）、David Reid 编写的 miniaudio（公有领域）、Erik de Castro Lopo 编写的 libsndfile（LGPL）。音色库：%2。MiniLab 是 Arturia 的商标；Quavermint 与 Arturia 没有任何关联。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>none loaded</source>
        <extracomment>In the About box's credits, in place of the sound bank's name when no bank is loaded.</extracomment>
        <translation>未加载</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button of the About box.</extracomment>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>qv::ui::SoundPanel</name>
    <message>
        <source>Sound of the keys</source>
        <extracomment>Group title.</extracomment>
        <translation>键盘音色</translation>
    </message>
    <message>
        <source>Drums and mix</source>
        <extracomment>Group title.</extracomment>
        <translation>鼓与混音</translation>
    </message>
    <message>
        <source>Previous</source>
        <extracomment>Button: previous sound.</extracomment>
        <translation>上一个</translation>
    </message>
    <message>
        <source>Next</source>
        <extracomment>Button: next sound.</extracomment>
        <translation>下一个</translation>
    </message>
    <message>
        <source>Next family</source>
        <extracomment>Button: first sound of the next family of sounds.</extracomment>
        <translation>下一类别</translation>
    </message>
    <message>
        <source>Previous sound (main encoder of the MiniLab turned left)</source>
        <extracomment>Tooltip.</extracomment>
        <translation>上一个音色（向左旋转 MiniLab 的主编码器）</translation>
    </message>
    <message>
        <source>Next sound (main encoder of the MiniLab turned right)</source>
        <extracomment>Tooltip.</extracomment>
        <translation>下一个音色（向右旋转 MiniLab 的主编码器）</translation>
    </message>
    <message>
        <source>First sound of the next family (main encoder of the MiniLab pressed)</source>
        <extracomment>Tooltip.</extracomment>
        <translation>下一类别的第一个音色（按下 MiniLab 的主编码器）</translation>
    </message>
    <message>
        <source>Sounds</source>
        <extracomment>Accessible name of the list of sounds.</extracomment>
        <translation>音色列表</translation>
    </message>
    <message>
        <source>Drum kit of the &amp;pads:</source>
        <extracomment>Label of the drum kit list; keep one &amp; before the mnemonic letter.</extracomment>
        <translation>打击垫鼓组(&amp;P)：</translation>
    </message>
    <message>
        <source>Fader %1 of the MiniLab</source>
        <extracomment>Tooltip of a level slider; %1 = fader number 1-4.</extracomment>
        <translation>MiniLab 的推子 %1</translation>
    </message>
    <message>
        <source>No sound</source>
        <extracomment>Shown instead of a sound name when no sound is selected.</extracomment>
        <translation>未选择音色</translation>
    </message>
    <message>
        <source>%1 - sound %2 of %3</source>
        <extracomment>%1 = family name, %2 = position of the sound, %3 = number of sounds.</extracomment>
        <translation>%1 - 第 %2 个音色（共 %3 个）</translation>
    </message>
    <message>
        <source>Sound: starting...</source>
        <translation>音频：正在启动...</translation>
    </message>
    <message>
        <source>No sound bank found. Install one with the package timgm6mb-soundfont, fluid-soundfont-gm or musescore-general-soundfont, or choose a .sf2 file with File &gt; Sound bank...</source>
        <extracomment>Shown on Linux. Package names and .sf2 stay as they are; "File > Sound bank..." names the menu entry as your translation of "&amp;File" and "Sound &amp;bank..." reads, without the &amp;.</extracomment>
        <translation>未找到音色库。请安装 timgm6mb-soundfont、fluid-soundfont-gm 或 musescore-general-soundfont 软件包，或通过“文件 &gt; 音色库...”选择一个 .sf2 文件。</translation>
    </message>
    <message>
        <source>No sound bank found: choose a .sf2 file with File &gt; Sound bank..., or reinstall Quavermint (or set the QUAVERMINT_SOUNDS variable to a folder of .sf2 files).</source>
        <extracomment>Shown on Windows and macOS. QUAVERMINT_SOUNDS and .sf2 stay as they are; "File > Sound bank..." names the menu entry as your translation of "&amp;File" and "Sound &amp;bank..." reads, without the &amp;.</extracomment>
        <translation>未找到音色库：请通过“文件 &gt; 音色库...”选择一个 .sf2 文件，或重新安装 Quavermint（或将环境变量 QUAVERMINT_SOUNDS 设为存放 .sf2 文件的文件夹）。</translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be read: %2</source>
        <extracomment>%1 = path of the sound bank file, %2 = error text (English).</extracomment>
        <translation>无法读取音色库 %1：%2</translation>
    </message>
    <message>
        <source>Sound bank: %1</source>
        <extracomment>Line of the sound panel. %1 = name of the loaded sound bank (as the bank gives it, or its file name).</extracomment>
        <translation>音色库：%1</translation>
    </message>
    <message>
        <source>%1 was skipped: it cannot be loaded (%2).</source>
        <extracomment>Line of the sound panel, for a bank file that did not load and was passed over for the next one. %1 = path of the file, %2 = error text (English).</extracomment>
        <translation>已跳过 %1：无法加载（%2）。</translation>
    </message>
    <message>
        <source>No sound output found: plug in headphones or speakers. Quavermint tries again every few seconds.</source>
        <translation>未找到音频输出设备：请连接耳机或音箱。Quavermint 每隔几秒会自动重试。</translation>
    </message>
    <message>
        <source>The sound output cannot be used (%1). Close the programs that may hold it; Quavermint tries again every few seconds.</source>
        <extracomment>%1 = error text of the audio system (English).</extracomment>
        <translation>无法使用音频输出设备（%1）。请关闭可能占用它的程序；Quavermint 每隔几秒会自动重试。</translation>
    </message>
    <message>
        <source>No sound server answered (%1): start your sound server, or log in to a desktop session. Quavermint tries again every few seconds.</source>
        <extracomment>%1 = the sound servers tried, product names (for example "PipeWire/PulseAudio, JACK").</extracomment>
        <translation>没有声音服务器响应（%1）：请启动声音服务器，或登录桌面会话。Quavermint 每隔几秒会自动重试。</translation>
    </message>
    <message>
        <source>Sound: %1 (%2), %3 kHz, latency about %4 ms.</source>
        <extracomment>%1 = name of the audio device, %2 = audio system (for example ALSA), %3 = sample rate in kHz, %4 = latency in milliseconds.</extracomment>
        <translation>音频：%1（%2），%3 kHz，延迟约 %4 ms。</translation>
    </message>
    <message>
        <source>Pianos</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>钢琴</translation>
    </message>
    <message>
        <source>Chromatic percussion</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>半音阶打击乐器</translation>
    </message>
    <message>
        <source>Organs</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>风琴</translation>
    </message>
    <message>
        <source>Guitars</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>吉他</translation>
    </message>
    <message>
        <source>Basses</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>贝斯</translation>
    </message>
    <message>
        <source>Strings</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>弦乐</translation>
    </message>
    <message>
        <source>Ensembles</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>合奏</translation>
    </message>
    <message>
        <source>Brass</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>铜管乐器</translation>
    </message>
    <message>
        <source>Reeds</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>簧管乐器</translation>
    </message>
    <message>
        <source>Pipes and flutes</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>笛类与吹管乐器</translation>
    </message>
    <message>
        <source>Synth leads</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>合成主音</translation>
    </message>
    <message>
        <source>Synth pads</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>合成铺底</translation>
    </message>
    <message>
        <source>Synth effects</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>合成效果</translation>
    </message>
    <message>
        <source>World</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>民族乐器</translation>
    </message>
    <message>
        <source>Percussion</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>打击乐器</translation>
    </message>
    <message>
        <source>Sound effects</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>音效</translation>
    </message>
    <message>
        <source>Kick 2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 35), shown when a pad is hit.</extracomment>
        <translation>底鼓 2</translation>
    </message>
    <message>
        <source>Kick</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 36), shown when a pad is hit.</extracomment>
        <translation>底鼓</translation>
    </message>
    <message>
        <source>Side stick</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 37), shown when a pad is hit.</extracomment>
        <translation>边击</translation>
    </message>
    <message>
        <source>Snare</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 38), shown when a pad is hit.</extracomment>
        <translation>军鼓</translation>
    </message>
    <message>
        <source>Hand clap</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 39), shown when a pad is hit.</extracomment>
        <translation>拍手</translation>
    </message>
    <message>
        <source>Snare 2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 40), shown when a pad is hit.</extracomment>
        <translation>军鼓 2</translation>
    </message>
    <message>
        <source>Low floor tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 41), shown when a pad is hit.</extracomment>
        <translation>低音落地通鼓</translation>
    </message>
    <message>
        <source>Closed hi-hat</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 42), shown when a pad is hit.</extracomment>
        <translation>闭镲</translation>
    </message>
    <message>
        <source>High floor tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 43), shown when a pad is hit.</extracomment>
        <translation>高音落地通鼓</translation>
    </message>
    <message>
        <source>Pedal hi-hat</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 44), shown when a pad is hit.</extracomment>
        <translation>脚踩镲</translation>
    </message>
    <message>
        <source>Low tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 45), shown when a pad is hit.</extracomment>
        <translation>低音通鼓</translation>
    </message>
    <message>
        <source>Open hi-hat</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 46), shown when a pad is hit.</extracomment>
        <translation>开镲</translation>
    </message>
    <message>
        <source>Low-mid tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 47), shown when a pad is hit.</extracomment>
        <translation>中低音通鼓</translation>
    </message>
    <message>
        <source>High-mid tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 48), shown when a pad is hit.</extracomment>
        <translation>中高音通鼓</translation>
    </message>
    <message>
        <source>Crash cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 49), shown when a pad is hit.</extracomment>
        <translation>吊镲</translation>
    </message>
    <message>
        <source>High tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 50), shown when a pad is hit.</extracomment>
        <translation>高音通鼓</translation>
    </message>
    <message>
        <source>Ride cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 51), shown when a pad is hit.</extracomment>
        <translation>叮叮镲</translation>
    </message>
    <message>
        <source>Chinese cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 52), shown when a pad is hit.</extracomment>
        <translation>中国镲</translation>
    </message>
    <message>
        <source>Ride bell</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 53), shown when a pad is hit.</extracomment>
        <translation>叮叮镲帽</translation>
    </message>
    <message>
        <source>Tambourine</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 54), shown when a pad is hit.</extracomment>
        <translation>铃鼓</translation>
    </message>
    <message>
        <source>Splash cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 55), shown when a pad is hit.</extracomment>
        <translation>水镲</translation>
    </message>
    <message>
        <source>Cowbell</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 56), shown when a pad is hit.</extracomment>
        <translation>牛铃</translation>
    </message>
    <message>
        <source>Crash cymbal 2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 57), shown when a pad is hit.</extracomment>
        <translation>吊镲 2</translation>
    </message>
    <message>
        <source>Volume</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 1: master volume.</extracomment>
        <translation>音量</translation>
    </message>
    <message>
        <source>Reverb</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 2.</extracomment>
        <translation>混响</translation>
    </message>
    <message>
        <source>Chorus</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 3.</extracomment>
        <translation>合唱</translation>
    </message>
    <message>
        <source>Drums</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 4: volume of the pads' drums.</extracomment>
        <translation>鼓</translation>
    </message>
    <message>
        <source>Keys volume</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Knob 1: volume of the keys.</extracomment>
        <translation>琴键音量</translation>
    </message>
    <message>
        <source>Keys pan</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Knob 2: stereo position (panorama) of the keys.</extracomment>
        <translation>琴键声像</translation>
    </message>
</context>
<context>
    <name>qv::ui::SurfaceView</name>
    <message>
        <source>MiniLab 3 view</source>
        <extracomment>Accessible name of the drawn controller.</extracomment>
        <translation>MiniLab 3 视图</translation>
    </message>
    <message>
        <source>Shows the MiniLab 3 as you play it, and plays too: click its keys, pads and controls, or use the computer keyboard while it has the focus.</source>
        <extracomment>Accessible description of the drawn controller.</extracomment>
        <translation>演奏时实时显示 MiniLab 3，也可在此演奏：点击其琴键、打击垫和控件，或在其获得焦点时使用电脑键盘。</translation>
    </message>
    <message>
        <source>Pitch</source>
        <extracomment>Label under the pitch-bend strip; very little room.</extracomment>
        <translation>弯音</translation>
    </message>
    <message>
        <source>Mod</source>
        <extracomment>Label under the modulation strip; very little room (abbreviation of modulation).</extracomment>
        <translation>调制</translation>
    </message>
    <message>
        <source>Sustain</source>
        <extracomment>Sustain pedal indicator; very little room.</extracomment>
        <translation>延音</translation>
    </message>
    <message>
        <source>Pads - bank A (1-8)</source>
        <translation>打击垫 - A 组（1-8）</translation>
    </message>
    <message>
        <source>Pads - bank B (9-16)</source>
        <translation>打击垫 - B 组（9-16）</translation>
    </message>
    <message>
        <source>Plug in your MiniLab 3</source>
        <extracomment>Large text over the drawing while no controller is connected.</extracomment>
        <translation>请连接您的 MiniLab 3</translation>
    </message>
    <message>
        <source>Octave %1</source>
        <extracomment>Shown for a moment on the drawn controller when the arrow keys move the octave that the computer keyboard plays; %1 = its lowest note, such as C3.</extracomment>
        <translation>八度 %1</translation>
    </message>
    <message>
        <source>Velocity %1</source>
        <extracomment>Shown for a moment on the drawn controller when the arrow keys change how hard the computer keyboard plays; %1 = 1-127.</extracomment>
        <translation>力度 %1</translation>
    </message>
    <message>
        <source>Display</source>
        <extracomment>Accessible description of the drawn controller's display, whose text screen readers read.</extracomment>
        <translation>显示屏</translation>
    </message>
    <message>
        <source>Main encoder</source>
        <extracomment>Accessible name of the drawn controller's main encoder.</extracomment>
        <translation>主编码器</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <extracomment>Accessible name of a drawn knob; %1 = knob number 1-8.</extracomment>
        <translation>旋钮 %1</translation>
    </message>
    <message>
        <source>Fader %1</source>
        <extracomment>Accessible name of a drawn fader; %1 = fader number 1-4.</extracomment>
        <translation>推子 %1</translation>
    </message>
    <message>
        <source>Pad %1</source>
        <extracomment>Accessible name of a drawn pad; %1 = pad number 1-16.</extracomment>
        <translation>打击垫 %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>Accessible name of a drawn control with what it does: %1 = the control ("Knob 1", "Pad 3"), %2 = its job ("Keys volume", "Snare").</extracomment>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Not in DAW mode: press Shift + Pad 3</source>
        <extracomment>Shown on the drawn controller's display, and read by screen readers, while the controller is in another mode than DAW.</extracomment>
        <translation>未处于 DAW 模式：请按 Shift + 打击垫 3</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>no version has been published yet.</source>
        <extracomment>Fills %1 of "Could not check for updates: %1", hence the lower-case start.</extracomment>
        <translation>尚未发布任何版本。</translation>
    </message>
    <message>
        <source>Updates</source>
        <extracomment>Title of the messages of the release check.</extracomment>
        <translation>更新</translation>
    </message>
    <message>
        <source>Could not check for updates: %1</source>
        <extracomment>%1 = the reason: a network error text or "no version has been published yet."</extracomment>
        <translation>无法检查更新：%1</translation>
    </message>
    <message>
        <source>The server's answer could not be read: %1</source>
        <extracomment>%1 = technical detail (English).</extracomment>
        <translation>无法读取服务器的响应：%1</translation>
    </message>
    <message>
        <source>Quavermint is up to date (version %1).</source>
        <extracomment>%1 = version for users, for example alpha 0.02.</extracomment>
        <translation>Quavermint 已是最新版本（%1）。</translation>
    </message>
    <message>
        <source>Update available</source>
        <extracomment>Title of the dialog.</extracomment>
        <translation>有可用的更新</translation>
    </message>
    <message>
        <source>&lt;b&gt;Quavermint %1&lt;/b&gt; is available.&lt;br&gt;You have version %2.</source>
        <extracomment>Rich text: keep the HTML tags. %1 = new version, %2 = installed version (for example alpha 0.02).</extracomment>
        <translation>&lt;b&gt;Quavermint %1&lt;/b&gt; 现已发布。&lt;br&gt;您当前的版本是 %2。</translation>
    </message>
    <message>
        <source>What's new:</source>
        <extracomment>Heading of the release notes.</extracomment>
        <translation>更新内容：</translation>
    </message>
    <message>
        <source>Install now? Quavermint will close and start again.</source>
        <extracomment>Question of the dialog when the release has an installer for this system.</extracomment>
        <translation>现在安装吗？Quavermint 将关闭并重新启动。</translation>
    </message>
    <message>
        <source>Open the download page?</source>
        <extracomment>Question of the dialog when the release has no installer for this system.</extracomment>
        <translation>打开下载页面吗？</translation>
    </message>
    <message>
        <source>Skip this version (do not offer it again at start-up)</source>
        <extracomment>Check box.</extracomment>
        <translation>跳过此版本（启动时不再提示）</translation>
    </message>
    <message>
        <source>Install</source>
        <extracomment>Button: downloads and starts the installer.</extracomment>
        <translation>安装</translation>
    </message>
    <message>
        <source>Open the page</source>
        <extracomment>Button: opens the release page in the browser.</extracomment>
        <translation>打开页面</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button, shown while "Skip this version" is checked.</extracomment>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Button, shown while "Skip this version" is not checked.</extracomment>
        <translation>稍后</translation>
    </message>
    <message>
        <source>Update</source>
        <extracomment>Title of the download progress window and its messages.</extracomment>
        <translation>更新</translation>
    </message>
    <message>
        <source>Downloading Quavermint %1...</source>
        <extracomment>%1 = version being downloaded.</extracomment>
        <translation>正在下载 Quavermint %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <extracomment>%1 = path of the file, %2 = error text of the file system.</extracomment>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>Incomplete download (%1). Nothing was changed.</source>
        <extracomment>%1 = network error text, or the sentence "%1 bytes received out of %2".</extracomment>
        <translation>下载不完整（%1）。未做任何更改。</translation>
    </message>
    <message>
        <source>%1 bytes received out of %2</source>
        <extracomment>%1 = bytes received, %2 = expected size in bytes.</extracomment>
        <translation>已收到 %1 字节，共 %2 字节</translation>
    </message>
    <message>
        <source>The download could not be saved.</source>
        <translation>无法保存下载的文件。</translation>
    </message>
    <message>
        <source>Could not rename the downloaded file to %1.</source>
        <extracomment>%1 = path of the file.</extracomment>
        <translation>无法将下载的文件重命名为 %1。</translation>
    </message>
    <message>
        <source>Could not start the installer: %1</source>
        <extracomment>%1 = path of the downloaded installer.</extracomment>
        <translation>无法启动安装程序：%1</translation>
    </message>
    <message>
        <source>On Linux, Quavermint is updated by your package manager or from its release page. Open the release page now?</source>
        <extracomment>Question of the dialog in the Linux program, which cannot install updates itself.</extracomment>
        <translation>在 Linux 上，Quavermint 需通过软件包管理器或其发布页面进行更新。现在打开发布页面吗？</translation>
    </message>
    <message>
        <source>Open the release page</source>
        <extracomment>Button of the Linux program: opens the release page in the browser.</extracomment>
        <translation>打开发布页面</translation>
    </message>
    <message>
        <source>Could not open the release page: %1</source>
        <extracomment>%1 = web address of the release page, so that it can be copied.</extracomment>
        <translation>无法打开发布页面：%1</translation>
    </message>
    <message>
        <source>The release page is open in your browser. Quit Quavermint before you install the new version.</source>
        <extracomment>Linux program, after opening the release page.</extracomment>
        <translation>已在浏览器中打开发布页面。请先退出 Quavermint，再安装新版本。</translation>
    </message>
    <message>
        <source>no answer came from the server in time.</source>
        <extracomment>Fills %1 of "Could not check for updates: %1", hence the lower-case start. The server did not answer, or not completely, within the time allowed.</extracomment>
        <translation>服务器未在规定时间内响应。</translation>
    </message>
    <message>
        <source>The download stalled: the server stopped sending data. Nothing was changed.</source>
        <extracomment>The download of the installer received no data for a minute and was given up; nothing was installed.</extracomment>
        <translation>下载停滞：服务器已停止发送数据。未做任何更改。</translation>
    </message>
    <message>
        <source>Nothing was downloaded: the folder %1 is not yours alone (%2).</source>
        <extracomment>%1 = path of the download folder, %2 = why, in English (for example "mode 0777, not 0700"). Other users could change what is in the folder, so the installer is not downloaded there.</extracomment>
        <translation>未下载任何内容：文件夹 %1 并非仅归您所有（%2）。</translation>
    </message>
    <message>
        <source>Install now? Quavermint will replace %1 with the new version, then close and start again.</source>
        <extracomment>Question of the dialog when the program runs as an AppImage, which the update replaces. %1 = path of the AppImage file.</extracomment>
        <translation>现在安装吗？Quavermint 将用新版本替换 %1，然后关闭并重新启动。</translation>
    </message>
    <message>
        <source>The release does not publish a checksum for its download, so Quavermint will not run it. Open the release page now?</source>
        <extracomment>Question of the dialog when the release's download comes without a SHA-256 checksum; the button opens the release page.</extracomment>
        <translation>此版本未公布其下载文件的校验和，因此 Quavermint 不会运行它。现在打开发布页面吗？</translation>
    </message>
    <message>
        <source>This release has no AppImage for this computer's processor (%1). Open the release page now?</source>
        <extracomment>Question of the dialog. %1 = processor type as AppImage files name it (x86_64, aarch64, armhf, i686).</extracomment>
        <translation>此版本没有适用于本机处理器（%1）的 AppImage。现在打开发布页面吗？</translation>
    </message>
    <message>
        <source>Quavermint cannot replace its AppImage %1 (%2), so it will not install the update itself. Open the release page now?</source>
        <extracomment>Question of the dialog. %1 = path of the AppImage file; %2 = the reason, in English (for example: its folder can be changed by other users).</extracomment>
        <translation>Quavermint 无法替换其 AppImage %1（%2），因此不会自行安装更新。现在打开发布页面吗？</translation>
    </message>
    <message>
        <source>Quavermint cannot replace %1 (%2). Nothing was downloaded.</source>
        <extracomment>Warning when the AppImage can no longer be replaced safely once the update was accepted. %1 = path of the AppImage file; %2 = the reason, in English.</extracomment>
        <translation>Quavermint 无法替换 %1（%2）。未下载任何内容。</translation>
    </message>
    <message>
        <source>Could not replace %1 with the new version (%2). The program was not changed.</source>
        <extracomment>%1 = path of the AppImage file; %2 = the system's error text.</extracomment>
        <translation>无法用新版本替换 %1（%2）。程序未做任何更改。</translation>
    </message>
    <message>
        <source>Quavermint was updated, but the new version could not be started: %1</source>
        <extracomment>%1 = path of the AppImage file, which now holds the new version.</extracomment>
        <translation>Quavermint 已更新，但无法启动新版本：%1</translation>
    </message>
</context>
<context>
    <name>qv::ui::TransportRow</name>
    <message>
        <source>Looper</source>
        <extracomment>Name of the transport row under the drawn controller, for screen readers.</extracomment>
        <translation>循环器</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>Transport button, as the controller's Record button.</extracomment>
        <translation>录音</translation>
    </message>
    <message>
        <source>Records a layer; pressed again, plays the take. While it plays, records a layer over it. Held for a second while it plays: takes the last layer away.</source>
        <extracomment>Tooltip of Record.</extracomment>
        <translation>录制一层；再按一次即播放录音。播放时按下会在其上叠加录制一层。播放时按住一秒：移除最后一层。</translation>
    </message>
    <message>
        <source>Play</source>
        <extracomment>Transport button, as the controller's Play button.</extracomment>
        <translation>播放</translation>
    </message>
    <message>
        <source>Plays the take (and ends a layer being recorded).</source>
        <extracomment>Tooltip of Play.</extracomment>
        <translation>播放录音（并结束正在录制的一层）。</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Transport button, as the controller's Stop button.</extracomment>
        <translation>停止</translation>
    </message>
    <message>
        <source>Stops playing or recording. Held for two seconds: clears the take.</source>
        <extracomment>Tooltip of Stop.</extracomment>
        <translation>停止播放或录音。按住两秒：清除录音。</translation>
    </message>
    <message>
        <source>Loop</source>
        <extracomment>Toggle button, as the controller's Loop button.</extracomment>
        <translation>循环</translation>
    </message>
    <message>
        <source>On: the take plays over and over. Off: it plays once.</source>
        <extracomment>Tooltip of Loop.</extracomment>
        <translation>开：录音反复播放。关：只播放一次。</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>Button: takes the last layer away.</extracomment>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Takes the last layer away.</source>
        <extracomment>Tooltip of Undo.</extracomment>
        <translation>移除最后一层。</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>Button: brings back the layer taken away last.</extracomment>
        <translation>重做</translation>
    </message>
    <message>
        <source>Brings back the last layer taken away.</source>
        <extracomment>Tooltip of Redo.</extracomment>
        <translation>恢复最后移除的一层。</translation>
    </message>
    <message>
        <source>Tap</source>
        <extracomment>Short text of the Tap tempo button; its full name is the next text.</extracomment>
        <translation>敲击</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <extracomment>Name of the Tap button for screen readers, as the controller's Tap tempo button.</extracomment>
        <translation>敲击定速</translation>
    </message>
    <message>
        <source>Tap two to eight times to set the tempo. Held for a second: metronome on or off.</source>
        <extracomment>Tooltip of Tap.</extracomment>
        <translation>敲击两到八次以设定速度。按住一秒：开关节拍器。</translation>
    </message>
    <message>
        <source>Tempo:</source>
        <extracomment>Label of the tempo box.</extracomment>
        <translation>速度：</translation>
    </message>
    <message>
        <source>Tempo</source>
        <extracomment>Name of the tempo box for screen readers.</extracomment>
        <translation>速度</translation>
    </message>
    <message>
        <source>BPM</source>
        <extracomment>Unit after the tempo: beats a minute.</extracomment>
        <translation>BPM</translation>
    </message>
    <message>
        <source>Beats a minute; with none, a take is as long as it was played.</source>
        <extracomment>Tooltip of the tempo box; its lowest step shows a dash for no tempo.</extracomment>
        <translation>每分钟拍数；不设速度时，录音的长度就是演奏的长度。</translation>
    </message>
    <message>
        <source>Metronome</source>
        <extracomment>Check box: the metronome's clicks on or off.</extracomment>
        <translation>节拍器</translation>
    </message>
    <message>
        <source>Metronome level</source>
        <extracomment>Slider: the loudness of the metronome's clicks.</extracomment>
        <translation>节拍器音量</translation>
    </message>
    <message>
        <source>Looper state</source>
        <extracomment>Name of the state text for screen readers.</extracomment>
        <translation>循环器状态</translation>
    </message>
    <message>
        <source>Take</source>
        <extracomment>Name of the take's text (layers and length) for screen readers.</extracomment>
        <translation>录音</translation>
    </message>
    <message>
        <source>No take</source>
        <extracomment>Looper state: nothing recorded.</extracomment>
        <translation>没有录音</translation>
    </message>
    <message>
        <source>Count-in</source>
        <extracomment>Looper state: a bar of clicks before recording begins.</extracomment>
        <translation>预备拍</translation>
    </message>
    <message>
        <source>Recording</source>
        <extracomment>Looper state: the first layer is being recorded.</extracomment>
        <translation>录音中</translation>
    </message>
    <message>
        <source>Playing</source>
        <extracomment>Looper state: the take plays.</extracomment>
        <translation>播放中</translation>
    </message>
    <message>
        <source>Overdubbing</source>
        <extracomment>Looper state: a layer is recorded over the playing take.</extracomment>
        <translation>叠录中</translation>
    </message>
    <message>
        <source>Stopped</source>
        <extracomment>Looper state: a take, not playing.</extracomment>
        <translation>已停止</translation>
    </message>
    <message>
        <source>Layers: %1 · %2 bars</source>
        <extracomment>The take: %1 = number of layers, %2 = its length in bars.</extracomment>
        <translation>层数：%1 · %2 小节</translation>
    </message>
    <message>
        <source>Layers: %1 · %2 s</source>
        <extracomment>The take without a tempo: %1 = number of layers, %2 = its length in seconds.</extracomment>
        <translation>层数：%1 · %2 秒</translation>
    </message>
</context>
</TS>
