#pragma once

#include "audio/engine.h"

#include <QLocale>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QTreeWidget;

namespace qv::ui {

// The band of the main window that does with the mouse what the
// controller's encoder and faders do: the sound of the keys chosen from a
// list grouped by General MIDI family, previous / next / next family, the
// drum kit of the pads and the four mix levels, plus the engine's state in
// one sentence.
//
// The panel keeps no state of its own: it reads everything from the engine,
// sends every user choice to it and redraws itself from the engine's
// signals, so the mouse and the controller always agree. While it changes
// its own widgets from the engine's data it sends nothing back. A new sound
// is shown at the next frame: an encoder spun fast changes the sound many
// times a frame, and each new name would lay the window out anew.
// GUI thread only.
class SoundPanel : public QWidget
{
    Q_OBJECT

public:
    // What the state sentence is made of, as the engine reports it.
    struct EngineStatus
    {
        qv::audio::Engine::State state = qv::audio::Engine::State::Off;
        QString detail;
        // The sound servers that did not answer (NoDevice, DeviceError).
        QList<qv::audio::SoundServer> silentServers;
        QString bankPath;
        QString deviceName;
        QString backendName;
        unsigned sampleRate = 0;
        double latencyMs = 0;
    };

    explicit SoundPanel(qv::audio::Engine* engine, QWidget* parent = nullptr);
    ~SoundPanel() override;

    void retranslate();
    void rebuildSoundTree();
    // At once; the engine's changes come through showSoundSoon.
    void showSound(int index);
    // The interval within which the engine's changes are gathered.
    static constexpr int frameMs = 16;
    void updateStatusText();
    // The loaded bank's name, and the banks skipped on the way to it.
    void updateBankText();

    static EngineStatus engineStatus(const qv::audio::Engine& engine);
    // The sentence shown under the panel; numbers follow `locale`.
    static QString statusText(const EngineStatus& status, const QLocale& locale);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The sentence for an output that found none of its sound servers.
    static QString noServerText(const QList<qv::audio::SoundServer>& servers);
    void showSoundSoon(int index);
    void refillKits();
    // The tree's minimum width, for the family names of the language in effect.
    void fitSoundTreeWidth();

    // Not owned; the main window may delete it before the panel.
    QPointer<qv::audio::Engine> engine;
    QGroupBox* keysGroup = nullptr;
    QGroupBox* mixGroup = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* positionLabel = nullptr;
    QPushButton* previousButton = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* nextFamilyButton = nullptr;
    QTreeWidget* soundTree = nullptr;
    QLabel* kitLabel = nullptr;
    QComboBox* kitCombo = nullptr;
    // Master, Reverb, Chorus, Drums: the levels of the controller's faders.
    std::array<QSlider*, 4> levelSliders{};
    std::array<QLabel*, 4> levelLabels{};
    QLabel* bankLabel = nullptr;
    QLabel* statusLabel = nullptr;
    bool updating = false;
    // Shows the engine's latest sound once per frame.
    QTimer* soundTimer = nullptr;
    int pendingSound = -1;
};

} // namespace qv::ui
