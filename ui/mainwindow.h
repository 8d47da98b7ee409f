#pragma once

#include <QColor>
#include <QMainWindow>
#include <QPointer>

namespace qv::audio {
class Engine;
}
namespace qv::device {
class MiniLabDevice;
}
class DiagnosticDialog;
class SoundPanel;
class SurfaceView;
class Updater;

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

// The program's only main window. It owns the working objects (controller
// link, sound engine, update checker), lays out the header, sound panel,
// drawn controller and playing hint, builds the menus, and wires the
// controller's events to the engine, the drawn controller and the
// controller's own display (mainwindowwiring.cpp).
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs once, right after the window is first shown.
    void startUp();
    void retranslate();
    void updateConnectionText();
    void onProblem(const QString& message);
    // Opens the MIDI diagnostic dialog, or brings the open one to the front.
    void openDiagnostic();
    void showAbout();

    // Controller-to-sound wiring.
    void onConnectedChanged(bool connected);
    void onNote(int note, int velocity, int channel);
    void onPad(int pad, int velocity);
    void showIdleDisplay();
    void showOnDisplay(const QString& line1, const QString& line2);
    // kind 0: knob, 1: fader.
    void showValueOnDisplay(int kind, int value, const QString& name);
    // A text for the controller's display: its translation when the display
    // can show it, otherwise the English source.
    static QString displayTr(const char* source);
    // The colour of a pad 0..15 at rest.
    static QColor padIdleColor(int pad);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The sentence for lastProblem, in the language in effect.
    QString problemText() const;
    void buildCentralWidget();
    void buildMenus();
    void buildLanguageMenu();
    void retranslateLanguageMenu();
    void buildHelpMenu();
    void retranslateHelpMenu();
    // The update entries of the Help menu and the start-up check
    // (mainwindowupdates.cpp).
    void buildUpdateEntries();
    void retranslateUpdateEntries();
    void scheduleStartupCheck();
    void connectController();
    void onPadBank(int bank);
    void onKnob(int knob, int value);
    void onFader(int fader, int value);
    void onEncoderTurned(int steps);
    void onEncoderClicked(bool down);
    void onButton(int csButton, bool down);
    void onPitchBend(int value);
    void onControl(int controller, int value);
    // Notes for the MIDI diagnostic log (not translated).
    void appendDiagnosticNote(const QString& note);

    // Created first and destroyed first, in this order (see the destructor).
    qv::device::MiniLabDevice* device = nullptr;
    qv::audio::Engine* engine = nullptr;
    SoundPanel* soundPanel = nullptr;
    SurfaceView* surfaceView = nullptr;
    Updater* updater = nullptr;
    // The open diagnostic dialog; null once it is closed (it deletes itself).
    QPointer<DiagnosticDialog> diagnostic;
    // Returns the controller's display to the current sound.
    QTimer* displayTimer = nullptr;

    QLabel* iconLabel = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* connectionLabel = nullptr;
    QLabel* hintLabel = nullptr;
    QPushButton* reconnectButton = nullptr;
    // The MIDI library's text of the last problem; empty when there is none.
    QString lastProblem;

    QMenu* fileMenu = nullptr;
    QAction* quitAction = nullptr;

    QMenu* keyboardMenu = nullptr;
    QAction* reconnectAction = nullptr;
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
