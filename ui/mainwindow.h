#pragma once

#include "device/problem.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <chrono>

#include <optional>

namespace qv::audio {
class Engine;
}
namespace qv::device {
class MiniLabDevice;
}
namespace qv::instrument {
class Instrument;
class TakeRecovery;
}
namespace qv::update {
class Updater;
}

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;

namespace qv::ui {

class DiagnosticDialog;
class SoundPanel;
class SurfaceView;
class TransportRow;

// The program's only main window: a view of the instrument it is given. It
// lays out the header with the connection text, the sound panel, the drawn
// controller, the looper's transport row and the playing hint, builds the
// menus, draws the controller's events and keeps the MIDI diagnostic dialog
// (mainwindowwiring.cpp).
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(qv::instrument::Instrument& instrument, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs once, right after the window is first shown: starts the
    // instrument, the take recovery journal and the update check.
    void startUp();
    void retranslate();
    void updateConnectionText();
    void onProblem(qv::device::Problem kind, const QString& detail);
    // Opens the MIDI diagnostic dialog, or brings the open one to the front.
    void openDiagnostic();
    void showAbout();
    // "Sound bank...": asks for a bank file with the platform's dialog and
    // loads it (loadSoundBank).
    void chooseSoundBank();
    // Loads a chosen bank in place of the current one; one that does not
    // load is reported in a message box and changes nothing.
    bool loadSoundBank(const QString& path);
    // Opens the user's own sound folder in the file manager, making it first.
    void openSoundFolder();
    // "Save take as MIDI file..." and "Export take as audio...": ask for a
    // file with the platform's dialog, then save or export to it
    // (mainwindowtake.cpp).
    void chooseMidiFile();
    void chooseAudioFile();
    // Writes the take to `path`; a failure is reported in a message box.
    // Saved, the take counts as saved.
    bool saveTakeAsMidi(const QString& path);
    // Renders the take with the current bank, kit and mix to a WAV file, or
    // a FLAC file when `path` ends in .flac, on a worker thread behind a
    // progress dialog that can cancel; returns once it ends, true when the
    // file was written.
    bool exportTakeAsAudio(const QString& path);

protected:
    void changeEvent(QEvent* event) override;
    // Paints at most once a frame of the screen (followScreenRate).
    bool event(QEvent* event) override;

private:
    // The sentence for lastProblem, in the language in effect.
    QString problemText() const;
    void buildCentralWidget();
    void buildMenus();
    void buildLanguageMenu();
    void retranslateLanguageMenu();
    void buildHelpMenu();
    // The sound-bank entries of the File menu (mainwindowbanks.cpp).
    void buildBankEntries();
    void retranslateBankEntries();
    // The take entries of the File menu (mainwindowtake.cpp).
    void buildTakeEntries();
    void retranslateTakeEntries();
    void retranslateHelpMenu();
    // The update entries of the Help menu and the start-up check
    // (mainwindowupdates.cpp).
    void buildUpdateEntries();
    void retranslateUpdateEntries();
    void scheduleStartupCheck();
    // The take recovery journal, and the offer of a take an earlier run
    // left unsaved (mainwindowrecovery.cpp).
    void startTakeRecovery();
    void offerRecoveredTake();
    void connectInstrument();
    // Played keys wait for the next frame of the window's screen, and the
    // window paints no more often than the screen shows.
    void followScreenRate();
    void onConnectedChanged(bool connected);
    // Notes for the MIDI diagnostic log (not translated).
    void appendDiagnosticNote(const QString& note);

    qv::instrument::Instrument& instrument;
    // The instrument's controller link and engine.
    qv::device::MiniLabDevice* device = nullptr;
    qv::audio::Engine* engine = nullptr;
    SoundPanel* soundPanel = nullptr;
    SurfaceView* surfaceView = nullptr;
    TransportRow* transportRow = nullptr;
    qv::update::Updater* updater = nullptr;
    qv::instrument::TakeRecovery* takeRecovery = nullptr;
    // The open diagnostic dialog; null once it is closed (it deletes itself).
    QPointer<DiagnosticDialog> diagnostic;

    QLabel* iconLabel = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* connectionLabel = nullptr;
    QLabel* hintLabel = nullptr;
    QPushButton* reconnectButton = nullptr;
    // The last problem, while not connected; the library's text with it.
    std::optional<qv::device::Problem> lastProblem;
    QString lastProblemDetail;

    // One frame of the screen; when the window last painted; and the timer
    // that brings a held-back paint.
    std::chrono::microseconds frame{16667};
    QElapsedTimer sincePaint;
    QTimer paintTimer;

    QMenu* fileMenu = nullptr;
    QAction* soundBankAction = nullptr;
    QAction* soundFolderAction = nullptr;
    QAction* saveMidiAction = nullptr;
    QAction* exportAudioAction = nullptr;
    QAction* quitAction = nullptr;

    QMenu* keyboardMenu = nullptr;
    QMenu* soundMenu = nullptr;
    QAction* nextSoundAction = nullptr;
    QAction* previousSoundAction = nullptr;
    QAction* nextFamilyAction = nullptr;
    QAction* reconnectAction = nullptr;
    QAction* allNotesOffAction = nullptr;
    QAction* diagnosticAction = nullptr;

    QMenu* languageMenu = nullptr;
    QAction* automaticLanguageAction = nullptr;
    QActionGroup* languageGroup = nullptr;
    QAction* helpTranslateAction = nullptr;

    QMenu* helpMenu = nullptr;
    QAction* checkUpdatesAction = nullptr;
    QAction* autoCheckAction = nullptr;
    QAction* reportProblemAction = nullptr;
    QAction* aboutAction = nullptr;
};

} // namespace qv::ui
