<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>TakeRecovery</name>
    <message>
        <source>Unsaved take</source>
        <extracomment>Title of the question at start-up when a take was left unsaved by a crash or a power cut.</extracomment>
        <translation>Ungespeicherte Aufnahme</translation>
    </message>
    <message>
        <source>Quavermint closed before your last take was saved. Restore it?</source>
        <extracomment>Question at start-up; the take was kept in a recovery file.</extracomment>
        <translation>Quavermint wurde beendet, bevor Ihre letzte Aufnahme gespeichert war. Wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore</source>
        <extracomment>Button: brings the unsaved take back into the looper.</extracomment>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Discard</source>
        <extracomment>Button: deletes the unsaved take for good.</extracomment>
        <translation>Verwerfen</translation>
    </message>
</context>
<context>
    <name>qv::ui::DiagnosticDialog</name>
    <message>
        <source>MIDI diagnostic</source>
        <extracomment>Window title; also the title of the warning when saving fails.</extracomment>
        <translation>MIDI-Diagnose</translation>
    </message>
    <message>
        <source>Pause</source>
        <extracomment>Toggle button: stops adding lines to the log.</extracomment>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stops adding messages to the list (the keyboard keeps working).</source>
        <extracomment>Tooltip of Pause.</extracomment>
        <translation>Fügt der Liste keine neuen Nachrichten mehr hinzu (das Keyboard bleibt spielbar).</translation>
    </message>
    <message>
        <source>Ask the keyboard who it is</source>
        <extracomment>Button: sends the MIDI identity request.</extracomment>
        <translation>Keyboard nach seiner Identität fragen</translation>
    </message>
    <message>
        <source>Sends the MIDI identity request: the answer shows the model and the firmware version.</source>
        <extracomment>Tooltip of the identity button.</extracomment>
        <translation>Sendet die MIDI-Identitätsanfrage: Die Antwort zeigt das Modell und die Firmware-Version.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Show the audio status every second</source>
        <extracomment>Check box, off by default: adds the audio status line to the log every second.</extracomment>
        <translation>Audiostatus jede Sekunde anzeigen</translation>
    </message>
    <message>
        <source>Adds the sound output's status to the list once a second. The header always shows the latest one.</source>
        <extracomment>Tooltip of the audio status check box.</extracomment>
        <translation>Fügt der Liste einmal pro Sekunde den Status der Audioausgabe hinzu. Die Kopfzeile zeigt immer den neuesten.</translation>
    </message>
    <message>
        <source>Copy all</source>
        <extracomment>Button: copies the report and the whole log to the clipboard.</extracomment>
        <translation>Alles kopieren</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Speichern...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Save the MIDI diagnostic</source>
        <extracomment>Caption of the save-file dialog.</extracomment>
        <translation>MIDI-Diagnose speichern</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <extracomment>File filter of the save dialog: keep "(*.txt)" as it is.</extracomment>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <extracomment>%1 = path of the file, %2 = error text of the file system.</extracomment>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <extracomment>Time-stamped note in the log; %1 = path of the saved file.</extracomment>
        <translation>Gespeichert unter %1</translation>
    </message>
    <message>
        <source>Copied to the clipboard</source>
        <extracomment>Time-stamped note in the log after Copy all.</extracomment>
        <translation>In die Zwischenablage kopiert</translation>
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
        <translation>Neu verbinden</translation>
    </message>
    <message>
        <source>Closes the connection to the keyboard and searches for it again.</source>
        <extracomment>Tooltip of the Reconnect button.</extracomment>
        <translation>Trennt die Verbindung zum Keyboard und sucht es erneut.</translation>
    </message>
    <message>
        <source>Main encoder: turn to change the sound, press for the next family. Pads: drums. Faders: volume, reverb, chorus, drums. Knobs 1 and 2: volume and pan of the keys. Looper: Record records a layer and, pressed again, plays it; pressed while it plays, it adds a layer (held: undo). Stop held for 2 s clears the take. Tap sets the tempo (held: metronome).</source>
        <extracomment>Playing hint at the bottom of the main window.</extracomment>
        <translation>Haupt-Encoder: Drehen wechselt den Sound, Drücken springt zur nächsten Familie. Pads: Drums. Fader: Lautstärke, Hall, Chorus, Drums. Regler 1 und 2: Lautstärke und Panorama der Tasten. Looper: Record nimmt eine Ebene auf und spielt sie beim nächsten Drücken ab; während der Wiedergabe gedrückt, kommt eine Ebene hinzu (gehalten: rückgängig). Stop 2 s gehalten löscht den Take. Tap setzt das Tempo (gehalten: Metronom).</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <extracomment>Menu title; keep one &amp; before the mnemonic letter.</extracomment>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Sound &amp;bank...</source>
        <extracomment>Menu entry of the File menu: chooses the sound bank file. Keep one &amp; before the mnemonic letter, other than the one of "&amp;Quit".</extracomment>
        <translation>&amp;Soundbank...</translation>
    </message>
    <message>
        <source>Open sound &amp;folder</source>
        <extracomment>Menu entry of the File menu: opens the user's own folder of sound banks in the file manager. Keep one &amp; before the mnemonic letter.</extracomment>
        <translation>Sound&amp;ordner öffnen</translation>
    </message>
    <message>
        <source>Save take as &amp;MIDI file...</source>
        <extracomment>Menu entry of the File menu: saves the looper's take as a Standard MIDI File. Keep one &amp; before the mnemonic letter, other than those of the other File entries.</extracomment>
        <translation>Take als &amp;MIDI-Datei speichern...</translation>
    </message>
    <message>
        <source>Export take as &amp;audio...</source>
        <extracomment>Menu entry of the File menu: renders the looper's take to a WAV or FLAC file. Keep one &amp; before the mnemonic letter.</extracomment>
        <translation>Take als &amp;Audio exportieren...</translation>
    </message>
    <message>
        <source>Save take as MIDI file</source>
        <extracomment>Title of the file dialog, and of the warning when saving fails.</extracomment>
        <translation>Take als MIDI-Datei speichern</translation>
    </message>
    <message>
        <source>MIDI files (*.mid)</source>
        <extracomment>File type in the save dialog. Keep (*.mid) as it is.</extracomment>
        <translation>MIDI-Dateien (*.mid)</translation>
    </message>
    <message>
        <source>Export take as audio</source>
        <extracomment>Title of the file dialog, of the progress window and of the warning when the export fails.</extracomment>
        <translation>Take als Audio exportieren</translation>
    </message>
    <message>
        <source>WAV audio (*.wav)</source>
        <extracomment>File type in the export dialog. Keep (*.wav) as it is.</extracomment>
        <translation>WAV-Audio (*.wav)</translation>
    </message>
    <message>
        <source>FLAC audio (*.flac)</source>
        <extracomment>File type in the export dialog. Keep (*.flac) as it is.</extracomment>
        <translation>FLAC-Audio (*.flac)</translation>
    </message>
    <message>
        <source>The take cannot be saved as %1: %2</source>
        <extracomment>%1 = path of the MIDI file; %2 = the reason, in English.</extracomment>
        <translation>Der Take kann nicht als %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Exporting the take to %1...</source>
        <extracomment>Text of the progress window. %1 = path of the audio file.</extracomment>
        <translation>Der Take wird nach %1 exportiert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the export's progress window: stops the export, no file is left.</extracomment>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The take cannot be exported to %1: %2</source>
        <extracomment>%1 = path of the audio file; %2 = the reason, in English.</extracomment>
        <translation>Der Take kann nicht nach %1 exportiert werden: %2</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Choose a sound bank</source>
        <extracomment>Title of the file dialog of "Sound bank...".</extracomment>
        <translation>Soundbank auswählen</translation>
    </message>
    <message>
        <source>SoundFont banks (%1)</source>
        <extracomment>File type filter of that dialog. %1 = the file patterns (*.sf2 ...), keep it.</extracomment>
        <translation>SoundFont-Banken (%1)</translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be loaded: %2</source>
        <extracomment>Message box after choosing a bank file that does not load. %1 = path of the file, %2 = error text (English).</extracomment>
        <translation>Die Soundbank %1 kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>Quavermint keeps playing %1.</source>
        <extracomment>Second line of that message box. %1 = name of the sound bank in use.</extracomment>
        <translation>Quavermint spielt weiter mit %1.</translation>
    </message>
    <message>
        <source>Sound bank</source>
        <extracomment>Title of that message box.</extracomment>
        <translation>Soundbank</translation>
    </message>
    <message>
        <source>&amp;Keyboard</source>
        <extracomment>Menu title: the MIDI controller keyboard.</extracomment>
        <translation>&amp;Keyboard</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <extracomment>Menu entry, same action as the Reconnect button.</extracomment>
        <translation>&amp;Neu verbinden</translation>
    </message>
    <message>
        <source>MIDI &amp;diagnostic...</source>
        <extracomment>Menu entry that opens the MIDI diagnostic window.</extracomment>
        <translation>MIDI-&amp;Diagnose...</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <extracomment>Menu title: choosing the sound of the keys.</extracomment>
        <translation>S&amp;ound</translation>
    </message>
    <message>
        <source>&amp;Next sound</source>
        <extracomment>Entry of the Sound menu (Ctrl+Right), as the sound panel's Next button.</extracomment>
        <translation>&amp;Nächster Sound</translation>
    </message>
    <message>
        <source>&amp;Previous sound</source>
        <extracomment>Entry of the Sound menu (Ctrl+Left), as the sound panel's Previous button.</extracomment>
        <translation>&amp;Vorheriger Sound</translation>
    </message>
    <message>
        <source>Next &amp;family</source>
        <extracomment>Entry of the Sound menu (Ctrl+Down), as the sound panel's Next family button.</extracomment>
        <translation>Nächste &amp;Familie</translation>
    </message>
    <message>
        <source>All &amp;notes off</source>
        <extracomment>Entry of the Keyboard menu (shortcut Escape): silences every sounding note at once.</extracomment>
        <translation>Alle Noten &amp;aus</translation>
    </message>
    <message>
        <source>Ends every sounding note at once. Holding the keyboard's Stop button for a second does the same.</source>
        <extracomment>Tooltip of the menu entry "All notes off".</extracomment>
        <translation>Beendet sofort alle klingenden Noten. Die Stop-Taste des Keyboards eine Sekunde lang halten bewirkt dasselbe.</translation>
    </message>
    <message>
        <source>All notes off</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Every sounding note was just ended.</extracomment>
        <translation>Alle Noten aus</translation>
    </message>
    <message>
        <source>Tempo %1</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The tempo just tapped on the Tap tempo button; %1 = beats a minute, 30-300.</extracomment>
        <translation>Tempo %1</translation>
    </message>
    <message>
        <source>Recording</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper records the first layer of a take.</extracomment>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Count-in</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. A bar of metronome clicks before the looper starts recording.</extracomment>
        <translation>Einzähler</translation>
    </message>
    <message>
        <source>Playing</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper plays the take back.</extracomment>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Overdub</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper records a new layer over the take while it plays.</extracomment>
        <translation>Overdub</translation>
    </message>
    <message>
        <source>Stopped</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The looper stopped; the take is kept.</extracomment>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>No take</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Play or Stop was pressed, but nothing has been recorded.</extracomment>
        <translation>Kein Take</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The layer of the take being recorded; %1 = 1, 2, 3...</extracomment>
        <translation>Ebene %1</translation>
    </message>
    <message>
        <source>Layers: %1</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. How many layers the take has after one was undone; %1 = 0, 1, 2...</extracomment>
        <translation>Ebenen: %1</translation>
    </message>
    <message>
        <source>%1 bars</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The take&apos;s length in bars of four beats; %1 = 1, 2, 3...</extracomment>
        <translation>%1 Takte</translation>
    </message>
    <message>
        <source>%1 s</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The take&apos;s length in seconds when no tempo was set; %1 = a number such as 12.5.</extracomment>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Layer undone</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Record was held: the take&apos;s last layer was taken away.</extracomment>
        <translation>Ebene entfernt</translation>
    </message>
    <message>
        <source>Take cleared</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Stop was held: the whole take was thrown away.</extracomment>
        <translation>Take gelöscht</translation>
    </message>
    <message>
        <source>Loop on</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The Loop button: the take repeats.</extracomment>
        <translation>Schleife an</translation>
    </message>
    <message>
        <source>Loop off</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The Loop button: the take plays once.</extracomment>
        <translation>Schleife aus</translation>
    </message>
    <message>
        <source>Metronome on</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Tap tempo was held: the metronome clicks on the beat.</extracomment>
        <translation>Metronom an</translation>
    </message>
    <message>
        <source>Metronome off</source>
        <extracomment>Shown on the controller&apos;s display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Tap tempo was held: the metronome is silent.</extracomment>
        <translation>Metronom aus</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <extracomment>Menu title.</extracomment>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>Automatic (language of the system)</source>
        <extracomment>First entry of the Language menu.</extracomment>
        <translation>Automatisch (Systemsprache)</translation>
    </message>
    <message>
        <source>Help translate Quavermint...</source>
        <extracomment>Last entry of the Language menu; opens the translation guide in the browser.</extracomment>
        <translation>Beim Übersetzen von Quavermint helfen...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <extracomment>Menu title.</extracomment>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Check for &amp;updates...</source>
        <translation>Nach &amp;Updates suchen...</translation>
    </message>
    <message>
        <source>Check for updates at start-up</source>
        <extracomment>Checkable menu entry.</extracomment>
        <translation>Beim Start nach Updates suchen</translation>
    </message>
    <message>
        <source>&amp;Report a problem...</source>
        <extracomment>Opens the issue tracker in the browser.</extracomment>
        <translation>&amp;Problem melden...</translation>
    </message>
    <message>
        <source>&amp;About Quavermint</source>
        <translation>Ü&amp;ber Quavermint</translation>
    </message>
    <message>
        <source>Looking for your MiniLab 3... Plug it in with its USB cable.</source>
        <extracomment>Connection text while no controller is found.</extracomment>
        <translation>Suche nach Ihrem MiniLab 3... Schließen Sie es mit seinem USB-Kabel an.</translation>
    </message>
    <message>
        <source>Your %1 is not in DAW mode: press Shift + Pad 3 until its display shows DAW.</source>
        <extracomment>%1 = model name of the controller, for example MiniLab 3. Shift, Pad 3 and DAW are names printed on the controller.</extracomment>
        <translation>Ihr %1 ist nicht im DAW-Modus: Drücken Sie Shift + Pad 3, bis sein Display DAW anzeigt.</translation>
    </message>
    <message>
        <source>%1 connected.</source>
        <extracomment>%1 = model name of the controller, for example MiniLab 3.</extracomment>
        <translation>%1 verbunden.</translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <extracomment>%1 = firmware version number, for example 1.1.4.</extracomment>
        <translation>Firmware %1.</translation>
    </message>
    <message>
        <source>Its display and lights cannot be reached (no MIDI output).</source>
        <extracomment>Follows "%1 connected.": the controller has no MIDI output port open.</extracomment>
        <translation>Display und LEDs sind nicht erreichbar (kein MIDI-Ausgang).</translation>
    </message>
    <message>
        <source>The keyboard seems to be used by another program: close the other music software (Analog Lab, your DAW...) then click Reconnect.</source>
        <extracomment>"Reconnect" names the button of the window header: use the same wording as its translation.</extracomment>
        <translation>Das Keyboard wird anscheinend von einem anderen Programm verwendet: Schließen Sie die andere Musiksoftware (Analog Lab, Ihre DAW...) und klicken Sie dann auf „Neu verbinden“.</translation>
    </message>
    <message>
        <source>No MIDI system is available on this computer.</source>
        <translation>Auf diesem Computer ist kein MIDI-System verfügbar.</translation>
    </message>
    <message>
        <source>ALSA sequencer</source>
        <extracomment>The MIDI service of Linux, named in the list of MIDI services that do not answer (%1 of the next text).</extracomment>
        <translation>ALSA-Sequencer</translation>
    </message>
    <message>
        <source>No MIDI service answers (%1): log in to a desktop session, or start the JACK server. Quavermint keeps looking for your MiniLab 3.</source>
        <extracomment>Connection text while no MIDI service answers; %1 = the services tried, for example "ALSA sequencer, JACK".</extracomment>
        <translation>Kein MIDI-Dienst antwortet (%1): Melden Sie sich an einer Desktop-Sitzung an oder starten Sie den JACK-Server. Quavermint sucht weiter nach Ihrem MiniLab 3.</translation>
    </message>
    <message>
        <source>MIDI problem: %1</source>
        <extracomment>%1 = error text of the MIDI library (English).</extracomment>
        <translation>MIDI-Problem: %1</translation>
    </message>
    <message>
        <source>Pad %1, velocity %2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. %1 = pad number 1-16, %2 = velocity 1-127.</extracomment>
        <translation>Pad %1, Anschlag %2</translation>
    </message>
    <message>
        <source>Pads</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. First line of the pad bank message.</extracomment>
        <translation>Pads</translation>
    </message>
    <message>
        <source>Bank B: extra drums</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Pad bank B holds pads 9-16.</extracomment>
        <translation>Bank B: Extra-Drums</translation>
    </message>
    <message>
        <source>Bank A: basic kit</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Pad bank A holds pads 1-8.</extracomment>
        <translation>Bank A: Basis-Kit</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. %1 = knob number.</extracomment>
        <translation>Regler %1</translation>
    </message>
    <message>
        <source>Fader %1</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. %1 = fader number.</extracomment>
        <translation>Fader %1</translation>
    </message>
    <message>
        <source>No sounds</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. The sound bank holds no sound to choose.</extracomment>
        <translation>Keine Sounds</translation>
    </message>
    <message>
        <source>Play</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Loop</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the transport button.</extracomment>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text; the window shows the translation. Name of the button.</extracomment>
        <translation>Tap-Tempo</translation>
    </message>
    <message>
        <source>Pianos</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Pianos" of the sound panel.</extracomment>
        <translation>Pianos</translation>
    </message>
    <message>
        <source>Chrom. perc.</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Chromatic percussion" of the sound panel.</extracomment>
        <translation>Chrom. Perk.</translation>
    </message>
    <message>
        <source>Organs</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Organs" of the sound panel.</extracomment>
        <translation>Orgeln</translation>
    </message>
    <message>
        <source>Guitars</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Guitars" of the sound panel.</extracomment>
        <translation>Gitarren</translation>
    </message>
    <message>
        <source>Basses</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Basses" of the sound panel.</extracomment>
        <translation>Bässe</translation>
    </message>
    <message>
        <source>Strings</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Strings" of the sound panel.</extracomment>
        <translation>Streicher</translation>
    </message>
    <message>
        <source>Ensembles</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Ensembles" of the sound panel.</extracomment>
        <translation>Ensembles</translation>
    </message>
    <message>
        <source>Brass</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Brass" of the sound panel.</extracomment>
        <translation>Blechbläser</translation>
    </message>
    <message>
        <source>Reeds</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Reeds" of the sound panel.</extracomment>
        <translation>Holzbläser</translation>
    </message>
    <message>
        <source>Pipes/flutes</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Pipes and flutes" of the sound panel.</extracomment>
        <translation>Flöten</translation>
    </message>
    <message>
        <source>Synth leads</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Synth leads" of the sound panel.</extracomment>
        <translation>Synth-Leads</translation>
    </message>
    <message>
        <source>Synth pads</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Synth pads" of the sound panel.</extracomment>
        <translation>Synth-Pads</translation>
    </message>
    <message>
        <source>Synth FX</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Synth effects" of the sound panel.</extracomment>
        <translation>Synth-FX</translation>
    </message>
    <message>
        <source>World</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "World" of the sound panel.</extracomment>
        <translation>Ethno</translation>
    </message>
    <message>
        <source>Percussion</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Percussion" of the sound panel.</extracomment>
        <translation>Perkussion</translation>
    </message>
    <message>
        <source>Sound FX</source>
        <extracomment>Shown on the controller's display (printable ASCII), followed by the sound's number (up to three digits): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Short form of the General MIDI family "Sound effects" of the sound panel.</extracomment>
        <translation>Soundeffekte</translation>
    </message>
    <message>
        <source>Ready to play</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text.</extracomment>
        <translation>Spielbereit</translation>
    </message>
    <message>
        <source>No sound output</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. No sound bank or no audio output.</extracomment>
        <translation>Kein Audio</translation>
    </message>
    <message>
        <source>About Quavermint</source>
        <extracomment>Title of the About box.</extracomment>
        <translation>Über Quavermint</translation>
    </message>
    <message>
        <source>&lt;p&gt;Free software for the Arturia MiniLab 3: sounds, looper and recording.&lt;/p&gt;&lt;p&gt;Source code, downloads and help: %1&lt;/p&gt;&lt;p&gt;Uses Qt (LGPL), FluidSynth (LGPL), labsupport (BSD-2-Clause) by the Quavermint developers, RtMidi (MIT-like licence) by Gary P. Scavone, miniaudio (public domain) by David Reid and libsndfile (LGPL) by Erik de Castro Lopo. Sound bank: %2. MiniLab is a trademark of Arturia; Quavermint is not affiliated with Arturia.&lt;/p&gt;</source>
        <extracomment>Credits of the About box, rich text: keep the HTML tags. %1 = link to the project's home page, %2 = name of the loaded sound bank. Program, library, licence and people's names stay as they are.</extracomment>
        <translation>&lt;p&gt;Freie Software für das Arturia MiniLab 3: Sounds, Looper und Aufnahme.&lt;/p&gt;&lt;p&gt;Quellcode, Downloads und Hilfe: %1&lt;/p&gt;&lt;p&gt;Verwendet Qt (LGPL), FluidSynth (LGPL), labsupport (BSD-2-Clause) von den Quavermint-Entwicklern, RtMidi (MIT-ähnliche Lizenz) von Gary P. Scavone, miniaudio (gemeinfrei) von David Reid und libsndfile (LGPL) von Erik de Castro Lopo. Soundbank: %2. MiniLab ist eine Marke von Arturia; Quavermint steht in keiner Verbindung zu Arturia.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>none loaded</source>
        <extracomment>In the About box's credits, in place of the sound bank's name when no bank is loaded.</extracomment>
        <translation>keine geladen</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button of the About box.</extracomment>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>qv::ui::SoundPanel</name>
    <message>
        <source>Sound of the keys</source>
        <extracomment>Group title.</extracomment>
        <translation>Sound der Tasten</translation>
    </message>
    <message>
        <source>Drums and mix</source>
        <extracomment>Group title.</extracomment>
        <translation>Drums und Mix</translation>
    </message>
    <message>
        <source>Previous</source>
        <extracomment>Button: previous sound.</extracomment>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <extracomment>Button: next sound.</extracomment>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Next family</source>
        <extracomment>Button: first sound of the next family of sounds.</extracomment>
        <translation>Nächste Familie</translation>
    </message>
    <message>
        <source>Previous sound (main encoder of the MiniLab turned left)</source>
        <extracomment>Tooltip.</extracomment>
        <translation>Vorheriger Sound (Haupt-Encoder des MiniLab nach links gedreht)</translation>
    </message>
    <message>
        <source>Next sound (main encoder of the MiniLab turned right)</source>
        <extracomment>Tooltip.</extracomment>
        <translation>Nächster Sound (Haupt-Encoder des MiniLab nach rechts gedreht)</translation>
    </message>
    <message>
        <source>First sound of the next family (main encoder of the MiniLab pressed)</source>
        <extracomment>Tooltip.</extracomment>
        <translation>Erster Sound der nächsten Familie (Haupt-Encoder des MiniLab gedrückt)</translation>
    </message>
    <message>
        <source>Sounds</source>
        <extracomment>Accessible name of the list of sounds.</extracomment>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>Drum kit of the &amp;pads:</source>
        <extracomment>Label of the drum kit list; keep one &amp; before the mnemonic letter.</extracomment>
        <translation>Drumkit der &amp;Pads:</translation>
    </message>
    <message>
        <source>Fader %1 of the MiniLab</source>
        <extracomment>Tooltip of a level slider; %1 = fader number 1-4.</extracomment>
        <translation>Fader %1 des MiniLab</translation>
    </message>
    <message>
        <source>No sound</source>
        <extracomment>Shown instead of a sound name when no sound is selected.</extracomment>
        <translation>Kein Sound</translation>
    </message>
    <message>
        <source>%1 - sound %2 of %3</source>
        <extracomment>%1 = family name, %2 = position of the sound, %3 = number of sounds.</extracomment>
        <translation>%1 - Sound %2 von %3</translation>
    </message>
    <message>
        <source>Sound: starting...</source>
        <translation>Audio: wird gestartet...</translation>
    </message>
    <message>
        <source>No sound bank found. Install one with the package timgm6mb-soundfont, fluid-soundfont-gm or musescore-general-soundfont, or choose a .sf2 file with File &gt; Sound bank...</source>
        <extracomment>Shown on Linux. Package names and .sf2 stay as they are; "File > Sound bank..." names the menu entry as your translation of "&amp;File" and "Sound &amp;bank..." reads, without the &amp;.</extracomment>
        <translation>Keine Soundbank gefunden. Installieren Sie eine mit dem Paket timgm6mb-soundfont, fluid-soundfont-gm oder musescore-general-soundfont, oder wählen Sie unter Datei &gt; Soundbank... eine .sf2-Datei aus.</translation>
    </message>
    <message>
        <source>No sound bank found: choose a .sf2 file with File &gt; Sound bank..., or reinstall Quavermint (or set the QUAVERMINT_SOUNDS variable to a folder of .sf2 files).</source>
        <extracomment>Shown on Windows and macOS. QUAVERMINT_SOUNDS and .sf2 stay as they are; "File > Sound bank..." names the menu entry as your translation of "&amp;File" and "Sound &amp;bank..." reads, without the &amp;.</extracomment>
        <translation>Keine Soundbank gefunden: Wählen Sie unter Datei &gt; Soundbank... eine .sf2-Datei aus oder installieren Sie Quavermint neu (oder setzen Sie die Variable QUAVERMINT_SOUNDS auf einen Ordner mit .sf2-Dateien).</translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be read: %2</source>
        <extracomment>%1 = path of the sound bank file, %2 = error text (English).</extracomment>
        <translation>Die Soundbank %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Sound bank: %1</source>
        <extracomment>Line of the sound panel. %1 = name of the loaded sound bank (as the bank gives it, or its file name).</extracomment>
        <translation>Soundbank: %1</translation>
    </message>
    <message>
        <source>%1 was skipped: it cannot be loaded (%2).</source>
        <extracomment>Line of the sound panel, for a bank file that did not load and was passed over for the next one. %1 = path of the file, %2 = error text (English).</extracomment>
        <translation>%1 wurde übersprungen: Die Datei kann nicht geladen werden (%2).</translation>
    </message>
    <message>
        <source>No sound output found: plug in headphones or speakers. Quavermint tries again every few seconds.</source>
        <translation>Keine Audioausgabe gefunden: Schließen Sie Kopfhörer oder Lautsprecher an. Quavermint versucht es alle paar Sekunden erneut.</translation>
    </message>
    <message>
        <source>The sound output cannot be used (%1). Close the programs that may hold it; Quavermint tries again every few seconds.</source>
        <extracomment>%1 = error text of the audio system (English).</extracomment>
        <translation>Die Audioausgabe kann nicht verwendet werden (%1). Schließen Sie Programme, die sie belegen könnten; Quavermint versucht es alle paar Sekunden erneut.</translation>
    </message>
    <message>
        <source>No sound server answered (%1): start your sound server, or log in to a desktop session. Quavermint tries again every few seconds.</source>
        <extracomment>%1 = the sound servers tried, product names (for example "PipeWire/PulseAudio, JACK").</extracomment>
        <translation>Kein Soundserver hat geantwortet (%1): Starten Sie Ihren Soundserver oder melden Sie sich an einer Desktop-Sitzung an. Quavermint versucht es alle paar Sekunden erneut.</translation>
    </message>
    <message>
        <source>Sound: %1 (%2), %3 kHz, latency about %4 ms.</source>
        <extracomment>%1 = name of the audio device, %2 = audio system (for example ALSA), %3 = sample rate in kHz, %4 = latency in milliseconds.</extracomment>
        <translation>Audio: %1 (%2), %3 kHz, Latenz ca. %4 ms.</translation>
    </message>
    <message>
        <source>Pianos</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Pianos</translation>
    </message>
    <message>
        <source>Chromatic percussion</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Chromatische Perkussion</translation>
    </message>
    <message>
        <source>Organs</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Orgeln</translation>
    </message>
    <message>
        <source>Guitars</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Gitarren</translation>
    </message>
    <message>
        <source>Basses</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Bässe</translation>
    </message>
    <message>
        <source>Strings</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Streicher</translation>
    </message>
    <message>
        <source>Ensembles</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Ensembles</translation>
    </message>
    <message>
        <source>Brass</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Blechbläser</translation>
    </message>
    <message>
        <source>Reeds</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Holzbläser</translation>
    </message>
    <message>
        <source>Pipes and flutes</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Flöten</translation>
    </message>
    <message>
        <source>Synth leads</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Synth-Leads</translation>
    </message>
    <message>
        <source>Synth pads</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Synth-Pads</translation>
    </message>
    <message>
        <source>Synth effects</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Synth-Effekte</translation>
    </message>
    <message>
        <source>World</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Ethno</translation>
    </message>
    <message>
        <source>Percussion</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Perkussion</translation>
    </message>
    <message>
        <source>Sound effects</source>
        <extracomment>Shown in the sound panel, the playing hint and the menus. General MIDI family of sounds; the controller's display has its own short form of it.</extracomment>
        <translation>Soundeffekte</translation>
    </message>
    <message>
        <source>Kick 2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 35), shown when a pad is hit.</extracomment>
        <translation>Bassdrum 2</translation>
    </message>
    <message>
        <source>Kick</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 36), shown when a pad is hit.</extracomment>
        <translation>Bassdrum</translation>
    </message>
    <message>
        <source>Side stick</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 37), shown when a pad is hit.</extracomment>
        <translation>Sidestick</translation>
    </message>
    <message>
        <source>Snare</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 38), shown when a pad is hit.</extracomment>
        <translation>Snare</translation>
    </message>
    <message>
        <source>Hand clap</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 39), shown when a pad is hit.</extracomment>
        <translation>Klatschen</translation>
    </message>
    <message>
        <source>Snare 2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 40), shown when a pad is hit.</extracomment>
        <translation>Snare 2</translation>
    </message>
    <message>
        <source>Low floor tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 41), shown when a pad is hit.</extracomment>
        <translation>Standtom tief</translation>
    </message>
    <message>
        <source>Closed hi-hat</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 42), shown when a pad is hit.</extracomment>
        <translation>Hi-Hat zu</translation>
    </message>
    <message>
        <source>High floor tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 43), shown when a pad is hit.</extracomment>
        <translation>Standtom hoch</translation>
    </message>
    <message>
        <source>Pedal hi-hat</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 44), shown when a pad is hit.</extracomment>
        <translation>Hi-Hat getreten</translation>
    </message>
    <message>
        <source>Low tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 45), shown when a pad is hit.</extracomment>
        <translation>Tom tief</translation>
    </message>
    <message>
        <source>Open hi-hat</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 46), shown when a pad is hit.</extracomment>
        <translation>Hi-Hat auf</translation>
    </message>
    <message>
        <source>Low-mid tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 47), shown when a pad is hit.</extracomment>
        <translation>Tom mitteltief</translation>
    </message>
    <message>
        <source>High-mid tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 48), shown when a pad is hit.</extracomment>
        <translation>Tom mittelhoch</translation>
    </message>
    <message>
        <source>Crash cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 49), shown when a pad is hit.</extracomment>
        <translation>Crash-Becken</translation>
    </message>
    <message>
        <source>High tom</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 50), shown when a pad is hit.</extracomment>
        <translation>Tom hoch</translation>
    </message>
    <message>
        <source>Ride cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 51), shown when a pad is hit.</extracomment>
        <translation>Ride-Becken</translation>
    </message>
    <message>
        <source>Chinese cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 52), shown when a pad is hit.</extracomment>
        <translation>China-Becken</translation>
    </message>
    <message>
        <source>Ride bell</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 53), shown when a pad is hit.</extracomment>
        <translation>Ride-Kuppe</translation>
    </message>
    <message>
        <source>Tambourine</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 54), shown when a pad is hit.</extracomment>
        <translation>Tamburin</translation>
    </message>
    <message>
        <source>Splash cymbal</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 55), shown when a pad is hit.</extracomment>
        <translation>Splash-Becken</translation>
    </message>
    <message>
        <source>Cowbell</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 56), shown when a pad is hit.</extracomment>
        <translation>Kuhglocke</translation>
    </message>
    <message>
        <source>Crash cymbal 2</source>
        <extracomment>Shown on the controller's display (printable ASCII, 16 characters on some models): keep it short. A translation the display cannot show is replaced there by the English text. Name of a General MIDI drum sound (note 57), shown when a pad is hit.</extracomment>
        <translation>Crash-Becken 2</translation>
    </message>
    <message>
        <source>Volume</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 1: master volume.</extracomment>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Reverb</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 2.</extracomment>
        <translation>Hall</translation>
    </message>
    <message>
        <source>Chorus</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 3.</extracomment>
        <translation>Chorus</translation>
    </message>
    <message>
        <source>Drums</source>
        <extracomment>Shown in the sound panel and on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Fader 4: volume of the pads' drums.</extracomment>
        <translation>Drums</translation>
    </message>
    <message>
        <source>Keys volume</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Knob 1: volume of the keys.</extracomment>
        <translation>Tasten-Vol.</translation>
    </message>
    <message>
        <source>Keys pan</source>
        <extracomment>Shown on the controller's display (printable ASCII; the value pop-up of some models holds 12 characters a line): keep it to 12 characters. A translation the display cannot show is replaced there by the English text. Mix level. Knob 2: stereo position (panorama) of the keys.</extracomment>
        <translation>Tasten-Pan</translation>
    </message>
</context>
<context>
    <name>qv::ui::SurfaceView</name>
    <message>
        <source>MiniLab 3 view</source>
        <extracomment>Accessible name of the drawn controller.</extracomment>
        <translation>Ansicht des MiniLab 3</translation>
    </message>
    <message>
        <source>Shows the MiniLab 3 as you play it, and plays too: click its keys, pads and controls, or use the computer keyboard while it has the focus.</source>
        <extracomment>Accessible description of the drawn controller.</extracomment>
        <translation>Zeigt das MiniLab 3 beim Spielen und spielt selbst: Tasten, Pads und Regler anklicken oder die Computertastatur benutzen, solange die Ansicht den Fokus hat.</translation>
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
        <translation>Pads - Bank A (1-8)</translation>
    </message>
    <message>
        <source>Pads - bank B (9-16)</source>
        <translation>Pads - Bank B (9-16)</translation>
    </message>
    <message>
        <source>Plug in your MiniLab 3</source>
        <extracomment>Large text over the drawing while no controller is connected.</extracomment>
        <translation>Schließen Sie Ihr MiniLab 3 an</translation>
    </message>
    <message>
        <source>Octave %1</source>
        <extracomment>Shown for a moment on the drawn controller when the arrow keys move the octave that the computer keyboard plays; %1 = its lowest note, such as C3.</extracomment>
        <translation>Oktave %1</translation>
    </message>
    <message>
        <source>Velocity %1</source>
        <extracomment>Shown for a moment on the drawn controller when the arrow keys change how hard the computer keyboard plays; %1 = 1-127.</extracomment>
        <translation>Anschlag %1</translation>
    </message>
    <message>
        <source>Display</source>
        <extracomment>Accessible description of the drawn controller's display, whose text screen readers read.</extracomment>
        <translation>Display</translation>
    </message>
    <message>
        <source>Main encoder</source>
        <extracomment>Accessible name of the drawn controller's main encoder.</extracomment>
        <translation>Haupt-Encoder</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <extracomment>Accessible name of a drawn knob; %1 = knob number 1-8.</extracomment>
        <translation>Regler %1</translation>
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
        <translation>Nicht im DAW-Modus: Shift + Pad 3 drücken</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>no version has been published yet.</source>
        <extracomment>Fills %1 of "Could not check for updates: %1", hence the lower-case start.</extracomment>
        <translation>noch keine Version veröffentlicht.</translation>
    </message>
    <message>
        <source>Updates</source>
        <extracomment>Title of the messages of the release check.</extracomment>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Could not check for updates: %1</source>
        <extracomment>%1 = the reason: a network error text or "no version has been published yet."</extracomment>
        <translation>Suche nach Updates nicht möglich: %1</translation>
    </message>
    <message>
        <source>The server's answer could not be read: %1</source>
        <extracomment>%1 = technical detail (English).</extracomment>
        <translation>Die Antwort des Servers konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Quavermint is up to date (version %1).</source>
        <extracomment>%1 = version for users, for example alpha 0.02.</extracomment>
        <translation>Quavermint ist auf dem neuesten Stand (Version %1).</translation>
    </message>
    <message>
        <source>Update available</source>
        <extracomment>Title of the dialog.</extracomment>
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <source>&lt;b&gt;Quavermint %1&lt;/b&gt; is available.&lt;br&gt;You have version %2.</source>
        <extracomment>Rich text: keep the HTML tags. %1 = new version, %2 = installed version (for example alpha 0.02).</extracomment>
        <translation>&lt;b&gt;Quavermint %1&lt;/b&gt; ist verfügbar.&lt;br&gt;Installiert ist Version %2.</translation>
    </message>
    <message>
        <source>What's new:</source>
        <extracomment>Heading of the release notes.</extracomment>
        <translation>Neuerungen:</translation>
    </message>
    <message>
        <source>Install now? Quavermint will close and start again.</source>
        <extracomment>Question of the dialog when the release has an installer for this system.</extracomment>
        <translation>Jetzt installieren? Quavermint wird beendet und neu gestartet.</translation>
    </message>
    <message>
        <source>Open the download page?</source>
        <extracomment>Question of the dialog when the release has no installer for this system.</extracomment>
        <translation>Download-Seite öffnen?</translation>
    </message>
    <message>
        <source>Skip this version (do not offer it again at start-up)</source>
        <extracomment>Check box.</extracomment>
        <translation>Diese Version überspringen (beim Start nicht mehr anbieten)</translation>
    </message>
    <message>
        <source>Install</source>
        <extracomment>Button: downloads and starts the installer.</extracomment>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Open the page</source>
        <extracomment>Button: opens the release page in the browser.</extracomment>
        <translation>Seite öffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button, shown while "Skip this version" is checked.</extracomment>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Button, shown while "Skip this version" is not checked.</extracomment>
        <translation>Später</translation>
    </message>
    <message>
        <source>Update</source>
        <extracomment>Title of the download progress window and its messages.</extracomment>
        <translation>Update</translation>
    </message>
    <message>
        <source>Downloading Quavermint %1...</source>
        <extracomment>%1 = version being downloaded.</extracomment>
        <translation>Quavermint %1 wird heruntergeladen...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <extracomment>%1 = path of the file, %2 = error text of the file system.</extracomment>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Incomplete download (%1). Nothing was changed.</source>
        <extracomment>%1 = network error text, or the sentence "%1 bytes received out of %2".</extracomment>
        <translation>Download unvollständig (%1). Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>%1 bytes received out of %2</source>
        <extracomment>%1 = bytes received, %2 = expected size in bytes.</extracomment>
        <translation>%1 von %2 Bytes empfangen</translation>
    </message>
    <message>
        <source>The download could not be saved.</source>
        <translation>Der Download konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Could not rename the downloaded file to %1.</source>
        <extracomment>%1 = path of the file.</extracomment>
        <translation>Die heruntergeladene Datei konnte nicht in %1 umbenannt werden.</translation>
    </message>
    <message>
        <source>Could not start the installer: %1</source>
        <extracomment>%1 = path of the downloaded installer.</extracomment>
        <translation>Das Installationsprogramm konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>On Linux, Quavermint is updated by your package manager or from its release page. Open the release page now?</source>
        <extracomment>Question of the dialog in the Linux program, which cannot install updates itself.</extracomment>
        <translation>Unter Linux wird Quavermint über Ihre Paketverwaltung oder über seine Release-Seite aktualisiert. Release-Seite jetzt öffnen?</translation>
    </message>
    <message>
        <source>Open the release page</source>
        <extracomment>Button of the Linux program: opens the release page in the browser.</extracomment>
        <translation>Release-Seite öffnen</translation>
    </message>
    <message>
        <source>Could not open the release page: %1</source>
        <extracomment>%1 = web address of the release page, so that it can be copied.</extracomment>
        <translation>Die Release-Seite konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The release page is open in your browser. Quit Quavermint before you install the new version.</source>
        <extracomment>Linux program, after opening the release page.</extracomment>
        <translation>Die Release-Seite ist in Ihrem Browser geöffnet. Beenden Sie Quavermint, bevor Sie die neue Version installieren.</translation>
    </message>
    <message>
        <source>no answer came from the server in time.</source>
        <extracomment>Fills %1 of "Could not check for updates: %1", hence the lower-case start. The server did not answer, or not completely, within the time allowed.</extracomment>
        <translation>der Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The download stalled: the server stopped sending data. Nothing was changed.</source>
        <extracomment>The download of the installer received no data for a minute and was given up; nothing was installed.</extracomment>
        <translation>Der Download ist hängen geblieben: Der Server sendet keine Daten mehr. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Nothing was downloaded: the folder %1 is not yours alone (%2).</source>
        <extracomment>%1 = path of the download folder, %2 = why, in English (for example "mode 0777, not 0700"). Other users could change what is in the folder, so the installer is not downloaded there.</extracomment>
        <translation>Es wurde nichts heruntergeladen: Der Ordner %1 gehört nicht Ihnen allein (%2).</translation>
    </message>
    <message>
        <source>Install now? Quavermint will replace %1 with the new version, then close and start again.</source>
        <extracomment>Question of the dialog when the program runs as an AppImage, which the update replaces. %1 = path of the AppImage file.</extracomment>
        <translation>Jetzt installieren? Quavermint ersetzt %1 durch die neue Version, wird dann beendet und neu gestartet.</translation>
    </message>
    <message>
        <source>The release does not publish a checksum for its download, so Quavermint will not run it. Open the release page now?</source>
        <extracomment>Question of the dialog when the release's download comes without a SHA-256 checksum; the button opens the release page.</extracomment>
        <translation>Zu diesem Release wird keine Prüfsumme für den Download veröffentlicht, deshalb führt Quavermint ihn nicht aus. Release-Seite jetzt öffnen?</translation>
    </message>
    <message>
        <source>This release has no AppImage for this computer's processor (%1). Open the release page now?</source>
        <extracomment>Question of the dialog. %1 = processor type as AppImage files name it (x86_64, aarch64, armhf, i686).</extracomment>
        <translation>Dieses Release enthält kein AppImage für den Prozessor dieses Computers (%1). Release-Seite jetzt öffnen?</translation>
    </message>
    <message>
        <source>Quavermint cannot replace its AppImage %1 (%2), so it will not install the update itself. Open the release page now?</source>
        <extracomment>Question of the dialog. %1 = path of the AppImage file; %2 = the reason, in English (for example: its folder can be changed by other users).</extracomment>
        <translation>Quavermint kann sein AppImage %1 nicht ersetzen (%2) und installiert das Update deshalb nicht selbst. Release-Seite jetzt öffnen?</translation>
    </message>
    <message>
        <source>Quavermint cannot replace %1 (%2). Nothing was downloaded.</source>
        <extracomment>Warning when the AppImage can no longer be replaced safely once the update was accepted. %1 = path of the AppImage file; %2 = the reason, in English.</extracomment>
        <translation>Quavermint kann %1 nicht ersetzen (%2). Es wurde nichts heruntergeladen.</translation>
    </message>
    <message>
        <source>Could not replace %1 with the new version (%2). The program was not changed.</source>
        <extracomment>%1 = path of the AppImage file; %2 = the system's error text.</extracomment>
        <translation>%1 konnte nicht durch die neue Version ersetzt werden (%2). Das Programm wurde nicht verändert.</translation>
    </message>
    <message>
        <source>Quavermint was updated, but the new version could not be started: %1</source>
        <extracomment>%1 = path of the AppImage file, which now holds the new version.</extracomment>
        <translation>Quavermint wurde aktualisiert, aber die neue Version konnte nicht gestartet werden: %1</translation>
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
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Records a layer; pressed again, plays the take. While it plays, records a layer over it. Held for a second while it plays: takes the last layer away.</source>
        <extracomment>Tooltip of Record.</extracomment>
        <translation>Nimmt eine Ebene auf; erneut gedrückt, spielt es den Take ab. Während der Wiedergabe nimmt es eine Ebene darüber auf. Während der Wiedergabe eine Sekunde gehalten: entfernt die letzte Ebene.</translation>
    </message>
    <message>
        <source>Play</source>
        <extracomment>Transport button, as the controller's Play button.</extracomment>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Plays the take (and ends a layer being recorded).</source>
        <extracomment>Tooltip of Play.</extracomment>
        <translation>Spielt den Take ab (und beendet eine Ebene, die gerade aufgenommen wird).</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Transport button, as the controller's Stop button.</extracomment>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Stops playing or recording. Held for two seconds: clears the take.</source>
        <extracomment>Tooltip of Stop.</extracomment>
        <translation>Beendet Wiedergabe oder Aufnahme. Zwei Sekunden gehalten: löscht den Take.</translation>
    </message>
    <message>
        <source>Loop</source>
        <extracomment>Toggle button, as the controller's Loop button.</extracomment>
        <translation>Loop</translation>
    </message>
    <message>
        <source>On: the take plays over and over. Off: it plays once.</source>
        <extracomment>Tooltip of Loop.</extracomment>
        <translation>Ein: Der Take wird immer wieder abgespielt. Aus: Er wird einmal abgespielt.</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>Button: takes the last layer away.</extracomment>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Takes the last layer away.</source>
        <extracomment>Tooltip of Undo.</extracomment>
        <translation>Entfernt die letzte Ebene.</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>Button: brings back the layer taken away last.</extracomment>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Brings back the last layer taken away.</source>
        <extracomment>Tooltip of Redo.</extracomment>
        <translation>Stellt die zuletzt entfernte Ebene wieder her.</translation>
    </message>
    <message>
        <source>Tap</source>
        <extracomment>Short text of the Tap tempo button; its full name is the next text.</extracomment>
        <translation>Tap</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <extracomment>Name of the Tap button for screen readers, as the controller's Tap tempo button.</extracomment>
        <translation>Tap-Tempo</translation>
    </message>
    <message>
        <source>Tap two to eight times to set the tempo. Held for a second: metronome on or off.</source>
        <extracomment>Tooltip of Tap.</extracomment>
        <translation>Zwei- bis achtmal tippen, um das Tempo festzulegen. Eine Sekunde gehalten: Metronom ein oder aus.</translation>
    </message>
    <message>
        <source>Tempo:</source>
        <extracomment>Label of the tempo box.</extracomment>
        <translation>Tempo:</translation>
    </message>
    <message>
        <source>Tempo</source>
        <extracomment>Name of the tempo box for screen readers.</extracomment>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>BPM</source>
        <extracomment>Unit after the tempo: beats a minute.</extracomment>
        <translation>BPM</translation>
    </message>
    <message>
        <source>Beats a minute; with none, a take is as long as it was played.</source>
        <extracomment>Tooltip of the tempo box; its lowest step shows a dash for no tempo.</extracomment>
        <translation>Schläge pro Minute; ohne Tempo ist ein Take so lang, wie sie gespielt wurde.</translation>
    </message>
    <message>
        <source>Metronome</source>
        <extracomment>Check box: the metronome's clicks on or off.</extracomment>
        <translation>Metronom</translation>
    </message>
    <message>
        <source>Metronome level</source>
        <extracomment>Slider: the loudness of the metronome's clicks.</extracomment>
        <translation>Metronom-Lautstärke</translation>
    </message>
    <message>
        <source>Looper state</source>
        <extracomment>Name of the state text for screen readers.</extracomment>
        <translation>Looper-Zustand</translation>
    </message>
    <message>
        <source>Take</source>
        <extracomment>Name of the take's text (layers and length) for screen readers.</extracomment>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>No take</source>
        <extracomment>Looper state: nothing recorded.</extracomment>
        <translation>Kein Take</translation>
    </message>
    <message>
        <source>Count-in</source>
        <extracomment>Looper state: a bar of clicks before recording begins.</extracomment>
        <translation>Einzähler</translation>
    </message>
    <message>
        <source>Recording</source>
        <extracomment>Looper state: the first layer is being recorded.</extracomment>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Playing</source>
        <extracomment>Looper state: the take plays.</extracomment>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Overdubbing</source>
        <extracomment>Looper state: a layer is recorded over the playing take.</extracomment>
        <translation>Overdub</translation>
    </message>
    <message>
        <source>Stopped</source>
        <extracomment>Looper state: a take, not playing.</extracomment>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Layers: %1 · %2 bars</source>
        <extracomment>The take: %1 = number of layers, %2 = its length in bars.</extracomment>
        <translation>Ebenen: %1 · %2 Takte</translation>
    </message>
    <message>
        <source>Layers: %1 · %2 s</source>
        <extracomment>The take without a tempo: %1 = number of layers, %2 = its length in seconds.</extracomment>
        <translation>Ebenen: %1 · %2 s</translation>
    </message>
</context>
</TS>
