/*
 * Builds the sound panel's widgets once, then keeps them in step with the engine in both
 * directions: each user action on a widget calls the engine, and each engine signal redraws the
 * widget it concerns. While the panel sets its own widgets from engine data, `updating` is held
 * true by a QScopedValueRollback, and every widget handler that would call the engine returns
 * early. A sound change from the engine only records `pendingSound` and arms a single-shot timer,
 * so a burst of changes is drawn once, a frame later. Texts are rewritten by retranslate, both at
 * construction and on a language change, and the static engineStatus and statusText turn the
 * engine's state into the sentence under the panel.
 */
#include "ui/soundpanel.h"

#include "audio/soundentry.h"
#include "core/language.h"
#include "instrument/soundnames.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qv::ui {

using qv::audio::Engine;
using qv::instrument::familyName;
using qv::instrument::levelName;
using qv::audio::SoundEntry;

namespace {

// "007  Name": the position in the whole list, from 1, at least three digits.
QString soundItemText(int index, const SoundEntry& entry)
{
    // rightJustified pads but does not cut: index 6 gives "007", index 999 gives "1000".
    return QStringLiteral("%1  %2")
        .arg(QString::number(index + 1).rightJustified(3, QLatin1Char('0')),
             QString::fromUtf8(entry.name));
}

// The whole-list index that rebuildSoundTree stores under Qt::UserRole; family items have none, so
// the QVariant is invalid for them.
QVariant soundIndexOf(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole);
}

} // namespace

SoundPanel::SoundPanel(Engine* engine, QWidget* parent)
    : QWidget(parent)
    , engine(engine)
{
    // The two groups sit side by side above the status sentence; the groups' row takes all spare
    // height.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* groups = new QHBoxLayout;
    outer->addLayout(groups, 1);

    keysGroup = new QGroupBox(this);
    mixGroup = new QGroupBox(this);
    // The keys group gets three shares of the width to the mix group's one.
    groups->addWidget(keysGroup, 3);
    groups->addWidget(mixGroup, 1);

    statusLabel = new QLabel(this);
    statusLabel->setWordWrap(true);
    statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Carries the bank path, the device name and the engine's error texts.
    statusLabel->setTextFormat(Qt::PlainText);
    outer->addWidget(statusLabel, 0);

    auto* keys = new QGridLayout(keysGroup);
    nameLabel = new QLabel(keysGroup);
    QFont nameFont = nameLabel->font();
    nameFont.setWeight(QFont::Bold);
    // pointSizeF is -1 when the font size was set in pixels; the size is then left as it is and
    // only the weight changes.
    if (nameFont.pointSizeF() > 0)
        nameFont.setPointSizeF(nameFont.pointSizeF() * 1.6);
    nameLabel->setFont(nameFont);
    nameLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Preset names come from the sound bank; show them as written.
    nameLabel->setTextFormat(Qt::PlainText);
    keys->addWidget(nameLabel, 0, 0);

    positionLabel = new QLabel(keysGroup);
    positionLabel->setTextFormat(Qt::PlainText);
    keys->addWidget(positionLabel, 1, 0);

    auto* buttons = new QHBoxLayout;
    previousButton = new QPushButton(keysGroup);
    nextButton = new QPushButton(keysGroup);
    nextFamilyButton = new QPushButton(keysGroup);
    buttons->addWidget(previousButton);
    buttons->addWidget(nextButton);
    buttons->addWidget(nextFamilyButton);
    buttons->addStretch(1);
    keys->addLayout(buttons, 2, 0);

    soundTree = new QTreeWidget(keysGroup);
    soundTree->setHeaderHidden(true);
    soundTree->setColumnCount(1);
    soundTree->setUniformRowHeights(true);
    soundTree->setMinimumHeight(150);
    // The tree spans rows 0 to 4 of the second column; the stretch on row 3 pushes the bank label
    // to the bottom of the first column.
    keys->addWidget(soundTree, 0, 1, 5, 1);
    keys->setRowStretch(3, 1);

    bankLabel = new QLabel(keysGroup);
    bankLabel->setWordWrap(true);
    bankLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The bank's own name and FluidSynth's reasons come from outside.
    bankLabel->setTextFormat(Qt::PlainText);
    keys->addWidget(bankLabel, 4, 0, Qt::AlignBottom);
    keys->setColumnStretch(0, 2);
    keys->setColumnStretch(1, 3);

    auto* mix = new QGridLayout(mixGroup);
    kitLabel = new QLabel(mixGroup);
    kitCombo = new QComboBox(mixGroup);
    // Long kit names must not widen the mix group beyond its share.
    kitCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    kitCombo->setMinimumContentsLength(12);
    kitLabel->setBuddy(kitCombo);
    mix->addWidget(kitLabel, 0, 0, 1, 4);
    mix->addWidget(kitCombo, 1, 0, 1, 4);
    // Slider i drives Engine::Level(i), so only the first four levels get a slider. Each start
    // value is read from the engine before the slider is connected, so setting it sends nothing
    // back.
    for (int i = 0; i < int(levelSliders.size()); ++i) {
        const auto level = Engine::Level(i);
        QSlider* slider = new QSlider(Qt::Vertical, mixGroup);
        slider->setRange(0, 127);
        slider->setMinimumHeight(90);
        slider->setValue(engine->level(level));
        mix->addWidget(slider, 2, i, Qt::AlignHCenter);
        levelSliders[i] = slider;
        // Skipped while the panel itself moves the slider, and once the engine pointer has gone
        // null.
        connect(slider, &QSlider::valueChanged, this, [this, level](int value) {
            if (!updating && this->engine)
                this->engine->setLevel(level, value);
        });

        QLabel* label = new QLabel(mixGroup);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setBuddy(slider);
        mix->addWidget(label, 3, i);
        levelLabels[i] = label;
    }
    mix->setRowStretch(2, 1);

    // The engine is the connection's context, so these connections go away with the engine and the
    // raw captured pointer is never used after that.
    connect(previousButton, &QPushButton::clicked, engine, [engine] { engine->stepSound(-1); });
    connect(nextButton, &QPushButton::clicked, engine, [engine] { engine->stepSound(1); });
    connect(nextFamilyButton, &QPushButton::clicked, engine, [engine] { engine->nextFamily(); });
    // Clearing the tree or selecting an item from code also emits this signal; `updating` is set
    // in both of those cases.
    connect(soundTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (updating || !current || !this->engine)
            return;
        // Family items carry no index.
        const QVariant index = soundIndexOf(current);
        if (index.isValid())
            this->engine->selectSound(index.toInt());
    });
    // Clearing the combo box reports index -1, which is ignored.
    connect(kitCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!updating && index >= 0 && this->engine)
            this->engine->selectKit(index);
    });
    // A new bank changes the sounds, the kits and the bank's name together.
    connect(engine, &Engine::soundsLoaded, this, [this] {
        rebuildSoundTree();
        refillKits();
        updateBankText();
    });
    connect(engine, &Engine::bankSkipped, this, &SoundPanel::updateBankText);
    soundTimer = new QTimer(this);
    soundTimer->setSingleShot(true);
    soundTimer->setInterval(frameMs);
    // Shows whatever sound arrived last, not the one that armed the timer.
    connect(soundTimer, &QTimer::timeout, this, [this] { showSound(pendingSound); });
    connect(engine, &Engine::soundChanged, this, &SoundPanel::showSoundSoon);
    connect(engine, &Engine::kitChanged, this, [this](int index) {
        // Without the guard the combo box's change would call selectKit on the engine again.
        QScopedValueRollback<bool> guard(updating, true);
        kitCombo->setCurrentIndex(index);
    });
    connect(engine, &Engine::levelChanged, this, [this](Engine::Level level, int value) {
        // The keys' volume and pan have knobs on the controller, no slider here.
        if (level < 0 || level >= int(levelSliders.size()))
            return;
        // The guard keeps the slider's valueChanged from calling setLevel with the value the
        // engine just sent.
        QScopedValueRollback<bool> guard(updating, true);
        levelSliders[level]->setValue(value);
    });
    connect(engine, &Engine::stateChanged, this, &SoundPanel::updateStatusText);
    // The server may change the period while the engine plays.
    connect(engine, &Engine::latencyChanged, this, &SoundPanel::updateStatusText);

    // The engine may already hold a bank when the panel is made.
    refillKits();
    retranslate();
}

SoundPanel::~SoundPanel()
{
    // The widgets go after this body has run: nothing they or the engine
    // emit from then on may reach the half-destroyed panel.
    if (engine)
        engine->disconnect(this);
    soundTree->disconnect(this);
    kitCombo->disconnect(this);
    for (QSlider* slider : levelSliders)
        slider->disconnect(this);
}

void SoundPanel::retranslate()
{
    keysGroup->setTitle(tr("Sound of the keys"));
    mixGroup->setTitle(tr("Drums and mix"));
    previousButton->setText(tr("Previous"));
    nextButton->setText(tr("Next"));
    nextFamilyButton->setText(tr("Next family"));
    previousButton->setToolTip(tr("Previous sound (main encoder of the MiniLab turned left)"));
    nextButton->setToolTip(tr("Next sound (main encoder of the MiniLab turned right)"));
    nextFamilyButton->setToolTip(tr("First sound of the next family (main encoder of the MiniLab pressed)"));
    soundTree->setAccessibleName(tr("Sounds"));
    // The buddy makes the label's mnemonic focus the combo box; the accessible name below is the
    // label with "&" and ":" removed, e.g. "Drum kit of the &pads:" becomes "Drum kit of the
    // pads".
    kitLabel->setText(tr("Drum kit of the &pads:"));
    // A closed combo box reads out its value; its label says what it is.
    kitCombo->setAccessibleName(QString(kitLabel->text()).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    for (int i = 0; i < int(levelSliders.size()); ++i) {
        // The window can draw every script, so no English fallback is asked for.
        const QString name = levelName(i, false);
        levelLabels[i]->setText(name);
        levelSliders[i]->setAccessibleName(name);
        // Numbered from 1 for the user, while the slider array counts from 0.
        levelSliders[i]->setToolTip(tr("Fader %1 of the MiniLab").arg(i + 1));
    }
    // The width first uses the new family names, then the tree is rebuilt with them.
    fitSoundTreeWidth();
    rebuildSoundTree();
    updateBankText();
    updateStatusText();
}

// One line for the loaded bank and one for each skipped bank; with neither, the label is hidden.
// The tooltip carries the full path only while a bank name is shown.
void SoundPanel::updateBankText()
{
    QStringList lines;
    if (engine) {
        if (!engine->bankName().isEmpty())
            lines << tr("Sound bank: %1").arg(engine->bankName());
        for (const Engine::SkippedBank& skipped : engine->skippedBanks())
            lines << tr("%1 was skipped: it cannot be loaded (%2).")
                         .arg(QDir::toNativeSeparators(skipped.path), skipped.reason);
    }
    const QString text = lines.join(QLatin1Char('\n'));
    bankLabel->setText(text);
    bankLabel->setAccessibleName(text);
    bankLabel->setToolTip(engine && !engine->bankName().isEmpty() ? QDir::toNativeSeparators(engine->bankPath())
                                                                  : QString());
    bankLabel->setVisible(!text.isEmpty());
}

// The minimum width is the larger of 30 average characters and indentation plus widest bold family
// name plus text margins plus frame and scroll bar. E.g. indentation 20, widest name 120.3 rounded
// up to 121, focus margin 1 giving 4, frame 1 and scroll bar 15 giving 17: 162 px, against 7 px
// times 30 = 210, so 210 wins.
void SoundPanel::fitSoundTreeWidth()
{
    // Narrow windows squeeze the tree first; keep "000  " and a short name,
    // and every family name of the language in effect whole.
    QFont bold = soundTree->font();
    bold.setBold(true);
    // Fractions of a pixel count: the view elides a text that lacks one.
    const QFontMetricsF metrics(bold);
    qreal widestFamily = 0;
    for (int family = 0; family < qv::audio::familyCount; ++family)
        widestFamily = std::max(widestFamily, metrics.horizontalAdvance(familyName(family, false)));
    const QStyle* style = soundTree->style();
    const int textMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, soundTree) + 1);
    const int chrome = 2 * soundTree->frameWidth() + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, soundTree);
    soundTree->setMinimumWidth(std::max(soundTree->fontMetrics().averageCharWidth() * 30,
                                        soundTree->indentation() + int(std::ceil(widestFamily)) + textMargins + chrome));
}

// Families appear in the order their first sound comes in the list. A sound whose family falls
// outside 0..familyCount-1 is left out. Family items are enabled but not selectable, so the user
// can only make a sound item current.
void SoundPanel::rebuildSoundTree()
{
    {
        QScopedValueRollback<bool> guard(updating, true);
        soundTree->clear();
        // One slot per family, null until that family's first sound creates its item.
        QTreeWidgetItem* familyItems[qv::audio::familyCount] = {};
        const QList<SoundEntry> none;
        // Without an engine this is an empty list and the tree stays empty.
        const QList<SoundEntry>& sounds = engine ? engine->sounds() : none;
        for (int i = 0; i < sounds.size(); ++i) {
            const int family = qv::audio::familyOf(sounds[i]);
            if (family < 0 || family >= qv::audio::familyCount)
                continue;
            QTreeWidgetItem*& familyItem = familyItems[family];
            if (!familyItem) {
                familyItem = new QTreeWidgetItem(soundTree, {familyName(family, false)});
                familyItem->setFlags(Qt::ItemIsEnabled);
                QFont font = familyItem->font(0);
                font.setBold(true);
                familyItem->setFont(0, font);
            }
            auto* item = new QTreeWidgetItem(familyItem, {soundItemText(i, sounds[i])});
            item->setData(0, Qt::UserRole, i);
        }
    }
    // Runs after the guard's scope ends; showSound sets its own guard.
    showSound(engine ? engine->currentSound() : -1);
}

// Only an idle timer is started, so the first change of a burst fixes the moment of drawing. E.g.
// three changes within 16 ms lead to one showSound, with the third index.
void SoundPanel::showSoundSoon(int index)
{
    pendingSound = index;
    if (!soundTimer->isActive())
        soundTimer->start();
}

void SoundPanel::showSound(int index)
{
    // What was waiting is older than this.
    soundTimer->stop();
    const QList<SoundEntry> none;
    const QList<SoundEntry>& sounds = engine ? engine->sounds() : none;
    // An index of -1, or one past the end after a bank change, shows "No sound", disables the
    // three buttons and leaves the tree's selection as it was.
    const bool valid = index >= 0 && index < sounds.size();

    nameLabel->setText(valid ? QString::fromUtf8(sounds[index].name) : tr("No sound"));
    positionLabel->setText(valid ? tr("%1 - sound %2 of %3")
                                       .arg(familyName(qv::audio::familyOf(sounds[index]), false),
                                            QString::number(index + 1),
                                            QString::number(sounds.size()))
                                 : QString());
    previousButton->setEnabled(valid);
    nextButton->setEnabled(valid);
    nextFamilyButton->setEnabled(valid);
    if (!valid)
        return;

    // setCurrentItem emits currentItemChanged; the guard stops that from calling selectSound with
    // the sound the engine already has.
    QScopedValueRollback<bool> guard(updating, true);
    // Searches each family's children for the stored index; the first match is expanded, selected
    // and scrolled into view.
    for (int f = 0; f < soundTree->topLevelItemCount(); ++f) {
        QTreeWidgetItem* familyItem = soundTree->topLevelItem(f);
        for (int s = 0; s < familyItem->childCount(); ++s) {
            QTreeWidgetItem* item = familyItem->child(s);
            const QVariant data = soundIndexOf(item);
            if (data.isValid() && data.toInt() == index) {
                familyItem->setExpanded(true);
                soundTree->setCurrentItem(item);
                soundTree->scrollToItem(item, QAbstractItemView::EnsureVisible);
                return;
            }
        }
    }
}

void SoundPanel::updateStatusText()
{
    // Empty once the engine is gone, which leaves the label blank.
    const QString text = engine ? statusText(engineStatus(*engine), qv::core::interfaceLocale())
                                : QString();
    statusLabel->setText(text);
    statusLabel->setAccessibleName(text);
}

// Copies into one value everything statusText reads, so statusText itself needs no engine.
SoundPanel::EngineStatus SoundPanel::engineStatus(const Engine& engine)
{
    EngineStatus status;
    status.state = engine.state();
    status.detail = engine.stateDetail();
    status.silentServers = engine.silentServers();
    status.bankPath = engine.bankPath();
    status.deviceName = engine.deviceName();
    status.backendName = engine.backendName();
    status.sampleRate = engine.sampleRate();
    status.latencyMs = engine.latencyMs();
    return status;
}

// Called by statusText only with a non-empty list. Names keep the list's order, e.g. Jack then
// PulseAudio gives "JACK, PipeWire/PulseAudio".
QString SoundPanel::noServerText(const QList<qv::audio::SoundServer>& servers)
{
    // Product names, the same in every language.
    QStringList names;
    for (const qv::audio::SoundServer server : servers) {
        switch (server) {
        case qv::audio::SoundServer::PulseAudio:
            names << QStringLiteral("PipeWire/PulseAudio");
            break;
        case qv::audio::SoundServer::Jack:
            names << QStringLiteral("JACK");
            break;
        case qv::audio::SoundServer::PipeWireJack:
            names << QStringLiteral("PipeWire (JACK)");
            break;
        }
    }
    // The device may be fine: it is the server in front of it that is missing.
    return tr("No sound server answered (%1): start your sound server, or log in to a desktop session. "
              "Quavermint tries again every few seconds.")
        .arg(names.join(QStringLiteral(", ")));
}

QString SoundPanel::statusText(const EngineStatus& status, const QLocale& locale)
{
    // For NoDevice and DeviceError, a server that did not answer takes precedence over the device
    // message.
    switch (status.state) {
    case Engine::State::Off:
        return tr("Sound: starting...");
    case Engine::State::NoBank:
#if defined(Q_OS_LINUX)
        return tr("No sound bank found. Install one with the package timgm6mb-soundfont, fluid-soundfont-gm "
                  "or musescore-general-soundfont, or choose a .sf2 file with File > Sound bank...");
#else
        return tr("No sound bank found: choose a .sf2 file with File > Sound bank..., or reinstall "
                  "Quavermint (or set the QUAVERMINT_SOUNDS variable to a folder of .sf2 files).");
#endif
    case Engine::State::BankError:
        return tr("The sound bank %1 cannot be read: %2")
            .arg(QDir::toNativeSeparators(status.bankPath), status.detail);
    case Engine::State::NoDevice:
        if (!status.silentServers.isEmpty())
            return noServerText(status.silentServers);
        return tr("No sound output found: plug in headphones or speakers. "
                  "Quavermint tries again every few seconds.");
    case Engine::State::DeviceError:
        if (!status.silentServers.isEmpty())
            return noServerText(status.silentServers);
        return tr("The sound output cannot be used (%1). Close the programs that may hold it; "
                  "Quavermint tries again every few seconds.")
            .arg(status.detail);
    case Engine::State::Ready:
        // The rate shows at most three significant digits in the interface locale: 44100 gives
        // "44.1" ("44,1" in German), and 48000 gives "48". The latency is rounded to whole ms:
        // 10.6 gives "11".
        return tr("Sound: %1 (%2), %3 kHz, latency about %4 ms.")
            .arg(status.deviceName, status.backendName,
                 locale.toString(status.sampleRate / 1000.0, 'g', 3),
                 locale.toString(qlonglong(std::llround(status.latencyMs))));
    }
    // Reached only for a state value outside the listed cases.
    return QString();
}

void SoundPanel::changeEvent(QEvent* event)
{
    // The texts are rewritten before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void SoundPanel::refillKits()
{
    // The guard covers both the -1 that clear() reports and the index set from the engine, so
    // selectKit is not called back.
    QScopedValueRollback<bool> guard(updating, true);
    kitCombo->clear();
    if (engine) {
        for (const SoundEntry& kit : engine->kits())
            kitCombo->addItem(QString::fromUtf8(kit.name));
        kitCombo->setCurrentIndex(engine->currentKit());
    }
    // With no bank, or a bank without kits, the combo box stays empty and disabled.
    kitCombo->setEnabled(kitCombo->count() > 0);
}

} // namespace qv::ui
