<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" sourcelanguage="en">
<context>
    <name>TakeRecovery</name>
    <message>
        <source>Unsaved take</source>
        <extracomment>Title of the question at start-up when a take was left unsaved by a crash or a power cut.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quavermint closed before your last take was saved. Restore it?</source>
        <extracomment>Question at start-up; the take was kept in a recovery file.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <extracomment>Button: brings the unsaved take back into the looper.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <extracomment>Button: deletes the unsaved take for good.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qv::ui::DiagnosticDialog</name>
    <message>
        <source>MIDI diagnostic</source>
        <extracomment>Window title; also the title of the warning when saving fails.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <extracomment>Toggle button: stops adding lines to the log.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops adding messages to the list (the keyboard keeps working).</source>
        <extracomment>Tooltip of Pause.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask the keyboard who it is</source>
        <extracomment>Button: sends the MIDI identity request.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends the MIDI identity request: the answer shows the model and the firmware version.</source>
        <extracomment>Tooltip of the identity button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the audio status every second</source>
        <extracomment>Check box, off by default: adds the audio status line to the log every second.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds the sound output's status to the list once a second. The header always shows the latest one.</source>
        <extracomment>Tooltip of the audio status check box.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy all</source>
        <extracomment>Button: copies the report and the whole log to the clipboard.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the MIDI diagnostic</source>
        <extracomment>Caption of the save-file dialog.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <extracomment>File filter of the save dialog: keep "(*.txt)" as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <extracomment>%1 = path of the file, %2 = error text of the file system.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <extracomment>Time-stamped note in the log; %1 = path of the saved file.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied to the clipboard</source>
        <extracomment>Time-stamped note in the log after Copy all.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <extracomment>The only button of the program's information and warning boxes.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qv::ui::MainWindow</name>
    <message>
        <source>Reconnect</source>
        <extracomment>Button in the window header.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closes the connection to the keyboard and searches for it again.</source>
        <extracomment>Tooltip of the Reconnect button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main encoder: turn to change the sound, press for the next family. Pads: drums. Faders: volume, reverb, chorus, drums. Knobs 1 and 2: volume and pan of the keys. Looper: Record records a layer and, pressed again, plays it; pressed while it plays, it adds a layer (held: undo). Stop held for 2 s clears the take. Tap sets the tempo (held: metronome).</source>
        <extracomment>Playing hint at the bottom of the main window.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <extracomment>Menu title; keep one &amp; before the mnemonic letter.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound &amp;bank...</source>
        <extracomment>Menu entry of the File menu: chooses the sound bank file. Keep one &amp; before the mnemonic letter, other than the one of "&amp;Quit".</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open sound &amp;folder</source>
        <extracomment>Menu entry of the File menu: opens the user's own folder of sound banks in the file manager. Keep one &amp; before the mnemonic letter.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save take as &amp;MIDI file...</source>
        <extracomment>Menu entry of the File menu: saves the looper's take as a Standard MIDI File. Keep one &amp; before the mnemonic letter, other than those of the other File entries.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export take as &amp;audio...</source>
        <extracomment>Menu entry of the File menu: renders the looper's take to a WAV or FLAC file. Keep one &amp; before the mnemonic letter.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save take as MIDI file</source>
        <extracomment>Title of the file dialog, and of the warning when saving fails.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIDI files (*.mid)</source>
        <extracomment>File type in the save dialog. Keep (*.mid) as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export take as audio</source>
        <extracomment>Title of the file dialog, of the progress window and of the warning when the export fails.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WAV audio (*.wav)</source>
        <extracomment>File type in the export dialog. Keep (*.wav) as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FLAC audio (*.flac)</source>
        <extracomment>File type in the export dialog. Keep (*.flac) as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The take cannot be saved as %1: %2</source>
        <extracomment>%1 = path of the MIDI file; %2 = the reason, in English.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting the take to %1...</source>
        <extracomment>Text of the progress window. %1 = path of the audio file.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the export's progress window: stops the export, no file is left.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The take cannot be exported to %1: %2</source>
        <extracomment>%1 = path of the audio file; %2 = the reason, in English.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a sound bank</source>
        <extracomment>Title of the file dialog of "Sound bank...".</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SoundFont banks (%1)</source>
        <extracomment>File type filter of that dialog. %1 = the file patterns (*.sf2 ...), keep it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be loaded: %2</source>
        <extracomment>Message box after choosing a bank file that does not load. %1 = path of the file, %2 = error text (English).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quavermint keeps playing %1.</source>
        <extracomment>Second line of that message box. %1 = name of the sound bank in use.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound bank</source>
        <extracomment>Title of that message box.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keyboard</source>
        <extracomment>Menu title: the MIDI controller keyboard.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <extracomment>Menu entry, same action as the Reconnect button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIDI &amp;diagnostic...</source>
        <extracomment>Menu entry that opens the MIDI diagnostic window.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <extracomment>Menu title: choosing the sound of the keys.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next sound</source>
        <extracomment>Entry of the Sound menu (Ctrl+Right), as the sound panel's Next button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Previous sound</source>
        <extracomment>Entry of the Sound menu (Ctrl+Left), as the sound panel's Previous button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next &amp;family</source>
        <extracomment>Entry of the Sound menu (Ctrl+Down), as the sound panel's Next family button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All &amp;notes off</source>
        <extracomment>Entry of the Keyboard menu (shortcut Escape): silences every sounding note at once.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ends every sounding note at once. Holding the keyboard's Stop button for a second does the same.</source>
        <extracomment>Tooltip of the menu entry "All notes off".</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All notes off</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Every sounding note was just ended.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tempo %1</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The tempo just tapped on the Tap tempo button; %1 = beats a minute, 30-300.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper records the first layer of a take.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count-in</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. A bar of metronome clicks before the looper starts recording.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playing</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper plays the take back.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overdub</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper records a new layer over the take while it plays.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper stopped; the take is kept.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No take</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Play or Stop was pressed, but nothing has been recorded.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer %1</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The layer of the take being recorded; %1 = 1, 2, 3...</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layers: %1</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. How many layers the take has after one was undone; %1 = 0, 1, 2...</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bars</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The take&apos;s length in bars of four beats; %1 = 1, 2, 3...</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 s</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The take&apos;s length in seconds when no tempo was set; %1 = a number such as 12.5.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer undone</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Record was held: the take&apos;s last layer was taken away.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take cleared</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Stop was held: the whole take was thrown away.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop on</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The Loop button: the take repeats.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop off</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The Loop button: the take plays once.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metronome on</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Tap tempo was held: the metronome clicks on the beat.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metronome off</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Tap tempo was held: the metronome is silent.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <extracomment>Menu title.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic (language of the system)</source>
        <extracomment>First entry of the Language menu.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help translate Quavermint...</source>
        <extracomment>Last entry of the Language menu; opens the translation guide in the browser.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <extracomment>Menu title.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for &amp;updates...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for updates at start-up</source>
        <extracomment>Checkable menu entry.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Report a problem...</source>
        <extracomment>Opens the issue tracker in the browser.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Quavermint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looking for your MiniLab 3... Plug it in with its USB cable.</source>
        <extracomment>Connection text while no controller is found.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your %1 is not in DAW mode: press Shift + Pad 3 until its display shows DAW.</source>
        <extracomment>%1 = model name of the controller, for example MiniLab 3. Shift, Pad 3 and DAW are names printed on the controller.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 connected.</source>
        <extracomment>%1 = model name of the controller, for example MiniLab 3.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <extracomment>%1 = firmware version number, for example 1.1.4.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its display and lights cannot be reached (no MIDI output).</source>
        <extracomment>Follows "%1 connected.": the controller has no MIDI output port open.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The keyboard seems to be used by another program: close the other music software (Analog Lab, your DAW...) then click Reconnect.</source>
        <extracomment>"Reconnect" names the button of the window header: use the same wording as its translation.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No MIDI system is available on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALSA sequencer</source>
        <extracomment>The MIDI service of Linux, named in the list of MIDI services that do not answer (%1 of the next text).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No MIDI service answers (%1): log in to a desktop session, or start the JACK server. Quavermint keeps looking for your MiniLab 3.</source>
        <extracomment>Connection text while no MIDI service answers; %1 = the services tried, for example "ALSA sequencer, JACK".</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIDI problem: %1</source>
        <extracomment>%1 = error text of the MIDI library (English).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pad %1, velocity %2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. %1 = pad number 1-16, %2 = velocity 1-127.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pads</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. First line of the pad bank message.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bank B: extra drums</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Pad bank B holds pads 9-16.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bank A: basic kit</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Pad bank A holds pads 1-8.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Knob %1</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. %1 = knob number.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fader %1</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. %1 = fader number.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sounds</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The sound bank holds no sound to choose.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pianos</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Pianos" of the sound panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chrom. perc.</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Chromatic percussion" of the sound panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organs</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Organs" of the sound panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guitars</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Guitars" of the sound panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basses</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Basses" of the sound panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strings</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Strings" of the sound panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ensembles</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Ensembles" of the sound panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brass</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Brass" of the sound panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reeds</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Reeds" of the sound panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pipes/flutes</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Pipes and flutes" of the sound panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synth leads</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Synth leads" of the sound panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synth pads</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Synth pads" of the sound panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synth FX</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Synth effects" of the sound panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>World</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "World" of the sound panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percussion</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Percussion" of the sound panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound FX</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Sound effects" of the sound panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready to play</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound output</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. No sound bank or no audio output.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Quavermint</source>
        <extracomment>Title of the About box.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Free software for the Arturia MiniLab 3: sounds, looper and recording.&lt;/p&gt;&lt;p&gt;Source code, downloads and help: %1&lt;/p&gt;&lt;p&gt;Uses Qt (LGPL), FluidSynth (LGPL), labsupport (BSD-2-Clause) by the Quavermint developers, RtMidi (MIT-like licence) by Gary P. Scavone, miniaudio (public domain) by David Reid and libsndfile (LGPL) by Erik de Castro Lopo. Sound bank: %2. MiniLab is a trademark of Arturia; Quavermint is not affiliated with Arturia.&lt;/p&gt;</source>
        <extracomment>Credits of the About box, rich text: keep the HTML tags. %1 = link to the project's home page, %2 = name of the loaded sound bank. Program, library, licence and people's names stay as they are.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none loaded</source>
        <extracomment>In the About box's credits, in place of the sound bank's name when no bank is loaded.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button of the About box.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qv::ui::SoundPanel</name>
    <message>
        <source>Sound of the keys</source>
        <extracomment>Group title.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drums and mix</source>
        <extracomment>Group title.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <extracomment>Button: previous sound.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <extracomment>Button: next sound.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next family</source>
        <extracomment>Button: first sound of the next family of sounds.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous sound (main encoder of the MiniLab turned left)</source>
        <extracomment>Tooltip.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next sound (main encoder of the MiniLab turned right)</source>
        <extracomment>Tooltip.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First sound of the next family (main encoder of the MiniLab pressed)</source>
        <extracomment>Tooltip.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sounds</source>
        <extracomment>Accessible name of the list of sounds.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drum kit of the &amp;pads:</source>
        <extracomment>Label of the drum kit list; keep one &amp; before the mnemonic letter.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fader %1 of the MiniLab</source>
        <extracomment>Tooltip of a level slider; %1 = fader number 1-4.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound</source>
        <extracomment>Shown instead of a sound name when no sound is selected.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - sound %2 of %3</source>
        <extracomment>%1 = family name, %2 = position of the sound, %3 = number of sounds.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound: starting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound bank found. Install one with the package timgm6mb-soundfont, fluid-soundfont-gm or musescore-general-soundfont, or choose a .sf2 file with File &gt; Sound bank...</source>
        <extracomment>Shown on Linux. Package names and .sf2 stay as they are; "File > Sound bank..." names the menu entry as your translation of "&amp;File" and "Sound &amp;bank..." reads, without the &amp;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound bank found: choose a .sf2 file with File &gt; Sound bank..., or reinstall Quavermint (or set the QUAVERMINT_SOUNDS variable to a folder of .sf2 files).</source>
        <extracomment>Shown on Windows and macOS. QUAVERMINT_SOUNDS and .sf2 stay as they are; "File > Sound bank..." names the menu entry as your translation of "&amp;File" and "Sound &amp;bank..." reads, without the &amp;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be read: %2</source>
        <extracomment>%1 = path of the sound bank file, %2 = error text (English).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound bank: %1</source>
        <extracomment>Line of the sound panel. %1 = name of the loaded sound bank (as the bank gives it, or its file name).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was skipped: it cannot be loaded (%2).</source>
        <extracomment>Line of the sound panel, for a bank file that did not load and was passed over for the next one. %1 = path of the file, %2 = error text (English).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound output found: plug in headphones or speakers. Quavermint tries again every few seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound output cannot be used (%1). Close the programs that may hold it; Quavermint tries again every few seconds.</source>
        <extracomment>%1 = error text of the audio system (English).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound server answered (%1): start your sound server, or log in to a desktop session. Quavermint tries again every few seconds.</source>
        <extracomment>%1 = the sound servers tried, product names (for example "PipeWire/PulseAudio, JACK").</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound: %1 (%2), %3 kHz, latency about %4 ms.</source>
        <extracomment>%1 = name of the audio device, %2 = audio system (for example ALSA), %3 = sample rate in kHz, %4 = latency in milliseconds.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pianos</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chromatic percussion</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organs</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guitars</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basses</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strings</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ensembles</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brass</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reeds</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pipes and flutes</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synth leads</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synth pads</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synth effects</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>World</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percussion</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound effects</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kick 2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 35), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kick</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 36), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side stick</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 37), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snare</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 38), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hand clap</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 39), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snare 2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 40), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low floor tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 41), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closed hi-hat</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 42), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High floor tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 43), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pedal hi-hat</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 44), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 45), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open hi-hat</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 46), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low-mid tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 47), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High-mid tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 48), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crash cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 49), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 50), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ride cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 51), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 52), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ride bell</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 53), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tambourine</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 54), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Splash cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 55), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cowbell</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 56), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crash cymbal 2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 57), shown when a pad is hit.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 1: master volume.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverb</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 2.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chorus</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 3.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drums</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 4: volume of the pads' drums.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keys volume</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Knob 1: volume of the keys.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keys pan</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Knob 2: stereo position (panorama) of the keys.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qv::ui::SurfaceView</name>
    <message>
        <source>MiniLab 3 view</source>
        <extracomment>Accessible name of the drawn controller.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the MiniLab 3 as you play it, and plays too: click its keys, pads and controls, or use the computer keyboard while it has the focus.</source>
        <extracomment>Accessible description of the drawn controller.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch</source>
        <extracomment>Label under the pitch-bend strip; very little room.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mod</source>
        <extracomment>Label under the modulation strip; very little room (abbreviation of modulation).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sustain</source>
        <extracomment>Sustain pedal indicator; very little room.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pads - bank A (1-8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pads - bank B (9-16)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plug in your MiniLab 3</source>
        <extracomment>Large text over the drawing while no controller is connected.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Octave %1</source>
        <extracomment>Shown for a moment on the drawn controller when the arrow keys move the octave that the computer keyboard plays; %1 = its lowest note, such as C3.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity %1</source>
        <extracomment>Shown for a moment on the drawn controller when the arrow keys change how hard the computer keyboard plays; %1 = 1-127.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display</source>
        <extracomment>Accessible description of the drawn controller's display, whose text screen readers read.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main encoder</source>
        <extracomment>Accessible name of the drawn controller's main encoder.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Knob %1</source>
        <extracomment>Accessible name of a drawn knob; %1 = knob number 1-8.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fader %1</source>
        <extracomment>Accessible name of a drawn fader; %1 = fader number 1-4.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pad %1</source>
        <extracomment>Accessible name of a drawn pad; %1 = pad number 1-16.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>Accessible name of a drawn control with what it does: %1 = the control ("Knob 1", "Pad 3"), %2 = its job ("Keys volume", "Snare").</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not in DAW mode: press Shift + Pad 3</source>
        <extracomment>Shown on the drawn controller's display, and read by screen readers, while the controller is in another mode than DAW.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>no version has been published yet.</source>
        <extracomment>Fills %1 of "Could not check for updates: %1", hence the lower-case start.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates</source>
        <extracomment>Title of the messages of the release check.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not check for updates: %1</source>
        <extracomment>%1 = the reason: a network error text or "no version has been published yet."</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server's answer could not be read: %1</source>
        <extracomment>%1 = technical detail (English).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quavermint is up to date (version %1).</source>
        <extracomment>%1 = version for users, for example alpha 0.02.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update available</source>
        <extracomment>Title of the dialog.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Quavermint %1&lt;/b&gt; is available.&lt;br&gt;You have version %2.</source>
        <extracomment>Rich text: keep the HTML tags. %1 = new version, %2 = installed version (for example alpha 0.02).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What's new:</source>
        <extracomment>Heading of the release notes.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install now? Quavermint will close and start again.</source>
        <extracomment>Question of the dialog when the release has an installer for this system.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the download page?</source>
        <extracomment>Question of the dialog when the release has no installer for this system.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip this version (do not offer it again at start-up)</source>
        <extracomment>Check box.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install</source>
        <extracomment>Button: downloads and starts the installer.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the page</source>
        <extracomment>Button: opens the release page in the browser.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button, shown while "Skip this version" is checked.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Button, shown while "Skip this version" is not checked.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <extracomment>Title of the download progress window and its messages.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading Quavermint %1...</source>
        <extracomment>%1 = version being downloaded.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <extracomment>%1 = path of the file, %2 = error text of the file system.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incomplete download (%1). Nothing was changed.</source>
        <extracomment>%1 = network error text, or the sentence "%1 bytes received out of %2".</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes received out of %2</source>
        <extracomment>%1 = bytes received, %2 = expected size in bytes.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not rename the downloaded file to %1.</source>
        <extracomment>%1 = path of the file.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not start the installer: %1</source>
        <extracomment>%1 = path of the downloaded installer.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On Linux, Quavermint is updated by your package manager or from its release page. Open the release page now?</source>
        <extracomment>Question of the dialog in the Linux program, which cannot install updates itself.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the release page</source>
        <extracomment>Button of the Linux program: opens the release page in the browser.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open the release page: %1</source>
        <extracomment>%1 = web address of the release page, so that it can be copied.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The release page is open in your browser. Quit Quavermint before you install the new version.</source>
        <extracomment>Linux program, after opening the release page.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer came from the server in time.</source>
        <extracomment>Fills %1 of "Could not check for updates: %1", hence the lower-case start. The server did not answer, or not completely, within the time allowed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download stalled: the server stopped sending data. Nothing was changed.</source>
        <extracomment>The download of the installer received no data for a minute and was given up; nothing was installed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was downloaded: the folder %1 is not yours alone (%2).</source>
        <extracomment>%1 = path of the download folder, %2 = why, in English (for example "mode 0777, not 0700"). Other users could change what is in the folder, so the installer is not downloaded there.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install now? Quavermint will replace %1 with the new version, then close and start again.</source>
        <extracomment>Question of the dialog when the program runs as an AppImage, which the update replaces. %1 = path of the AppImage file.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The release does not publish a checksum for its download, so Quavermint will not run it. Open the release page now?</source>
        <extracomment>Question of the dialog when the release's download comes without a SHA-256 checksum; the button opens the release page.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This release has no AppImage for this computer's processor (%1). Open the release page now?</source>
        <extracomment>Question of the dialog. %1 = processor type as AppImage files name it (x86_64, aarch64, armhf, i686).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quavermint cannot replace its AppImage %1 (%2), so it will not install the update itself. Open the release page now?</source>
        <extracomment>Question of the dialog. %1 = path of the AppImage file; %2 = the reason, in English (for example: its folder can be changed by other users).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quavermint cannot replace %1 (%2). Nothing was downloaded.</source>
        <extracomment>Warning when the AppImage can no longer be replaced safely once the update was accepted. %1 = path of the AppImage file; %2 = the reason, in English.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not replace %1 with the new version (%2). The program was not changed.</source>
        <extracomment>%1 = path of the AppImage file; %2 = the system's error text.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quavermint was updated, but the new version could not be started: %1</source>
        <extracomment>%1 = path of the AppImage file, which now holds the new version.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qv::ui::TransportRow</name>
    <message>
        <source>Looper</source>
        <extracomment>Name of the transport row under the drawn controller, for screen readers.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>Transport button, as the controller's Record button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records a layer; pressed again, plays the take. While it plays, records a layer over it. Held for a second while it plays: takes the last layer away.</source>
        <extracomment>Tooltip of Record.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <extracomment>Transport button, as the controller's Play button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plays the take (and ends a layer being recorded).</source>
        <extracomment>Tooltip of Play.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Transport button, as the controller's Stop button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops playing or recording. Held for two seconds: clears the take.</source>
        <extracomment>Tooltip of Stop.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop</source>
        <extracomment>Toggle button, as the controller's Loop button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On: the take plays over and over. Off: it plays once.</source>
        <extracomment>Tooltip of Loop.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>Button: takes the last layer away.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takes the last layer away.</source>
        <extracomment>Tooltip of Undo.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>Button: brings back the layer taken away last.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brings back the last layer taken away.</source>
        <extracomment>Tooltip of Redo.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tap</source>
        <extracomment>Short text of the Tap tempo button; its full name is the next text.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <extracomment>Name of the Tap button for screen readers, as the controller's Tap tempo button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tap two to eight times to set the tempo. Held for a second: metronome on or off.</source>
        <extracomment>Tooltip of Tap.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tempo:</source>
        <extracomment>Label of the tempo box.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tempo</source>
        <extracomment>Name of the tempo box for screen readers.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BPM</source>
        <extracomment>Unit after the tempo: beats a minute.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beats a minute; with none, a take is as long as it was played.</source>
        <extracomment>Tooltip of the tempo box; its lowest step shows a dash for no tempo.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metronome</source>
        <extracomment>Check box: the metronome's clicks on or off.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metronome level</source>
        <extracomment>Slider: the loudness of the metronome's clicks.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looper state</source>
        <extracomment>Name of the state text for screen readers.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take</source>
        <extracomment>Name of the take's text (layers and length) for screen readers.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No take</source>
        <extracomment>Looper state: nothing recorded.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count-in</source>
        <extracomment>Looper state: a bar of clicks before recording begins.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording</source>
        <extracomment>Looper state: the first layer is being recorded.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playing</source>
        <extracomment>Looper state: the take plays.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overdubbing</source>
        <extracomment>Looper state: a layer is recorded over the playing take.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped</source>
        <extracomment>Looper state: a take, not playing.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layers: %1 · %2 bars</source>
        <extracomment>The take: %1 = number of layers, %2 = its length in bars.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layers: %1 · %2 s</source>
        <extracomment>The take without a tempo: %1 = number of layers, %2 = its length in seconds.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
