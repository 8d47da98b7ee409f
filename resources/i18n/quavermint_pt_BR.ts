<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>TakeRecovery</name>
    <message>
        <source>Unsaved take</source>
        <extracomment>Title of the question at start-up when a take was left unsaved by a crash or a power cut.</extracomment>
        <translation>Take não salvo</translation>
    </message>
    <message>
        <source>Quavermint closed before your last take was saved. Restore it?</source>
        <extracomment>Question at start-up; the take was kept in a recovery file.</extracomment>
        <translation>O Quavermint foi fechado antes de seu último take ser salvo. Restaurá-lo?</translation>
    </message>
    <message>
        <source>Restore</source>
        <extracomment>Button: brings the unsaved take back into the looper.</extracomment>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Discard</source>
        <extracomment>Button: deletes the unsaved take for good.</extracomment>
        <translation>Descartar</translation>
    </message>
</context>
<context>
    <name>qv::ui::DiagnosticDialog</name>
    <message>
        <source>MIDI diagnostic</source>
        <extracomment>Window title; also the title of the warning when saving fails.</extracomment>
        <translation>Diagnóstico MIDI</translation>
    </message>
    <message>
        <source>Pause</source>
        <extracomment>Toggle button: stops adding lines to the log.</extracomment>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Stops adding messages to the list (the keyboard keeps working).</source>
        <extracomment>Tooltip of Pause.</extracomment>
        <translation>Para de adicionar mensagens à lista (o teclado continua funcionando).</translation>
    </message>
    <message>
        <source>Ask the keyboard who it is</source>
        <extracomment>Button: sends the MIDI identity request.</extracomment>
        <translation>Perguntar ao teclado quem ele é</translation>
    </message>
    <message>
        <source>Sends the MIDI identity request: the answer shows the model and the firmware version.</source>
        <extracomment>Tooltip of the identity button.</extracomment>
        <translation>Envia a solicitação de identidade MIDI: a resposta mostra o modelo e a versão do firmware.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Show the audio status every second</source>
        <extracomment>Check box, off by default: adds the audio status line to the log every second.</extracomment>
        <translation>Mostrar o estado do áudio a cada segundo</translation>
    </message>
    <message>
        <source>Adds the sound output's status to the list once a second. The header always shows the latest one.</source>
        <extracomment>Tooltip of the audio status check box.</extracomment>
        <translation>Adiciona o estado da saída de áudio à lista uma vez por segundo. O cabeçalho sempre mostra o mais recente.</translation>
    </message>
    <message>
        <source>Copy all</source>
        <extracomment>Button: copies the report and the whole log to the clipboard.</extracomment>
        <translation>Copiar tudo</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Salvar...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Save the MIDI diagnostic</source>
        <extracomment>Caption of the save-file dialog.</extracomment>
        <translation>Salvar o diagnóstico MIDI</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <extracomment>File filter of the save dialog: keep "(*.txt)" as it is.</extracomment>
        <translation>Arquivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <extracomment>%1 = path of the file, %2 = error text of the file system.</extracomment>
        <translation>Não foi possível gravar %1: %2</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <extracomment>Time-stamped note in the log; %1 = path of the saved file.</extracomment>
        <translation>Salvo em %1</translation>
    </message>
    <message>
        <source>Copied to the clipboard</source>
        <extracomment>Time-stamped note in the log after Copy all.</extracomment>
        <translation>Copiado para a área de transferência</translation>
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
        <translation>Reconectar</translation>
    </message>
    <message>
        <source>Closes the connection to the keyboard and searches for it again.</source>
        <extracomment>Tooltip of the Reconnect button.</extracomment>
        <translation>Fecha a conexão com o teclado e procura por ele novamente.</translation>
    </message>
    <message>
        <source>Main encoder: turn to change the sound, press for the next family. Pads: drums. Faders: volume, reverb, chorus, drums. Knobs 1 and 2: volume and pan of the keys. Looper: Record records a layer and, pressed again, plays it; pressed while it plays, it adds a layer (held: undo). Stop held for 2 s clears the take. Tap sets the tempo (held: metronome).</source>
        <extracomment>Playing hint at the bottom of the main window.</extracomment>
        <translation>Encoder principal: gire para trocar o som, pressione para ir à próxima família. Pads: bateria. Faders: volume, reverb, chorus, bateria. Knobs 1 e 2: volume e pan do teclado. Looper: Record grava uma camada e, pressionado de novo, a toca; pressionado durante a reprodução, adiciona uma camada (segurado: desfazer). Stop segurado por 2 s apaga a tomada. Tap define o andamento (segurado: metrônomo).</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <extracomment>Menu title; keep one &amp; before the mnemonic letter.</extracomment>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>Sound &amp;bank...</source>
        <extracomment>Menu entry of the File menu: chooses the sound bank file. Keep one &amp; before the mnemonic letter, other than the one of "&amp;Quit".</extracomment>
        <translation>&amp;Banco de sons...</translation>
    </message>
    <message>
        <source>Open sound &amp;folder</source>
        <extracomment>Menu entry of the File menu: opens the user's own folder of sound banks in the file manager. Keep one &amp; before the mnemonic letter.</extracomment>
        <translation>Abrir &amp;pasta de sons</translation>
    </message>
    <message>
        <source>Save take as &amp;MIDI file...</source>
        <extracomment>Menu entry of the File menu: saves the looper's take as a Standard MIDI File. Keep one &amp; before the mnemonic letter, other than those of the other File entries.</extracomment>
        <translation>Salvar a tomada como arquivo &amp;MIDI...</translation>
    </message>
    <message>
        <source>Export take as &amp;audio...</source>
        <extracomment>Menu entry of the File menu: renders the looper's take to a WAV or FLAC file. Keep one &amp; before the mnemonic letter.</extracomment>
        <translation>Exportar a tomada como á&amp;udio...</translation>
    </message>
    <message>
        <source>Save take as MIDI file</source>
        <extracomment>Title of the file dialog, and of the warning when saving fails.</extracomment>
        <translation>Salvar a tomada como arquivo MIDI</translation>
    </message>
    <message>
        <source>MIDI files (*.mid)</source>
        <extracomment>File type in the save dialog. Keep (*.mid) as it is.</extracomment>
        <translation>Arquivos MIDI (*.mid)</translation>
    </message>
    <message>
        <source>Export take as audio</source>
        <extracomment>Title of the file dialog, of the progress window and of the warning when the export fails.</extracomment>
        <translation>Exportar a tomada como áudio</translation>
    </message>
    <message>
        <source>WAV audio (*.wav)</source>
        <extracomment>File type in the export dialog. Keep (*.wav) as it is.</extracomment>
        <translation>Áudio WAV (*.wav)</translation>
    </message>
    <message>
        <source>FLAC audio (*.flac)</source>
        <extracomment>File type in the export dialog. Keep (*.flac) as it is.</extracomment>
        <translation>Áudio FLAC (*.flac)</translation>
    </message>
    <message>
        <source>The take cannot be saved as %1: %2</source>
        <extracomment>%1 = path of the MIDI file; %2 = the reason, in English.</extracomment>
        <translation>Não foi possível salvar a tomada como %1: %2</translation>
    </message>
    <message>
        <source>Exporting the take to %1...</source>
        <extracomment>Text of the progress window. %1 = path of the audio file.</extracomment>
        <translation>Exportando a tomada para %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the export's progress window: stops the export, no file is left.</extracomment>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The take cannot be exported to %1: %2</source>
        <extracomment>%1 = path of the audio file; %2 = the reason, in English.</extracomment>
        <translation>Não foi possível exportar a tomada para %1: %2</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>Choose a sound bank</source>
        <extracomment>Title of the file dialog of "Sound bank...".</extracomment>
        <translation>Escolher um banco de sons</translation>
    </message>
    <message>
        <source>SoundFont banks (%1)</source>
        <extracomment>File type filter of that dialog. %1 = the file patterns (*.sf2 ...), keep it.</extracomment>
        <translation>Bancos SoundFont (%1)</translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be loaded: %2</source>
        <extracomment>Message box after choosing a bank file that does not load. %1 = path of the file, %2 = error text (English).</extracomment>
        <translation>Não é possível carregar o banco de sons %1: %2</translation>
    </message>
    <message>
        <source>Quavermint keeps playing %1.</source>
        <extracomment>Second line of that message box. %1 = name of the sound bank in use.</extracomment>
        <translation>O Quavermint continua tocando com %1.</translation>
    </message>
    <message>
        <source>Sound bank</source>
        <extracomment>Title of that message box.</extracomment>
        <translation>Banco de sons</translation>
    </message>
    <message>
        <source>&amp;Keyboard</source>
        <extracomment>Menu title: the MIDI controller keyboard.</extracomment>
        <translation>&amp;Teclado</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <extracomment>Menu entry, same action as the Reconnect button.</extracomment>
        <translation>&amp;Reconectar</translation>
    </message>
    <message>
        <source>MIDI &amp;diagnostic...</source>
        <extracomment>Menu entry that opens the MIDI diagnostic window.</extracomment>
        <translation>&amp;Diagnóstico MIDI...</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <extracomment>Menu title: choosing the sound of the keys.</extracomment>
        <translation>&amp;Som</translation>
    </message>
    <message>
        <source>&amp;Next sound</source>
        <extracomment>Entry of the Sound menu (Ctrl+Right), as the sound panel's Next button.</extracomment>
        <translation>&amp;Próximo som</translation>
    </message>
    <message>
        <source>&amp;Previous sound</source>
        <extracomment>Entry of the Sound menu (Ctrl+Left), as the sound panel's Previous button.</extracomment>
        <translation>Som &amp;anterior</translation>
    </message>
    <message>
        <source>Next &amp;family</source>
        <extracomment>Entry of the Sound menu (Ctrl+Down), as the sound panel's Next family button.</extracomment>
        <translation>Próxima &amp;família</translation>
    </message>
    <message>
        <source>All &amp;notes off</source>
        <extracomment>Entry of the Keyboard menu (shortcut Escape): silences every sounding note at once.</extracomment>
        <translation>Desligar todas as &amp;notas</translation>
    </message>
    <message>
        <source>Ends every sounding note at once. Holding the keyboard's Stop button for a second does the same.</source>
        <extracomment>Tooltip of the menu entry "All notes off".</extracomment>
        <translation>Encerra na hora todas as notas que estão soando. Segurar o botão Stop do teclado por um segundo faz o mesmo.</translation>
    </message>
    <message>
        <source>All notes off</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Every sounding note was just ended.</extracomment>
        <translation>Notas desligadas</translation>
    </message>
    <message>
        <source>Tempo %1</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The tempo just tapped on the Tap tempo button; %1 = beats a minute, 30-300.</extracomment>
        <translation>Andamento %1</translation>
    </message>
    <message>
        <source>Recording</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper records the first layer of a take.</extracomment>
        <translation>Gravando</translation>
    </message>
    <message>
        <source>Count-in</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. A bar of metronome clicks before the looper starts recording.</extracomment>
        <translation>Contagem</translation>
    </message>
    <message>
        <source>Playing</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper plays the take back.</extracomment>
        <translation>Tocando</translation>
    </message>
    <message>
        <source>Overdub</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper records a new layer over the take while it plays.</extracomment>
        <translation>Sobreposição</translation>
    </message>
    <message>
        <source>Stopped</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper stopped; the take is kept.</extracomment>
        <translation>Parado</translation>
    </message>
    <message>
        <source>No take</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Play or Stop was pressed, but nothing has been recorded.</extracomment>
        <translation>Nenhuma tomada</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The layer of the take being recorded; %1 = 1, 2, 3...</extracomment>
        <translation>Camada %1</translation>
    </message>
    <message>
        <source>Layers: %1</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. How many layers the take has after one was undone; %1 = 0, 1, 2...</extracomment>
        <translation>Camadas: %1</translation>
    </message>
    <message>
        <source>%1 bars</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The take&apos;s length in bars of four beats; %1 = 1, 2, 3...</extracomment>
        <translation>%1 compassos</translation>
    </message>
    <message>
        <source>%1 s</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The take&apos;s length in seconds when no tempo was set; %1 = a number such as 12.5.</extracomment>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Layer undone</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Record was held: the take&apos;s last layer was taken away.</extracomment>
        <translation>Camada desfeita</translation>
    </message>
    <message>
        <source>Take cleared</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Stop was held: the whole take was thrown away.</extracomment>
        <translation>Tomada apagada</translation>
    </message>
    <message>
        <source>Loop on</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The Loop button: the take repeats.</extracomment>
        <translation>Loop ligado</translation>
    </message>
    <message>
        <source>Loop off</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The Loop button: the take plays once.</extracomment>
        <translation>Loop desligado</translation>
    </message>
    <message>
        <source>Metronome on</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Tap tempo was held: the metronome clicks on the beat.</extracomment>
        <translation>Metrônomo: sim</translation>
    </message>
    <message>
        <source>Metronome off</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Tap tempo was held: the metronome is silent.</extracomment>
        <translation>Metrônomo: não</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <extracomment>Menu title.</extracomment>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>Automatic (language of the system)</source>
        <extracomment>First entry of the Language menu.</extracomment>
        <translation>Automático (idioma do sistema)</translation>
    </message>
    <message>
        <source>Help translate Quavermint...</source>
        <extracomment>Last entry of the Language menu; opens the translation guide in the browser.</extracomment>
        <translation>Ajudar a traduzir o Quavermint...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <extracomment>Menu title.</extracomment>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>Check for &amp;updates...</source>
        <translation>Verificar &amp;atualizações...</translation>
    </message>
    <message>
        <source>Check for updates at start-up</source>
        <extracomment>Checkable menu entry.</extracomment>
        <translation>Verificar atualizações ao iniciar</translation>
    </message>
    <message>
        <source>&amp;Report a problem...</source>
        <extracomment>Opens the issue tracker in the browser.</extracomment>
        <translation>&amp;Relatar um problema...</translation>
    </message>
    <message>
        <source>&amp;About Quavermint</source>
        <translation>&amp;Sobre o Quavermint</translation>
    </message>
    <message>
        <source>Looking for your MiniLab 3... Plug it in with its USB cable.</source>
        <extracomment>Connection text while no controller is found.</extracomment>
        <translation>Procurando seu MiniLab 3... Conecte-o com o cabo USB.</translation>
    </message>
    <message>
        <source>Your %1 is not in DAW mode: press Shift + Pad 3 until its display shows DAW.</source>
        <extracomment>%1 = model name of the controller, for example MiniLab 3. Shift, Pad 3 and DAW are names printed on the controller.</extracomment>
        <translation>Seu %1 não está no modo DAW: pressione Shift + Pad 3 até o display mostrar DAW.</translation>
    </message>
    <message>
        <source>%1 connected.</source>
        <extracomment>%1 = model name of the controller, for example MiniLab 3.</extracomment>
        <translation>%1 conectado.</translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <extracomment>%1 = firmware version number, for example 1.1.4.</extracomment>
        <translation>Firmware %1.</translation>
    </message>
    <message>
        <source>Its display and lights cannot be reached (no MIDI output).</source>
        <extracomment>Follows "%1 connected.": the controller has no MIDI output port open.</extracomment>
        <translation>Não é possível acessar o display e as luzes (nenhuma saída MIDI).</translation>
    </message>
    <message>
        <source>The keyboard seems to be used by another program: close the other music software (Analog Lab, your DAW...) then click Reconnect.</source>
        <extracomment>"Reconnect" names the button of the window header: use the same wording as its translation.</extracomment>
        <translation>O teclado parece estar em uso por outro programa: feche o outro software de música (Analog Lab, sua DAW...) e clique em Reconectar.</translation>
    </message>
    <message>
        <source>No MIDI system is available on this computer.</source>
        <translation>Nenhum sistema MIDI disponível neste computador.</translation>
    </message>
    <message>
        <source>ALSA sequencer</source>
        <extracomment>The MIDI service of Linux, named in the list of MIDI services that do not answer (%1 of the next text).</extracomment>
        <translation>sequenciador ALSA</translation>
    </message>
    <message>
        <source>No MIDI service answers (%1): log in to a desktop session, or start the JACK server. Quavermint keeps looking for your MiniLab 3.</source>
        <extracomment>Connection text while no MIDI service answers; %1 = the services tried, for example "ALSA sequencer, JACK".</extracomment>
        <translation>Nenhum serviço MIDI responde (%1): entre em uma sessão de desktop ou inicie o servidor JACK. O Quavermint continua procurando o seu MiniLab 3.</translation>
    </message>
    <message>
        <source>MIDI problem: %1</source>
        <extracomment>%1 = error text of the MIDI library (English).</extracomment>
        <translation>Problema de MIDI: %1</translation>
    </message>
    <message>
        <source>Pad %1, velocity %2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. %1 = pad number 1-16, %2 = velocity 1-127.</extracomment>
        <translation>Pad %1, vel. %2</translation>
    </message>
    <message>
        <source>Pads</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. First line of the pad bank message.</extracomment>
        <translation>Pads</translation>
    </message>
    <message>
        <source>Bank B: extra drums</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Pad bank B holds pads 9-16.</extracomment>
        <translation>Banco B: kit extra</translation>
    </message>
    <message>
        <source>Bank A: basic kit</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Pad bank A holds pads 1-8.</extracomment>
        <translation>Banco A: kit básico</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. %1 = knob number.</extracomment>
        <translation>Knob %1</translation>
    </message>
    <message>
        <source>Fader %1</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. %1 = fader number.</extracomment>
        <translation>Fader %1</translation>
    </message>
    <message>
        <source>No sounds</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The sound bank holds no sound to choose.</extracomment>
        <translation>Nenhum som</translation>
    </message>
    <message>
        <source>Play</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation>Reproduzir</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation>Gravar</translation>
    </message>
    <message>
        <source>Loop</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the button.</extracomment>
        <translation>Tap tempo</translation>
    </message>
    <message>
        <source>Pianos</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Pianos" of the sound panel.</extracomment>
        <translation>Pianos</translation>
    </message>
    <message>
        <source>Chrom. perc.</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Chromatic percussion" of the sound panel.</extracomment>
        <translation>Perc. cromát</translation>
    </message>
    <message>
        <source>Organs</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Organs" of the sound panel.</extracomment>
        <translation>Órgãos</translation>
    </message>
    <message>
        <source>Guitars</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Guitars" of the sound panel.</extracomment>
        <translation>Violão/guit.</translation>
    </message>
    <message>
        <source>Basses</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Basses" of the sound panel.</extracomment>
        <translation>Baixos</translation>
    </message>
    <message>
        <source>Strings</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Strings" of the sound panel.</extracomment>
        <translation>Cordas</translation>
    </message>
    <message>
        <source>Ensembles</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Ensembles" of the sound panel.</extracomment>
        <translation>Ensembles</translation>
    </message>
    <message>
        <source>Brass</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Brass" of the sound panel.</extracomment>
        <translation>Metais</translation>
    </message>
    <message>
        <source>Reeds</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Reeds" of the sound panel.</extracomment>
        <translation>Palhetas</translation>
    </message>
    <message>
        <source>Pipes/flutes</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Pipes and flutes" of the sound panel.</extracomment>
        <translation>Flautas</translation>
    </message>
    <message>
        <source>Synth leads</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Synth leads" of the sound panel.</extracomment>
        <translation>Synth leads</translation>
    </message>
    <message>
        <source>Synth pads</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Synth pads" of the sound panel.</extracomment>
        <translation>Synth pads</translation>
    </message>
    <message>
        <source>Synth FX</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Synth effects" of the sound panel.</extracomment>
        <translation>Efeit. synth</translation>
    </message>
    <message>
        <source>World</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "World" of the sound panel.</extracomment>
        <translation>Étnicos</translation>
    </message>
    <message>
        <source>Percussion</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Percussion" of the sound panel.</extracomment>
        <translation>Percussão</translation>
    </message>
    <message>
        <source>Sound FX</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Sound effects" of the sound panel.</extracomment>
        <translation>Efeitos son.</translation>
    </message>
    <message>
        <source>Ready to play</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text.</extracomment>
        <translation>Pode tocar</translation>
    </message>
    <message>
        <source>No sound output</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. No sound bank or no audio output.</extracomment>
        <translation>Sem áudio</translation>
    </message>
    <message>
        <source>About Quavermint</source>
        <extracomment>Title of the About box.</extracomment>
        <translation>Sobre o Quavermint</translation>
    </message>
    <message>
        <source>&lt;p&gt;Free software for the Arturia MiniLab 3: sounds, looper and recording.&lt;/p&gt;&lt;p&gt;Source code, downloads and help: %1&lt;/p&gt;&lt;p&gt;Uses Qt (LGPL), FluidSynth (LGPL), labsupport (BSD-2-Clause) by the Quavermint developers, RtMidi (MIT-like licence) by Gary P. Scavone, miniaudio (public domain) by David Reid and libsndfile (LGPL) by Erik de Castro Lopo. Sound bank: %2. MiniLab is a trademark of Arturia; Quavermint is not affiliated with Arturia.&lt;/p&gt;</source>
        <extracomment>Credits of the About box, rich text: keep the HTML tags. %1 = link to the project's home page, %2 = name of the loaded sound bank. Program, library, licence and people's names stay as they are.</extracomment>
        <translation>&lt;p&gt;Software livre para o Arturia MiniLab 3: sons, looper e gravação.&lt;/p&gt;&lt;p&gt;Código-fonte, downloads e ajuda: %1&lt;/p&gt;&lt;p&gt;Usa Qt (LGPL), FluidSynth (LGPL), labsupport (BSD-2-Clause) dos desenvolvedores do Quavermint, RtMidi (licença semelhante à MIT) de Gary P. Scavone, miniaudio (domínio público) de David Reid e libsndfile (LGPL) de Erik de Castro Lopo. Banco de sons: %2. MiniLab é uma marca comercial da Arturia; o Quavermint não tem vínculo com a Arturia.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>none loaded</source>
        <extracomment>In the About box's credits, in place of the sound bank's name when no bank is loaded.</extracomment>
        <translation>nenhum carregado</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button of the About box.</extracomment>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>qv::ui::SoundPanel</name>
    <message>
        <source>Sound of the keys</source>
        <extracomment>Group title.</extracomment>
        <translation>Som do teclado</translation>
    </message>
    <message>
        <source>Drums and mix</source>
        <extracomment>Group title.</extracomment>
        <translation>Bateria e mixagem</translation>
    </message>
    <message>
        <source>Previous</source>
        <extracomment>Button: previous sound.</extracomment>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Next</source>
        <extracomment>Button: next sound.</extracomment>
        <translation>Próximo</translation>
    </message>
    <message>
        <source>Next family</source>
        <extracomment>Button: first sound of the next family of sounds.</extracomment>
        <translation>Próxima família</translation>
    </message>
    <message>
        <source>Previous sound (main encoder of the MiniLab turned left)</source>
        <extracomment>Tooltip.</extracomment>
        <translation>Som anterior (encoder principal do MiniLab girado para a esquerda)</translation>
    </message>
    <message>
        <source>Next sound (main encoder of the MiniLab turned right)</source>
        <extracomment>Tooltip.</extracomment>
        <translation>Próximo som (encoder principal do MiniLab girado para a direita)</translation>
    </message>
    <message>
        <source>First sound of the next family (main encoder of the MiniLab pressed)</source>
        <extracomment>Tooltip.</extracomment>
        <translation>Primeiro som da próxima família (encoder principal do MiniLab pressionado)</translation>
    </message>
    <message>
        <source>Sounds</source>
        <extracomment>Accessible name of the list of sounds.</extracomment>
        <translation>Sons</translation>
    </message>
    <message>
        <source>Drum kit of the &amp;pads:</source>
        <extracomment>Label of the drum kit list; keep one &amp; before the mnemonic letter.</extracomment>
        <translation>Kit de bateria dos &amp;pads:</translation>
    </message>
    <message>
        <source>Fader %1 of the MiniLab</source>
        <extracomment>Tooltip of a level slider; %1 = fader number 1-4.</extracomment>
        <translation>Fader %1 do MiniLab</translation>
    </message>
    <message>
        <source>No sound</source>
        <extracomment>Shown instead of a sound name when no sound is selected.</extracomment>
        <translation>Nenhum som</translation>
    </message>
    <message>
        <source>%1 - sound %2 of %3</source>
        <extracomment>%1 = family name, %2 = position of the sound, %3 = number of sounds.</extracomment>
        <translation>%1 - som %2 de %3</translation>
    </message>
    <message>
        <source>Sound: starting...</source>
        <translation>Áudio: iniciando...</translation>
    </message>
    <message>
        <source>No sound bank found. Install one with the package timgm6mb-soundfont, fluid-soundfont-gm or musescore-general-soundfont, or choose a .sf2 file with File &gt; Sound bank...</source>
        <extracomment>Shown on Linux. Package names and .sf2 stay as they are; "File > Sound bank..." names the menu entry as your translation of "&amp;File" and "Sound &amp;bank..." reads, without the &amp;.</extracomment>
        <translation>Nenhum banco de sons encontrado. Instale um com o pacote timgm6mb-soundfont, fluid-soundfont-gm ou musescore-general-soundfont, ou escolha um arquivo .sf2 em Arquivo &gt; Banco de sons...</translation>
    </message>
    <message>
        <source>No sound bank found: choose a .sf2 file with File &gt; Sound bank..., or reinstall Quavermint (or set the QUAVERMINT_SOUNDS variable to a folder of .sf2 files).</source>
        <extracomment>Shown on Windows and macOS. QUAVERMINT_SOUNDS and .sf2 stay as they are; "File > Sound bank..." names the menu entry as your translation of "&amp;File" and "Sound &amp;bank..." reads, without the &amp;.</extracomment>
        <translation>Nenhum banco de sons encontrado: escolha um arquivo .sf2 em Arquivo &gt; Banco de sons... ou reinstale o Quavermint (ou defina a variável QUAVERMINT_SOUNDS com uma pasta de arquivos .sf2).</translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be read: %2</source>
        <extracomment>%1 = path of the sound bank file, %2 = error text (English).</extracomment>
        <translation>Não é possível ler o banco de sons %1: %2</translation>
    </message>
    <message>
        <source>Sound bank: %1</source>
        <extracomment>Line of the sound panel. %1 = name of the loaded sound bank (as the bank gives it, or its file name).</extracomment>
        <translation>Banco de sons: %1</translation>
    </message>
    <message>
        <source>%1 was skipped: it cannot be loaded (%2).</source>
        <extracomment>Line of the sound panel, for a bank file that did not load and was passed over for the next one. %1 = path of the file, %2 = error text (English).</extracomment>
        <translation>%1 foi ignorado: não pode ser carregado (%2).</translation>
    </message>
    <message>
        <source>No sound output found: plug in headphones or speakers. Quavermint tries again every few seconds.</source>
        <translation>Nenhuma saída de áudio encontrada: conecte fones de ouvido ou caixas de som. O Quavermint tenta de novo a cada poucos segundos.</translation>
    </message>
    <message>
        <source>The sound output cannot be used (%1). Close the programs that may hold it; Quavermint tries again every few seconds.</source>
        <extracomment>%1 = error text of the audio system (English).</extracomment>
        <translation>Não é possível usar a saída de áudio (%1). Feche os programas que possam estar usando a saída; o Quavermint tenta de novo a cada poucos segundos.</translation>
    </message>
    <message>
        <source>No sound server answered (%1): start your sound server, or log in to a desktop session. Quavermint tries again every few seconds.</source>
        <extracomment>%1 = the sound servers tried, product names (for example "PipeWire/PulseAudio, JACK").</extracomment>
        <translation>Nenhum servidor de som respondeu (%1): inicie o seu servidor de som ou entre em uma sessão de desktop. O Quavermint tenta de novo a cada poucos segundos.</translation>
    </message>
    <message>
        <source>Sound: %1 (%2), %3 kHz, latency about %4 ms.</source>
        <extracomment>%1 = name of the audio device, %2 = audio system (for example ALSA), %3 = sample rate in kHz, %4 = latency in milliseconds.</extracomment>
        <translation>Áudio: %1 (%2), %3 kHz, latência de cerca de %4 ms.</translation>
    </message>
    <message>
        <source>Pianos</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Pianos</translation>
    </message>
    <message>
        <source>Chromatic percussion</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Percussão cromática</translation>
    </message>
    <message>
        <source>Organs</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Órgãos</translation>
    </message>
    <message>
        <source>Guitars</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Violão/guit.</translation>
    </message>
    <message>
        <source>Basses</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Baixos</translation>
    </message>
    <message>
        <source>Strings</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Cordas</translation>
    </message>
    <message>
        <source>Ensembles</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Ensembles</translation>
    </message>
    <message>
        <source>Brass</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Metais</translation>
    </message>
    <message>
        <source>Reeds</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Palhetas</translation>
    </message>
    <message>
        <source>Pipes and flutes</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Flautas</translation>
    </message>
    <message>
        <source>Synth leads</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Synth leads</translation>
    </message>
    <message>
        <source>Synth pads</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Synth pads</translation>
    </message>
    <message>
        <source>Synth effects</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Efeitos synth</translation>
    </message>
    <message>
        <source>World</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Étnicos</translation>
    </message>
    <message>
        <source>Percussion</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Percussão</translation>
    </message>
    <message>
        <source>Sound effects</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Efeitos sonoros</translation>
    </message>
    <message>
        <source>Kick 2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 35), shown when a pad is hit.</extracomment>
        <translation>Bumbo 2</translation>
    </message>
    <message>
        <source>Kick</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 36), shown when a pad is hit.</extracomment>
        <translation>Bumbo</translation>
    </message>
    <message>
        <source>Side stick</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 37), shown when a pad is hit.</extracomment>
        <translation>Aro</translation>
    </message>
    <message>
        <source>Snare</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 38), shown when a pad is hit.</extracomment>
        <translation>Caixa</translation>
    </message>
    <message>
        <source>Hand clap</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 39), shown when a pad is hit.</extracomment>
        <translation>Palmas</translation>
    </message>
    <message>
        <source>Snare 2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 40), shown when a pad is hit.</extracomment>
        <translation>Caixa 2</translation>
    </message>
    <message>
        <source>Low floor tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 41), shown when a pad is hit.</extracomment>
        <translation>Surdo grave</translation>
    </message>
    <message>
        <source>Closed hi-hat</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 42), shown when a pad is hit.</extracomment>
        <translation>Chimbal fechado</translation>
    </message>
    <message>
        <source>High floor tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 43), shown when a pad is hit.</extracomment>
        <translation>Surdo agudo</translation>
    </message>
    <message>
        <source>Pedal hi-hat</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 44), shown when a pad is hit.</extracomment>
        <translation>Chimbal de pé</translation>
    </message>
    <message>
        <source>Low tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 45), shown when a pad is hit.</extracomment>
        <translation>Tom grave</translation>
    </message>
    <message>
        <source>Open hi-hat</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 46), shown when a pad is hit.</extracomment>
        <translation>Chimbal aberto</translation>
    </message>
    <message>
        <source>Low-mid tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 47), shown when a pad is hit.</extracomment>
        <translation>Tom médio-grave</translation>
    </message>
    <message>
        <source>High-mid tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 48), shown when a pad is hit.</extracomment>
        <translation>Tom médio-agudo</translation>
    </message>
    <message>
        <source>Crash cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 49), shown when a pad is hit.</extracomment>
        <translation>Prato crash</translation>
    </message>
    <message>
        <source>High tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 50), shown when a pad is hit.</extracomment>
        <translation>Tom agudo</translation>
    </message>
    <message>
        <source>Ride cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 51), shown when a pad is hit.</extracomment>
        <translation>Prato ride</translation>
    </message>
    <message>
        <source>Chinese cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 52), shown when a pad is hit.</extracomment>
        <translation>Prato china</translation>
    </message>
    <message>
        <source>Ride bell</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 53), shown when a pad is hit.</extracomment>
        <translation>Cúpula do ride</translation>
    </message>
    <message>
        <source>Tambourine</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 54), shown when a pad is hit.</extracomment>
        <translation>Pandeirola</translation>
    </message>
    <message>
        <source>Splash cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 55), shown when a pad is hit.</extracomment>
        <translation>Prato splash</translation>
    </message>
    <message>
        <source>Cowbell</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 56), shown when a pad is hit.</extracomment>
        <translation>Cowbell</translation>
    </message>
    <message>
        <source>Crash cymbal 2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 57), shown when a pad is hit.</extracomment>
        <translation>Prato crash 2</translation>
    </message>
    <message>
        <source>Volume</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 1: master volume.</extracomment>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Reverb</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 2.</extracomment>
        <translation>Reverb</translation>
    </message>
    <message>
        <source>Chorus</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 3.</extracomment>
        <translation>Chorus</translation>
    </message>
    <message>
        <source>Drums</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 4: volume of the pads' drums.</extracomment>
        <translation>Bateria</translation>
    </message>
    <message>
        <source>Keys volume</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Knob 1: volume of the keys.</extracomment>
        <translation>Vol. teclado</translation>
    </message>
    <message>
        <source>Keys pan</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Knob 2: stereo position (panorama) of the keys.</extracomment>
        <translation>Pan teclado</translation>
    </message>
</context>
<context>
    <name>qv::ui::SurfaceView</name>
    <message>
        <source>MiniLab 3 view</source>
        <extracomment>Accessible name of the drawn controller.</extracomment>
        <translation>Visualização do MiniLab 3</translation>
    </message>
    <message>
        <source>Shows the MiniLab 3 as you play it, and plays too: click its keys, pads and controls, or use the computer keyboard while it has the focus.</source>
        <extracomment>Accessible description of the drawn controller.</extracomment>
        <translation>Mostra o MiniLab 3 enquanto você toca e também toca: clique nas teclas, pads e controles, ou use o teclado do computador quando a vista estiver em foco.</translation>
    </message>
    <message>
        <source>Pitch</source>
        <extracomment>Label under the pitch-bend strip; very little room.</extracomment>
        <translation>Pitch</translation>
    </message>
    <message>
        <source>Mod</source>
        <extracomment>Label under the modulation strip; very little room (abbreviation of modulation).</extracomment>
        <translation>Mod</translation>
    </message>
    <message>
        <source>Sustain</source>
        <extracomment>Sustain pedal indicator; very little room.</extracomment>
        <translation>Sustain</translation>
    </message>
    <message>
        <source>Pads - bank A (1-8)</source>
        <translation>Pads - banco A (1-8)</translation>
    </message>
    <message>
        <source>Pads - bank B (9-16)</source>
        <translation>Pads - banco B (9-16)</translation>
    </message>
    <message>
        <source>Plug in your MiniLab 3</source>
        <extracomment>Large text over the drawing while no controller is connected.</extracomment>
        <translation>Conecte seu MiniLab 3</translation>
    </message>
    <message>
        <source>Octave %1</source>
        <extracomment>Shown for a moment on the drawn controller when the arrow keys move the octave that the computer keyboard plays; %1 = its lowest note, such as C3.</extracomment>
        <translation>Oitava %1</translation>
    </message>
    <message>
        <source>Velocity %1</source>
        <extracomment>Shown for a moment on the drawn controller when the arrow keys change how hard the computer keyboard plays; %1 = 1-127.</extracomment>
        <translation>Velocidade %1</translation>
    </message>
    <message>
        <source>Display</source>
        <extracomment>Accessible description of the drawn controller's display, whose text screen readers read.</extracomment>
        <translation>Visor</translation>
    </message>
    <message>
        <source>Main encoder</source>
        <extracomment>Accessible name of the drawn controller's main encoder.</extracomment>
        <translation>Encoder principal</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <extracomment>Accessible name of a drawn knob; %1 = knob number 1-8.</extracomment>
        <translation>Knob %1</translation>
    </message>
    <message>
        <source>Fader %1</source>
        <extracomment>Accessible name of a drawn fader; %1 = fader number 1-4.</extracomment>
        <translation>Fader %1</translation>
    </message>
    <message>
        <source>Pad %1</source>
        <extracomment>Accessible name of a drawn pad; %1 = pad number 1-16.</extracomment>
        <translation>Pad %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>Accessible name of a drawn control with what it does: %1 = the control ("Knob 1", "Pad 3"), %2 = its job ("Keys volume", "Snare").</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Not in DAW mode: press Shift + Pad 3</source>
        <extracomment>Shown on the drawn controller's display, and read by screen readers, while the controller is in another mode than DAW.</extracomment>
        <translation>Fora do modo DAW: pressione Shift + Pad 3</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>no version has been published yet.</source>
        <extracomment>Fills %1 of "Could not check for updates: %1", hence the lower-case start.</extracomment>
        <translation>nenhuma versão foi publicada ainda.</translation>
    </message>
    <message>
        <source>Updates</source>
        <extracomment>Title of the messages of the release check.</extracomment>
        <translation>Atualizações</translation>
    </message>
    <message>
        <source>Could not check for updates: %1</source>
        <extracomment>%1 = the reason: a network error text or "no version has been published yet."</extracomment>
        <translation>Não foi possível verificar atualizações: %1</translation>
    </message>
    <message>
        <source>The server's answer could not be read: %1</source>
        <extracomment>%1 = technical detail (English).</extracomment>
        <translation>Não foi possível ler a resposta do servidor: %1</translation>
    </message>
    <message>
        <source>Quavermint is up to date (version %1).</source>
        <extracomment>%1 = version for users, for example alpha 0.02.</extracomment>
        <translation>O Quavermint está atualizado (versão %1).</translation>
    </message>
    <message>
        <source>Update available</source>
        <extracomment>Title of the dialog.</extracomment>
        <translation>Atualização disponível</translation>
    </message>
    <message>
        <source>&lt;b&gt;Quavermint %1&lt;/b&gt; is available.&lt;br&gt;You have version %2.</source>
        <extracomment>Rich text: keep the HTML tags. %1 = new version, %2 = installed version (for example alpha 0.02).</extracomment>
        <translation>O &lt;b&gt;Quavermint %1&lt;/b&gt; está disponível.&lt;br&gt;Você tem a versão %2.</translation>
    </message>
    <message>
        <source>What's new:</source>
        <extracomment>Heading of the release notes.</extracomment>
        <translation>Novidades:</translation>
    </message>
    <message>
        <source>Install now? Quavermint will close and start again.</source>
        <extracomment>Question of the dialog when the release has an installer for this system.</extracomment>
        <translation>Instalar agora? O Quavermint será fechado e iniciado novamente.</translation>
    </message>
    <message>
        <source>Open the download page?</source>
        <extracomment>Question of the dialog when the release has no installer for this system.</extracomment>
        <translation>Abrir a página de download?</translation>
    </message>
    <message>
        <source>Skip this version (do not offer it again at start-up)</source>
        <extracomment>Check box.</extracomment>
        <translation>Pular esta versão (não oferecer de novo ao iniciar)</translation>
    </message>
    <message>
        <source>Install</source>
        <extracomment>Button: downloads and starts the installer.</extracomment>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>Open the page</source>
        <extracomment>Button: opens the release page in the browser.</extracomment>
        <translation>Abrir a página</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button, shown while "Skip this version" is checked.</extracomment>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Button, shown while "Skip this version" is not checked.</extracomment>
        <translation>Mais tarde</translation>
    </message>
    <message>
        <source>Update</source>
        <extracomment>Title of the download progress window and its messages.</extracomment>
        <translation>Atualização</translation>
    </message>
    <message>
        <source>Downloading Quavermint %1...</source>
        <extracomment>%1 = version being downloaded.</extracomment>
        <translation>Baixando o Quavermint %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <extracomment>%1 = path of the file, %2 = error text of the file system.</extracomment>
        <translation>Não foi possível gravar %1: %2</translation>
    </message>
    <message>
        <source>Incomplete download (%1). Nothing was changed.</source>
        <extracomment>%1 = network error text, or the sentence "%1 bytes received out of %2".</extracomment>
        <translation>Download incompleto (%1). Nada foi alterado.</translation>
    </message>
    <message>
        <source>%1 bytes received out of %2</source>
        <extracomment>%1 = bytes received, %2 = expected size in bytes.</extracomment>
        <translation>%1 bytes recebidos de %2</translation>
    </message>
    <message>
        <source>The download could not be saved.</source>
        <translation>Não foi possível salvar o download.</translation>
    </message>
    <message>
        <source>Could not rename the downloaded file to %1.</source>
        <extracomment>%1 = path of the file.</extracomment>
        <translation>Não foi possível renomear o arquivo baixado para %1.</translation>
    </message>
    <message>
        <source>Could not start the installer: %1</source>
        <extracomment>%1 = path of the downloaded installer.</extracomment>
        <translation>Não foi possível iniciar o instalador: %1</translation>
    </message>
    <message>
        <source>On Linux, Quavermint is updated by your package manager or from its release page. Open the release page now?</source>
        <extracomment>Question of the dialog in the Linux program, which cannot install updates itself.</extracomment>
        <translation>No Linux, o Quavermint é atualizado pelo seu gerenciador de pacotes ou pela página de versões. Abrir a página de versões agora?</translation>
    </message>
    <message>
        <source>Open the release page</source>
        <extracomment>Button of the Linux program: opens the release page in the browser.</extracomment>
        <translation>Abrir a página de versões</translation>
    </message>
    <message>
        <source>Could not open the release page: %1</source>
        <extracomment>%1 = web address of the release page, so that it can be copied.</extracomment>
        <translation>Não foi possível abrir a página de versões: %1</translation>
    </message>
    <message>
        <source>The release page is open in your browser. Quit Quavermint before you install the new version.</source>
        <extracomment>Linux program, after opening the release page.</extracomment>
        <translation>A página de versões foi aberta no seu navegador. Saia do Quavermint antes de instalar a nova versão.</translation>
    </message>
    <message>
        <source>no answer came from the server in time.</source>
        <extracomment>Fills %1 of "Could not check for updates: %1", hence the lower-case start. The server did not answer, or not completely, within the time allowed.</extracomment>
        <translation>o servidor não respondeu a tempo.</translation>
    </message>
    <message>
        <source>The download stalled: the server stopped sending data. Nothing was changed.</source>
        <extracomment>The download of the installer received no data for a minute and was given up; nothing was installed.</extracomment>
        <translation>O download travou: o servidor parou de enviar dados. Nada foi alterado.</translation>
    </message>
    <message>
        <source>Nothing was downloaded: the folder %1 is not yours alone (%2).</source>
        <extracomment>%1 = path of the download folder, %2 = why, in English (for example "mode 0777, not 0700"). Other users could change what is in the folder, so the installer is not downloaded there.</extracomment>
        <translation>Nada foi baixado: a pasta %1 não é só sua (%2).</translation>
    </message>
    <message>
        <source>Install now? Quavermint will replace %1 with the new version, then close and start again.</source>
        <extracomment>Question of the dialog when the program runs as an AppImage, which the update replaces. %1 = path of the AppImage file.</extracomment>
        <translation>Instalar agora? O Quavermint vai substituir %1 pela nova versão e depois será fechado e iniciado novamente.</translation>
    </message>
    <message>
        <source>The release does not publish a checksum for its download, so Quavermint will not run it. Open the release page now?</source>
        <extracomment>Question of the dialog when the release's download comes without a SHA-256 checksum; the button opens the release page.</extracomment>
        <translation>Esta versão não publica uma soma de verificação do seu download, por isso o Quavermint não vai executá-lo. Abrir a página de versões agora?</translation>
    </message>
    <message>
        <source>This release has no AppImage for this computer's processor (%1). Open the release page now?</source>
        <extracomment>Question of the dialog. %1 = processor type as AppImage files name it (x86_64, aarch64, armhf, i686).</extracomment>
        <translation>Esta versão não tem um AppImage para o processador deste computador (%1). Abrir a página de versões agora?</translation>
    </message>
    <message>
        <source>Quavermint cannot replace its AppImage %1 (%2), so it will not install the update itself. Open the release page now?</source>
        <extracomment>Question of the dialog. %1 = path of the AppImage file; %2 = the reason, in English (for example: its folder can be changed by other users).</extracomment>
        <translation>O Quavermint não pode substituir o seu AppImage %1 (%2), por isso não vai instalar a atualização sozinho. Abrir a página de versões agora?</translation>
    </message>
    <message>
        <source>Quavermint cannot replace %1 (%2). Nothing was downloaded.</source>
        <extracomment>Warning when the AppImage can no longer be replaced safely once the update was accepted. %1 = path of the AppImage file; %2 = the reason, in English.</extracomment>
        <translation>O Quavermint não pode substituir %1 (%2). Nada foi baixado.</translation>
    </message>
    <message>
        <source>Could not replace %1 with the new version (%2). The program was not changed.</source>
        <extracomment>%1 = path of the AppImage file; %2 = the system's error text.</extracomment>
        <translation>Não foi possível substituir %1 pela nova versão (%2). O programa não foi alterado.</translation>
    </message>
    <message>
        <source>Quavermint was updated, but the new version could not be started: %1</source>
        <extracomment>%1 = path of the AppImage file, which now holds the new version.</extracomment>
        <translation>O Quavermint foi atualizado, mas não foi possível iniciar a nova versão: %1</translation>
    </message>
</context>
<context>
    <name>qv::ui::TransportRow</name>
    <message>
        <source>Looper</source>
        <extracomment>Name of the transport row under the drawn controller, for screen readers.</extracomment>
        <translation>Looper</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>Transport button, as the controller's Record button.</extracomment>
        <translation>Gravar</translation>
    </message>
    <message>
        <source>Records a layer; pressed again, plays the take. While it plays, records a layer over it. Held for a second while it plays: takes the last layer away.</source>
        <extracomment>Tooltip of Record.</extracomment>
        <translation>Grava uma camada; pressionado de novo, toca a tomada. Durante a reprodução, grava uma camada por cima. Segurado por um segundo durante a reprodução: remove a última camada.</translation>
    </message>
    <message>
        <source>Play</source>
        <extracomment>Transport button, as the controller's Play button.</extracomment>
        <translation>Reproduzir</translation>
    </message>
    <message>
        <source>Plays the take (and ends a layer being recorded).</source>
        <extracomment>Tooltip of Play.</extracomment>
        <translation>Toca a tomada (e encerra a camada que está sendo gravada).</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Transport button, as the controller's Stop button.</extracomment>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Stops playing or recording. Held for two seconds: clears the take.</source>
        <extracomment>Tooltip of Stop.</extracomment>
        <translation>Para a reprodução ou a gravação. Segurado por dois segundos: apaga a tomada.</translation>
    </message>
    <message>
        <source>Loop</source>
        <extracomment>Toggle button, as the controller's Loop button.</extracomment>
        <translation>Loop</translation>
    </message>
    <message>
        <source>On: the take plays over and over. Off: it plays once.</source>
        <extracomment>Tooltip of Loop.</extracomment>
        <translation>Ligado: a tomada toca repetidamente. Desligado: toca uma vez.</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>Button: takes the last layer away.</extracomment>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>Takes the last layer away.</source>
        <extracomment>Tooltip of Undo.</extracomment>
        <translation>Remove a última camada.</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>Button: brings back the layer taken away last.</extracomment>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>Brings back the last layer taken away.</source>
        <extracomment>Tooltip of Redo.</extracomment>
        <translation>Traz de volta a última camada removida.</translation>
    </message>
    <message>
        <source>Tap</source>
        <extracomment>Short text of the Tap tempo button; its full name is the next text.</extracomment>
        <translation>Tap</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <extracomment>Name of the Tap button for screen readers, as the controller's Tap tempo button.</extracomment>
        <translation>Tap tempo</translation>
    </message>
    <message>
        <source>Tap two to eight times to set the tempo. Held for a second: metronome on or off.</source>
        <extracomment>Tooltip of Tap.</extracomment>
        <translation>Toque de duas a oito vezes para definir o andamento. Segurado por um segundo: liga ou desliga o metrônomo.</translation>
    </message>
    <message>
        <source>Tempo:</source>
        <extracomment>Label of the tempo box.</extracomment>
        <translation>Andamento:</translation>
    </message>
    <message>
        <source>Tempo</source>
        <extracomment>Name of the tempo box for screen readers.</extracomment>
        <translation>Andamento</translation>
    </message>
    <message>
        <source>BPM</source>
        <extracomment>Unit after the tempo: beats a minute.</extracomment>
        <translation>BPM</translation>
    </message>
    <message>
        <source>Beats a minute; with none, a take is as long as it was played.</source>
        <extracomment>Tooltip of the tempo box; its lowest step shows a dash for no tempo.</extracomment>
        <translation>Batidas por minuto; sem andamento, a tomada dura o tempo em que foi tocada.</translation>
    </message>
    <message>
        <source>Metronome</source>
        <extracomment>Check box: the metronome's clicks on or off.</extracomment>
        <translation>Metrônomo</translation>
    </message>
    <message>
        <source>Metronome level</source>
        <extracomment>Slider: the loudness of the metronome's clicks.</extracomment>
        <translation>Volume do metrônomo</translation>
    </message>
    <message>
        <source>Looper state</source>
        <extracomment>Name of the state text for screen readers.</extracomment>
        <translation>Estado do looper</translation>
    </message>
    <message>
        <source>Take</source>
        <extracomment>Name of the take's text (layers and length) for screen readers.</extracomment>
        <translation>Tomada</translation>
    </message>
    <message>
        <source>No take</source>
        <extracomment>Looper state: nothing recorded.</extracomment>
        <translation>Nenhuma tomada</translation>
    </message>
    <message>
        <source>Count-in</source>
        <extracomment>Looper state: a bar of clicks before recording begins.</extracomment>
        <translation>Contagem</translation>
    </message>
    <message>
        <source>Recording</source>
        <extracomment>Looper state: the first layer is being recorded.</extracomment>
        <translation>Gravando</translation>
    </message>
    <message>
        <source>Playing</source>
        <extracomment>Looper state: the take plays.</extracomment>
        <translation>Tocando</translation>
    </message>
    <message>
        <source>Overdubbing</source>
        <extracomment>Looper state: a layer is recorded over the playing take.</extracomment>
        <translation>Sobreposição</translation>
    </message>
    <message>
        <source>Stopped</source>
        <extracomment>Looper state: a take, not playing.</extracomment>
        <translation>Parado</translation>
    </message>
    <message>
        <source>Layers: %1 · %2 bars</source>
        <extracomment>The take: %1 = number of layers, %2 = its length in bars.</extracomment>
        <translation>Camadas: %1 · %2 compassos</translation>
    </message>
    <message>
        <source>Layers: %1 · %2 s</source>
        <extracomment>The take without a tempo: %1 = number of layers, %2 = its length in seconds.</extracomment>
        <translation>Camadas: %1 · %2 s</translation>
    </message>
</context>
</TS>
