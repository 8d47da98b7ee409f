// The sound panel against a real engine: a private JACK server gives the
// engine an output, and a bank written by the test gives it known sounds.

#include "audio/engine.h"
#include "core/language.h"
#include "tests/support/jackserver.h"
#include "tests/support/sf2writer.h"
#include "instrument/soundnames.h"
#include "ui/soundpanel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <jack/jack.h>

#include <functional>
#include <memory>

using qv::instrument::drumName;
using qv::instrument::familyName;
using qv::instrument::levelName;
using qv::audio::Engine;
using qv::testsupport::JackServer;
using qv::testsupport::Sf2Writer;
using qv::ui::SoundPanel;

using PanelAction = std::function<void(Engine&, SoundPanel&)>;
// Registered so a std::function can be a QTest data column and be read back with QFETCH; a
// PanelAction acts on the engine or the panel in one row.
Q_DECLARE_METATYPE(PanelAction)
using NameFunction = std::function<QString(bool)>;
// A NameFunction returns a name for the window when given false and for the display when given
// true.
Q_DECLARE_METATYPE(NameFunction)

namespace {

// The longest wait for the engine to reach a state: it covers loading the bank and connecting to
// the test's JACK server.
constexpr int readyTimeoutMs = 30000;

// The test bank's sounds in the engine's order (program, then bank). The
// file holds them in another order, so the tree must follow the engine's
// list, not the file. Family 2 (organs) has no sound.
const QStringList testSounds = {
    "Grand Piano",         // 0: program 0
    "Bright <b>Piano</b>", // 1: program 1, markup in a preset name
    "Tine Piano",          // 2: program 4, bank 0
    "Tine Piano 2",        // 3: program 4, bank 8
    "Vibraphone",          // 4: program 11
    "Nylon Guitar",        // 5: program 24
    "Steel Guitar",        // 6: program 25
    "Finger Bass",         // 7: program 33
    "Trumpet",             // 8: program 56
    "Gunshot",             // 9: program 127
};

// The panel's widgets, picked out of its children.
struct PanelParts
{
    // Picks widgets by type in the order findChildren returns them: the first group box is the
    // keys group and the second the mix group. Labels are told apart by parent: the panel's own
    // label is the status line, the first three in the keys group are the name, the position and
    // the bank line in that order, the one whose buddy is the kit combo is its label, and all
    // others are the faders' labels.
    explicit PanelParts(SoundPanel& panel)
    {
        const QList<QGroupBox*> groups = panel.findChildren<QGroupBox*>();
        keysGroup = groups.value(0);
        mixGroup = groups.value(1);
        tree = panel.findChild<QTreeWidget*>();
        kits = panel.findChild<QComboBox*>();
        for (QPushButton* button : panel.findChildren<QPushButton*>())
            buttons.append(button);
        for (QSlider* slider : panel.findChildren<QSlider*>())
            sliders.append(slider);
        // Told apart by where they sit: the name comes before the position,
        // and the bank's line after it.
        for (QLabel* label : panel.findChildren<QLabel*>()) {
            if (label->parent() == &panel)
                status = label;
            else if (label->parent() == keysGroup && !name)
                name = label;
            else if (label->parent() == keysGroup && !position)
                position = label;
            else if (label->parent() == keysGroup)
                bank = label;
            else if (label->buddy() == kits)
                kitLabel = label;
            else
                levelLabels.append(label);
        }
    }

    // The first button whose text is exactly the one given, or null when none matches.
    QPushButton* button(const QString& text) const
    {
        for (QPushButton* b : buttons) {
            if (b->text() == text)
                return b;
        }
        return nullptr;
    }

    // Searches two levels: families are top-level items without data, and each sound is a child
    // holding its engine index under Qt::UserRole in column 0. It returns null when no sound
    // carries that index.
    QTreeWidgetItem* soundItem(int index) const
    {
        for (int f = 0; f < tree->topLevelItemCount(); ++f) {
            QTreeWidgetItem* family = tree->topLevelItem(f);
            for (int s = 0; s < family->childCount(); ++s) {
                if (family->child(s)->data(0, Qt::UserRole) == QVariant(index))
                    return family->child(s);
            }
        }
        return nullptr;
    }

    // The family headings' texts in tree order.
    QStringList familyTexts() const
    {
        QStringList texts;
        for (int f = 0; f < tree->topLevelItemCount(); ++f)
            texts << tree->topLevelItem(f)->text(0);
        return texts;
    }

    // The kit combo's entries in combo order.
    QStringList kitTexts() const
    {
        QStringList texts;
        for (int i = 0; i < kits->count(); ++i)
            texts << kits->itemText(i);
        return texts;
    }

    // The engine index of the current tree item, or -1 when nothing is current or the current item
    // is a family heading, which holds no index.
    int currentTreeSound() const
    {
        const QTreeWidgetItem* item = tree->currentItem();
        return item && item->data(0, Qt::UserRole).isValid() ? item->data(0, Qt::UserRole).toInt() : -1;
    }

    QGroupBox* keysGroup = nullptr;
    QGroupBox* mixGroup = nullptr;
    QTreeWidget* tree = nullptr;
    QComboBox* kits = nullptr;
    QList<QPushButton*> buttons;
    // In findChildren order, which the tests take as fader order, matching levelLabels and
    // Engine::Level from 0 to 3.
    QList<QSlider*> sliders;
    QLabel* name = nullptr;
    QLabel* position = nullptr;
    QLabel* bank = nullptr;
    QLabel* status = nullptr;
    QLabel* kitLabel = nullptr;
    // The labels left after status, name, position, bank and kit label are picked out: the faders'
    // names, in the sliders' order.
    QList<QLabel*> levelLabels;
};

// An engine and its panel, the panel made first as the main window does.
struct Rig
{
    // Members are built in declaration order, so the engine exists before the panel takes its
    // address and the panel exists before PanelParts scans it; they are destroyed in reverse
    // order, so the panel goes before the engine.
    Engine engine;
    SoundPanel panel{&engine};
    PanelParts parts{panel};

    // Waits for one of `settled`. An output that is not there yet is
    // retried by the engine every few seconds, so a busy server only delays.
    bool startWith(const QString& bankPath, const QList<Engine::State>& settled)
    {
        // The engine is started only after the bank path is set in the variable it is given its
        // banks through.
        qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(bankPath));
        engine.start();
        // Polls with events processed for up to thirty seconds; on timeout the state and its
        // detail are logged and false is returned, so the caller's QVERIFY fails with that
        // context.
        const bool ok = QTest::qWaitFor([&] { return settled.contains(engine.state()); }, readyTimeoutMs);
        if (!ok)
            qWarning("engine state %d: %s", int(engine.state()), qPrintable(engine.stateDetail()));
        return ok;
    }

    // For tests that need the engine fully running with the given bank.
    bool startReady(const QString& bankPath) { return startWith(bankPath, {Engine::State::Ready}); }
};

} // namespace

class SoundPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void beforeTheEngineStarts();
    void fillsItselfFromTheLoadedBank();
    void treeChoiceSelectsOnce();
    void selectionsElsewhereFollowWithoutEcho_data();
    void selectionsElsewhereFollowWithoutEcho();
    void controllerFaderMovesSliderWithoutEcho_data();
    void controllerFaderMovesSliderWithoutEcho();
    void sliderSendsItsLevelOnce();
    void kitChoiceBothWays();
    void noKitsLeavesComboEmptyAndDisabled();
    void statusText_data();
    void statusText();
    void silentServersSentence_data();
    void silentServersSentence();
    void sentenceFollowsEngineState_data();
    void sentenceFollowsEngineState();
    void sentenceFollowsThePeriodWhilePlaying();
    void showsTheBankAndWhatWasSkipped();
    void followsABankChosenWhilePlaying();
    void switchesLanguageWithoutSelecting();
    void namesForTheDisplay_data();
    void namesForTheDisplay();
    void survivesEngineDeletedFirst();
    void fullGeneralMidiBank_data();
    void fullGeneralMidiBank();

private:
    QTemporaryDir dir;
    // Owned through a pointer so it can be started in initTestCase and stopped in cleanupTestCase,
    // after every engine of the tests is gone.
    std::unique_ptr<JackServer> server;
    // Ten sounds and two kits, added in an order that differs from the engine's.
    QString bankPath;
    // Two pianos and no kit.
    QString noKitBankPath;
    // A truncated file, for the bank error state.
    QString damagedBankPath;
};

void SoundPanelTest::initTestCase()
{
    QVERIFY(dir.isValid());
    // Nothing of the user's: settings, and no system sound folders either.
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("settings"));
    // The data folder points at a path that is never created.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dir.filePath("nodata")));

    // The presets in bank 128 are the kits: Standard Kit at program 0 and Electronic Kit at
    // program 25, listed in the combo in that order; the other ten are the sounds in testSounds.
    Sf2Writer bank;
    bank.addPreset(0, 25, "Steel Guitar")
        .addPreset(0, 0, "Grand Piano")
        .addPreset(128, 25, "Electronic Kit")
        .addPreset(8, 4, "Tine Piano 2")
        .addPreset(0, 4, "Tine Piano")
        .addPreset(0, 1, "Bright <b>Piano</b>")
        .addPreset(0, 11, "Vibraphone")
        .addPreset(0, 24, "Nylon Guitar")
        .addPreset(0, 127, "Gunshot")
        .addPreset(0, 33, "Finger Bass")
        .addPreset(128, 0, "Standard Kit")
        .addPreset(0, 56, "Trumpet");
    bankPath = dir.filePath("test.sf2");
    QVERIFY(bank.write(bankPath));

    Sf2Writer noKits;
    noKits.addPreset(0, 0, "Only Piano").addPreset(0, 1, "Other Piano");
    noKitBankPath = dir.filePath("nokits.sf2");
    QVERIFY(noKits.write(noKitBankPath));

    damagedBankPath = dir.filePath("damaged.sf2");
    // Truncated, so it cannot be read and the engine reports a bank error.
    QVERIFY(Sf2Writer::writeDamaged(Sf2Writer::Damage::Truncated, damagedBankPath));

    // Started after the banks are written; on failure the server's error text is printed.
    server = std::make_unique<JackServer>();
    QVERIFY2(server->start(), qPrintable(server->errorText()));
}

void SoundPanelTest::init()
{
    // Empty settings each time, so every engine starts on the first sound and the standard kit,
    // with default levels.
    QSettings().clear();
    // English each time, since several tests switch to another language and the texts compared
    // here are English.
    qv::core::applyLanguage(QStringLiteral("en"));
}

void SoundPanelTest::cleanupTestCase()
{
    // The language is released, then the JACK server is stopped last, once no engine uses it.
    qv::core::releaseLanguage();
    server.reset();
}

// A panel whose engine was never started: the starting sentence, no sound, three disabled buttons,
// an empty tree and an empty, disabled kit combo.
void SoundPanelTest::beforeTheEngineStarts()
{
    Rig rig;
    const PanelParts& p = rig.parts;
    QCOMPARE(p.status->text(), QStringLiteral("Sound: starting..."));
    QCOMPARE(p.name->text(), QStringLiteral("No sound"));
    QCOMPARE(p.position->text(), QString());
    QCOMPARE(p.buttons.size(), 3);
    for (QPushButton* button : p.buttons)
        QVERIFY(!button->isEnabled());
    QCOMPARE(p.tree->topLevelItemCount(), 0);
    QCOMPARE(p.kits->count(), 0);
    QVERIFY(!p.kits->isEnabled());

    // The four faders' levels, as the engine holds them, in fader order.
    QCOMPARE(p.sliders.size(), 4);
    QCOMPARE(p.levelLabels.size(), 4);
    const QStringList names = {"Volume", "Reverb", "Chorus", "Drums"};
    for (int i = 0; i < 4; ++i) {
        // Engine::Level(i) for i from 0 to 3 are the four faders' levels, so slider i shows level
        // i.
        QCOMPARE(p.sliders[i]->value(), rig.engine.level(Engine::Level(i)));
        QCOMPARE(p.sliders[i]->maximum(), 127);
        QCOMPARE(p.levelLabels[i]->text(), names[i]);
        QCOMPARE(p.levelLabels[i]->buddy(), p.sliders[i]);
        QCOMPARE(p.sliders[i]->toolTip(), QStringLiteral("Fader %1 of the MiniLab").arg(i + 1));
    }
    QCOMPARE(p.kitLabel->text(), QStringLiteral("Drum kit of the &pads:"));
}

// With the test bank loaded, the tree holds every sound under its family, and the first sound and
// standard kit are chosen.
void SoundPanelTest::fillsItselfFromTheLoadedBank()
{
    Rig rig;
    QVERIFY(rig.startReady(bankPath));
    const PanelParts& p = rig.parts;

    // Families in the order of their first sound; no item for the organs.
    QCOMPARE(p.familyTexts(), (QStringList{"Pianos", "Chromatic percussion", "Guitars", "Basses", "Brass",
                                           "Sound effects"}));
    for (int f = 0; f < p.tree->topLevelItemCount(); ++f) {
        // Headings are only enabled, not selectable, and hold no index, so they cannot stand for a
        // sound.
        QCOMPARE(p.tree->topLevelItem(f)->flags(), Qt::ItemIsEnabled);
        QVERIFY(!p.tree->topLevelItem(f)->data(0, Qt::UserRole).isValid());
    }
    for (int i = 0; i < testSounds.size(); ++i) {
        QTreeWidgetItem* item = p.soundItem(i);
        QVERIFY2(item, qPrintable(testSounds[i]));
        // Each sound shows its one-based number padded to three digits, two spaces, then its name:
        // index 6 gives "007  Steel Guitar".
        QCOMPARE(item->text(0), QStringLiteral("%1  %2").arg(i + 1, 3, 10, QLatin1Char('0')).arg(testSounds[i]));
    }
    QCOMPARE(p.soundItem(6)->text(0), QStringLiteral("007  Steel Guitar"));
    QCOMPARE(p.soundItem(6)->parent()->text(0), QStringLiteral("Guitars"));

    // Empty settings: the first sound and the standard kit.
    QCOMPARE(p.name->text(), QStringLiteral("Grand Piano"));
    // The position counts from one over all ten sounds: index 0 is sound 1 of 10.
    QCOMPARE(p.position->text(), QStringLiteral("Pianos - sound 1 of 10"));
    QCOMPARE(p.currentTreeSound(), 0);
    // Only the family of the current sound is expanded.
    QVERIFY(p.tree->topLevelItem(0)->isExpanded());
    QVERIFY(!p.tree->topLevelItem(1)->isExpanded());
    for (QPushButton* button : p.buttons)
        QVERIFY(button->isEnabled());
    QCOMPARE(p.kitTexts(), (QStringList{"Standard Kit", "Electronic Kit"}));
    QCOMPARE(p.kits->currentIndex(), 0);
    QVERIFY(p.kits->isEnabled());

    // Outside texts are shown as written (at the next frame).
    rig.engine.selectSound(1);
    QTRY_COMPARE(p.name->text(), QStringLiteral("Bright <b>Piano</b>"));
    QCOMPARE(p.name->textFormat(), Qt::PlainText);
    QCOMPARE(p.position->textFormat(), Qt::PlainText);
    QCOMPARE(p.status->textFormat(), Qt::PlainText);

    // A panel made after the bank was loaded shows the same.
    SoundPanel late(&rig.engine);
    PanelParts q(late);
    QCOMPARE(q.familyTexts(), p.familyTexts());
    QCOMPARE(q.kitTexts(), p.kitTexts());
    QCOMPARE(q.currentTreeSound(), 1);
    QCOMPARE(q.status->text(), p.status->text());
}

// A mouse click on a sound selects it in the engine at once and exactly once, and a click on a
// family heading selects nothing.
void SoundPanelTest::treeChoiceSelectsOnce()
{
    Rig rig;
    QVERIFY(rig.startReady(bankPath));
    const PanelParts& p = rig.parts;
    // Shown at a size where the tree has visible rows, because a click lands at an item's visual
    // rectangle.
    rig.panel.resize(900, 320);
    rig.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.panel));

    // The spy starts after setup, so only the click's selection is counted.
    QSignalSpy chosen(&rig.engine, &Engine::soundChanged);
    // Steel Guitar's family is collapsed at first, so it is expanded and scrolled to before its
    // rectangle is used.
    QTreeWidgetItem* guitars = p.soundItem(6)->parent();
    guitars->setExpanded(true);
    QTreeWidgetItem* steel = p.soundItem(6);
    p.tree->scrollToItem(steel);
    QTest::mouseClick(p.tree->viewport(), Qt::LeftButton, {}, p.tree->visualItemRect(steel).center());
    // The engine holds the choice as soon as the click returns; the panel's labels follow later.
    QCOMPARE(rig.engine.currentSound(), 6);
    QCOMPARE(p.currentTreeSound(), 6);
    QTRY_COMPARE(p.name->text(), QStringLiteral("Steel Guitar"));
    QCOMPARE(p.position->text(), QStringLiteral("Guitars - sound 7 of 10"));
    // Once the panel has shown the choice, it must not have chosen again.
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 6);

    // A family is a heading, not a sound.
    QTest::mouseClick(p.tree->viewport(), Qt::LeftButton, {}, p.tree->visualItemRect(guitars).center());
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(rig.engine.currentSound(), 6);
}

// Rows: the sound chosen first, one action on the engine or a panel button, and the sound expected
// after it. Turning left from 0 wraps to 9, the last of ten; next family from 1 in Pianos goes to
// 4, the first of Chromatic percussion; from 9 in the last family it wraps to 0; the Next family
// button from 5 in Guitars goes to 7, the first of Basses.
void SoundPanelTest::selectionsElsewhereFollowWithoutEcho_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<PanelAction>("action");
    QTest::addColumn<int>("expected");

    // Looks the button up by its text only when the row runs, since each row builds its own panel;
    // a missing button fails the row.
    auto click = [](const QString& text) {
        return PanelAction([text](Engine&, SoundPanel& panel) {
            QPushButton* button = PanelParts(panel).button(text);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        });
    };
    QTest::newRow("encoder turned right") << 2 << PanelAction([](Engine& e, SoundPanel&) { e.stepSound(1); }) << 3;
    QTest::newRow("encoder turned left past the first sound")
        << 0 << PanelAction([](Engine& e, SoundPanel&) { e.stepSound(-1); }) << 9;
    QTest::newRow("encoder pressed: next family")
        << 1 << PanelAction([](Engine& e, SoundPanel&) { e.nextFamily(); }) << 4;
    QTest::newRow("encoder pressed on the last family wraps")
        << 9 << PanelAction([](Engine& e, SoundPanel&) { e.nextFamily(); }) << 0;
    QTest::newRow("Next button") << 6 << click("Next") << 7;
    QTest::newRow("Previous button") << 4 << click("Previous") << 3;
    QTest::newRow("Next family button") << 5 << click("Next family") << 7;
}

void SoundPanelTest::selectionsElsewhereFollowWithoutEcho()
{
    QFETCH(int, from);
    QFETCH(PanelAction, action);
    QFETCH(int, expected);

    Rig rig;
    QVERIFY(rig.startReady(bankPath));
    const PanelParts& p = rig.parts;
    rig.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.panel));
    // The starting sound is selected and the tree shown to follow it before the spy is made, so
    // that selection is not counted.
    rig.engine.selectSound(from);
    QTRY_COMPARE(p.currentTreeSound(), from);

    QSignalSpy chosen(&rig.engine, &Engine::soundChanged);
    action(rig.engine, rig.panel);
    QCOMPARE(rig.engine.currentSound(), expected);
    QTRY_COMPARE(p.name->text(), testSounds[expected]);
    QCOMPARE(p.currentTreeSound(), expected);
    // The family of the new sound is expanded, so the current item can be seen.
    QVERIFY(p.soundItem(expected)->parent()->isExpanded());
    // A panel that sent its own tree change back would have selected twice.
    QCOMPARE(chosen.size(), 1);
}

// Rows: a level and the value to set; the keys' volume and pan have no slider, so those rows
// expect all four sliders unchanged.
void SoundPanelTest::controllerFaderMovesSliderWithoutEcho_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("value");

    QTest::newRow("fader 1: volume") << int(Engine::Master) << 12;
    QTest::newRow("fader 2: reverb") << int(Engine::Reverb) << 101;
    QTest::newRow("fader 3: chorus") << int(Engine::Chorus) << 127;
    QTest::newRow("fader 4: drums at 0") << int(Engine::Drums) << 0;
    QTest::newRow("knob 1: keys volume has no slider") << int(Engine::KeysVolume) << 3;
    QTest::newRow("knob 2: keys pan has no slider") << int(Engine::KeysPan) << 120;
}

void SoundPanelTest::controllerFaderMovesSliderWithoutEcho()
{
    QFETCH(int, level);
    QFETCH(int, value);

    Rig rig;
    QVERIFY(rig.startReady(bankPath));
    const PanelParts& p = rig.parts;
    // Kept to show that only the slider of the changed level moves.
    QList<int> before;
    for (QSlider* slider : p.sliders)
        before << slider->value();

    QSignalSpy changed(&rig.engine, &Engine::levelChanged);
    rig.engine.setLevel(Engine::Level(level), value);
    // One levelChanged, from setLevel itself; a panel sending the level back would add another.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(rig.engine.level(Engine::Level(level)), value);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(p.sliders[i]->value(), i == level ? value : before[i]);

    // The engine's word is shown, never sent back: announced by hand with
    // a value the engine does not hold, an echo would change the engine.
    const int held = rig.engine.level(Engine::Level(level));
    // Stays within 0 to 127 and differs from the held value: 101 gives 23, 127 gives 49, 0 gives
    // 50.
    emit rig.engine.levelChanged(Engine::Level(level), (value + 50) % 128);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(rig.engine.level(Engine::Level(level)), held);
}

// A key press on a slider sends one level change to the engine, which holds it and stores it in
// the settings.
void SoundPanelTest::sliderSendsItsLevelOnce()
{
    Rig rig;
    QVERIFY(rig.startReady(bankPath));
    // Sliders are in Engine::Level order, so the reverb enum indexes its slider.
    QSlider* reverb = rig.parts.sliders[Engine::Reverb];
    const int start = rig.engine.level(Engine::Reverb);

    QSignalSpy changed(&rig.engine, &Engine::levelChanged);
    // Up raises the slider by one step, here one, so start + 1 is expected.
    QTest::keyClick(reverb, Qt::Key_Up);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<Engine::Level>(), Engine::Reverb);
    QCOMPARE(changed.at(0).at(1).toInt(), start + 1);
    QCOMPARE(rig.engine.level(Engine::Reverb), start + 1);
    QCOMPARE(QSettings().value("sound/reverb").toInt(), start + 1);

    // End moves to the slider's maximum, 127, in one change.
    QTest::keyClick(reverb, Qt::Key_End);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(rig.engine.level(Engine::Reverb), 127);
}

// A kit chosen in the combo reaches the engine once and is stored by its program; a kit chosen in
// the engine moves the combo without choosing again.
void SoundPanelTest::kitChoiceBothWays()
{
    Rig rig;
    QVERIFY(rig.startReady(bankPath));
    QComboBox* kits = rig.parts.kits;

    QSignalSpy chosen(&rig.engine, &Engine::kitChanged);
    // Index 1 is Electronic Kit, program 25 in bank 128, and that program is what the setting
    // keeps.
    kits->setCurrentIndex(1); // as a user choice does
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(rig.engine.currentKit(), 1);
    QCOMPARE(QSettings().value("sound/kitProgram").toInt(), 25);

    // From elsewhere: shown, and not chosen a second time.
    rig.engine.selectKit(0);
    // Two signals in all: the combo's choice and selectKit; an echo from the combo would make
    // three.
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(kits->currentIndex(), 0);
}

// With no kit in the bank the engine's kit is -1 and the combo stays empty and disabled; both
// pianos fall in one family.
void SoundPanelTest::noKitsLeavesComboEmptyAndDisabled()
{
    Rig rig;
    QVERIFY(rig.startReady(noKitBankPath));
    QCOMPARE(rig.engine.currentKit(), -1);
    QCOMPARE(rig.parts.kits->count(), 0);
    QCOMPARE(rig.parts.kits->currentIndex(), -1);
    QVERIFY(!rig.parts.kits->isEnabled());
    QCOMPARE(rig.parts.familyTexts(), QStringList{"Pianos"});
}

// Rows of an engine status and the sentence statusText makes of it. Latency is rounded to whole
// milliseconds, with a half rounding up: 10.67 and 10.5 give 11, 5.49 gives 5. The rate is given
// in kHz without needless decimals, 44.1 and 48, and its decimal separator follows the locale:
// "fr" gives 44,1. The bank row's path holds a place marker that must not be replaced.
void SoundPanelTest::statusText_data()
{
    QTest::addColumn<Engine::State>("state");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<unsigned>("rate");
    QTest::addColumn<double>("latency");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");

    using S = Engine::State;
    QTest::newRow("off") << S::Off << "" << "" << 0u << 0.0 << "en" << "Sound: starting...";
#if defined(Q_OS_LINUX)
    QTest::newRow("no bank: the packages and the menu entry")
        << S::NoBank << ""
        << "" << 0u << 0.0 << "en"
        << "No sound bank found. Install one with the package timgm6mb-soundfont, fluid-soundfont-gm or "
           "musescore-general-soundfont, or choose a .sf2 file with File > Sound bank...";
#else
    QTest::newRow("no bank: the menu entry")
        << S::NoBank << ""
        << "" << 0u << 0.0 << "en"
        << "No sound bank found: choose a .sf2 file with File > Sound bank..., or reinstall Quavermint (or set "
           "the QUAVERMINT_SOUNDS variable to a folder of .sf2 files).";
#endif
    QTest::newRow("bank error: place markers in the path stay as written")
        << S::BankError << "Not a SoundFont" << "/banks/100%2 real.sf2" << 0u << 0.0 << "en"
        << "The sound bank " + QDir::toNativeSeparators("/banks/100%2 real.sf2") + " cannot be read: Not a SoundFont";
    QTest::newRow("no device") << S::NoDevice << "No audio output device" << "" << 0u << 0.0 << "en"
                               << "No sound output found: plug in headphones or speakers. "
                                  "Quavermint tries again every few seconds.";
    QTest::newRow("device error")
        << S::DeviceError << "The sound output stopped (device unplugged or taken by another program)" << ""
        << 0u << 0.0 << "en"
        << "The sound output cannot be used (The sound output stopped (device unplugged or taken by another "
           "program)). Close the programs that may hold it; Quavermint tries again every few seconds.";
    QTest::newRow("ready at 44.1 kHz, 10.67 ms") << S::Ready << "" << "" << 44100u << 10.67 << "en"
                                                 << "Sound: Out <1> (JACK), 44.1 kHz, latency about 11 ms.";
    QTest::newRow("ready at 48 kHz, a half rounds up") << S::Ready << "" << "" << 48000u << 10.5 << "en"
                                                       << "Sound: Out <1> (JACK), 48 kHz, latency about 11 ms.";
    QTest::newRow("ready at 96 kHz, below a half rounds down")
        << S::Ready << "" << "" << 96000u << 5.49 << "en" << "Sound: Out <1> (JACK), 96 kHz, latency about 5 ms.";
    QTest::newRow("numbers in the interface language")
        << S::Ready << "" << "" << 44100u << 10.67 << "fr" << "Sound: Out <1> (JACK), 44,1 kHz, latency about 11 ms.";
}

// statusText is static and needs no engine; device and backend names are fixed, with markup
// characters in the device name that stay as written.
void SoundPanelTest::statusText()
{
    QFETCH(Engine::State, state);
    QFETCH(QString, detail);
    QFETCH(QString, bank);
    QFETCH(unsigned, rate);
    QFETCH(double, latency);
    QFETCH(QString, language);
    QFETCH(QString, expected);

    SoundPanel::EngineStatus status;
    status.state = state;
    status.detail = detail;
    status.bankPath = bank;
    status.deviceName = QStringLiteral("Out <1>");
    status.backendName = QStringLiteral("JACK");
    status.sampleRate = rate;
    status.latencyMs = latency;
    // The sentence's words stay English here; only the numbers follow.
    QCOMPARE(SoundPanel::statusText(status, QLocale(language)), expected);
}

// Rows: the state, the servers that did not answer, and how they are named in the sentence, in
// list order and joined by a comma. PulseAudio is named PipeWire/PulseAudio and PipeWire's JACK
// door PipeWire (JACK); an empty list keeps the plain no-device sentence.
void SoundPanelTest::silentServersSentence_data()
{
    using S = Engine::State;
    using Server = qv::audio::SoundServer;
    QTest::addColumn<Engine::State>("state");
    QTest::addColumn<QList<Server>>("silent");
    QTest::addColumn<QString>("servers"); // empty: the sentence without servers

    QTest::newRow("no device, no server answered")
        << S::NoDevice << QList<Server>{Server::PulseAudio, Server::Jack} << "PipeWire/PulseAudio, JACK";
    QTest::newRow("no device, PipeWire through both of its doors")
        << S::NoDevice << QList<Server>{Server::PulseAudio, Server::PipeWireJack}
        << "PipeWire/PulseAudio, PipeWire (JACK)";
    QTest::newRow("device error, only JACK tried") << S::DeviceError << QList<Server>{Server::Jack} << "JACK";
    QTest::newRow("no device, a server answered") << S::NoDevice << QList<Server>{} << "";
}

// A missing server is no missing device: the sentence names the servers
// tried and says to start one, and keeps the retry.
void SoundPanelTest::silentServersSentence()
{
    QFETCH(Engine::State, state);
    QFETCH(QList<qv::audio::SoundServer>, silent);
    QFETCH(QString, servers);

    SoundPanel::EngineStatus status;
    status.state = state;
    // The same detail as the no-device row of statusText, so an empty list must give that same
    // sentence.
    status.detail = QStringLiteral("No audio output device");
    status.silentServers = silent;
    const QString text = SoundPanel::statusText(status, QLocale());
    if (servers.isEmpty()) {
        QCOMPARE(text, QStringLiteral("No sound output found: plug in headphones or speakers. "
                                      "Quavermint tries again every few seconds."));
    } else {
        QCOMPARE(text, QStringLiteral("No sound server answered (%1): start your sound server, or log in to a "
                                      "desktop session. Quavermint tries again every few seconds.")
                           .arg(servers));
    }
}

// Rows: the bank to start with, whether the test's JACK server is left to answer, and the states
// the engine may settle in; a missing file gives NoBank and the truncated bank gives BankError.
void SoundPanelTest::sentenceFollowsEngineState_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<QList<Engine::State>>("states"); // any of these

    using S = Engine::State;
    QTest::newRow("ready") << bankPath << true << QList<S>{S::Ready};
    QTest::newRow("no bank anywhere") << dir.filePath("missing.sf2") << true << QList<S>{S::NoBank};
    QTest::newRow("damaged bank") << damagedBankPath << true << QList<S>{S::BankError};
    // Without a server, depending on the machine's other audio systems.
    QTest::newRow("no output") << bankPath << false << QList<S>{S::NoDevice, S::DeviceError};
}

void SoundPanelTest::sentenceFollowsEngineState()
{
    QFETCH(QString, bank);
    QFETCH(bool, serverUp);
    QFETCH(QList<Engine::State>, states);

    // A server object that is never started points the engine at nothing.
    std::unique_ptr<JackServer> absent;
    if (!serverUp)
        absent = std::make_unique<JackServer>();

    Rig rig;
    // Waits for any of the row's states; the expected sentence is then built from the engine's own
    // status, so the label is checked against whatever state was reached.
    QVERIFY(rig.startWith(bank, states));
    const QString expected = SoundPanel::statusText(SoundPanel::engineStatus(rig.engine), QLocale());
    QCOMPARE(rig.parts.status->text(), expected);
    QCOMPARE(rig.parts.status->accessibleName(), expected);
    // Ready on the test's server: 48 kHz, and the latency rounded with qRound as the sentence
    // rounds it.
    if (rig.engine.state() == Engine::State::Ready) {
        QVERIFY2(expected.contains(QStringLiteral(", 48 kHz, latency about %1 ms.")
                                       .arg(qRound(rig.engine.latencyMs()))),
                 qPrintable(expected));
    }
    // Without a readable bank there are no sounds: no tree, no name, and the bank line is hidden.
    if (rig.engine.state() == Engine::State::NoBank || rig.engine.state() == Engine::State::BankError) {
        QCOMPARE(rig.parts.name->text(), QStringLiteral("No sound"));
        QCOMPARE(rig.parts.tree->topLevelItemCount(), 0);
        QVERIFY(rig.parts.bank->isHidden());
    } else {
        // The sounds are the bank's: they can be chosen with no output too.
        QCOMPARE(rig.parts.name->text(), QStringLiteral("Grand Piano"));
        QCOMPARE(rig.parts.tree->topLevelItemCount(), 6);
        QCOMPARE(rig.parts.kits->count(), 2);
        QVERIFY(rig.parts.kits->isEnabled());
        for (QPushButton* button : rig.parts.buttons)
            QVERIFY(button->isEnabled());
        // Choosing in the tree selects in the engine at once, output or not.
        rig.parts.tree->setCurrentItem(rig.parts.soundItem(5));
        QCOMPARE(rig.engine.currentSound(), 5);
    }
    if (rig.engine.state() == Engine::State::BankError)
        QVERIFY(expected.contains(QDir::toNativeSeparators(damagedBankPath)));
    // The test points PulseAudio and JACK at servers that are not there.
    if (rig.engine.state() == Engine::State::NoDevice)
        QVERIFY2(expected.startsWith(QStringLiteral("No sound server answered (PipeWire/PulseAudio, JACK): ")),
                 qPrintable(expected));
}

// The server may change its period while the engine plays (another program
// asks JACK for a larger buffer): the sentence says what is in use.
void SoundPanelTest::sentenceFollowsThePeriodWhilePlaying()
{
    Rig rig;
    QVERIFY(rig.startReady(bankPath));
    // The test needs the engine on the test's JACK server; another answering audio system makes
    // the test meaningless, so it is skipped.
    if (rig.engine.backendName() != QLatin1String("JACK"))
        QSKIP("another audio server answered before the test's JACK server");
    QLabel* status = rig.parts.status;
    // A second client that does not start a server, so it can only join one already running; a
    // null client fails the test.
    jack_client_t* other = jack_client_open("tst_soundpanel-period", JackNoStartServer, nullptr);
    QVERIFY(other);
    // 256, 1024 and back to 256 frames at 48 kHz.
    for (const auto& [frames, ms] : {std::pair{1024u, 21}, std::pair{256u, 5}}) {
        // jack_set_buffer_size returns 0 when the server took the new period.
        QCOMPARE(jack_set_buffer_size(other, frames), 0);
        QTRY_VERIFY2_WITH_TIMEOUT(status->text().contains(QStringLiteral("latency about %1 ms.").arg(ms)),
                                  qPrintable(status->text()), 10000);
        // The engine stays ready through each period change.
        QCOMPARE(rig.engine.state(), Engine::State::Ready);
    }
    jack_client_close(other);
}

void SoundPanelTest::showsTheBankAndWhatWasSkipped()
{
    // A folder given as the bank path: one file that is not RIFF, and one good bank with a name
    // holding markup.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString skipped = folder.filePath("a.sf2");
    const QString good = folder.filePath("b.sf2");
    QVERIFY(Sf2Writer::writeDamaged(Sf2Writer::Damage::NotRiff, skipped));
    Sf2Writer named;
    named.setName("Panel <i>Bank</i>").addPreset(0, 0, "Grand Piano");
    QVERIFY(named.write(good));

    Rig rig;
    QSignalSpy skips(&rig.engine, &Engine::bankSkipped);
    QVERIFY(rig.startReady(folder.path()));
    // The unreadable file is reported once through bankSkipped, and the good bank is loaded.
    QCOMPARE(skips.size(), 1);
    QLabel* bank = rig.parts.bank;
    // Two lines: the bank's name as written, markup included, then the skipped file and why.
    const QString expected = "Sound bank: Panel <i>Bank</i>\n" + QDir::toNativeSeparators(skipped)
                             + " was skipped: it cannot be loaded (Not a RIFF file).";
    QCOMPARE(bank->text(), expected);
    QCOMPARE(bank->accessibleName(), expected);
    QCOMPARE(bank->textFormat(), Qt::PlainText);
    // The tooltip gives the path of the bank in use, not of the skipped file.
    QCOMPARE(bank->toolTip(), QDir::toNativeSeparators(good));
    QVERIFY(!bank->isHidden());

    // In the language in effect.
    qv::core::applyLanguage(QStringLiteral("fr"));
    QTRY_VERIFY2(bank->text().startsWith("Banque de sons : Panel <i>Bank</i>\n"), qPrintable(bank->text()));
    QVERIFY(bank->text().contains(QDir::toNativeSeparators(skipped) + " a été ignoré"));
}

// A bank chosen while the engine runs replaces the tree, the kits and the current sound at once.
void SoundPanelTest::followsABankChosenWhilePlaying()
{
    Rig rig;
    QVERIFY(rig.startReady(bankPath));
    rig.engine.selectSound(5); // (0, 24) "Nylon Guitar"
    QTRY_COMPARE(rig.parts.name->text(), QStringLiteral("Nylon Guitar"));
    // Neither test bank is given a name, so both show the same bank line; only the tooltip's path
    // tells them apart.
    QCOMPARE(rig.parts.bank->text(), QStringLiteral("Sound bank: Test bank"));

    QString error;
    QVERIFY2(rig.engine.chooseBank(noKitBankPath, error), qPrintable(error));
    QCOMPARE(rig.parts.familyTexts(), QStringList{"Pianos"});
    QCOMPARE(rig.parts.kits->count(), 0);
    QVERIFY(!rig.parts.kits->isEnabled());
    // The guitar is not in this bank: its first sound is chosen.
    QTRY_COMPARE(rig.parts.name->text(), QStringLiteral("Only Piano"));
    QCOMPARE(rig.parts.currentTreeSound(), 0);
    QCOMPARE(rig.parts.bank->text(), QStringLiteral("Sound bank: Test bank"));
    QCOMPARE(rig.parts.bank->toolTip(), QDir::toNativeSeparators(noKitBankPath));
}

// A language switch rebuilds every text, the tree and the kit combo, and shows the same choice
// without selecting a sound or a kit in the engine.
void SoundPanelTest::switchesLanguageWithoutSelecting()
{
    Rig rig;
    QVERIFY(rig.startReady(bankPath));
    const PanelParts& p = rig.parts;
    rig.engine.selectSound(5);
    // Sound and kit are chosen before the spies exist, so only what the switch sends is counted.
    rig.parts.kits->setCurrentIndex(1);

    QSignalSpy sounds(&rig.engine, &Engine::soundChanged);
    QSignalSpy kits(&rig.engine, &Engine::kitChanged);
    QVERIFY(qv::core::applyLanguage(QStringLiteral("fr")));
    // The switch reaches the panel later, so this waits until the keys group's title has changed.
    QTRY_VERIFY(p.keysGroup->title() != QStringLiteral("Sound of the keys"));

    // Translates in the panel's context, so the expectations follow the installed French texts
    // instead of copying them.
    auto fr = [](const char* source) { return QCoreApplication::translate("qv::ui::SoundPanel", source); };
    QCOMPARE(p.keysGroup->title(), fr("Sound of the keys"));
    QCOMPARE(p.mixGroup->title(), fr("Drums and mix"));
    QVERIFY(p.button(fr("Next family")));
    QCOMPARE(p.familyTexts(), (QStringList{fr("Pianos"), fr("Chromatic percussion"), fr("Guitars"), fr("Basses"),
                                           fr("Brass"), fr("Sound effects")}));
    QCOMPARE(p.levelLabels[0]->text(), fr("Volume"));
    // Sound 5 is the sixth of ten, in Guitars, written through the translated format.
    QCOMPARE(p.position->text(), fr("%1 - sound %2 of %3").arg(fr("Guitars"), "6", "10"));
    QCOMPARE(p.status->text(),
             SoundPanel::statusText(SoundPanel::engineStatus(rig.engine), qv::core::interfaceLocale()));

    // The rebuilt tree shows the same choice and sent nothing.
    QCOMPARE(p.currentTreeSound(), 5);
    QVERIFY(p.soundItem(5)->parent()->isExpanded());
    QCOMPARE(p.kits->currentIndex(), 1);
    QCOMPARE(sounds.size(), 0);
    QCOMPARE(kits.size(), 0);

    // English again, waited for, so the panel's texts are English once more.
    QVERIFY(qv::core::applyLanguage(QStringLiteral("en")));
    QTRY_COMPARE(p.keysGroup->title(), QStringLiteral("Sound of the keys"));
}

// Rows: the language, a name function, the name's English source, the display's short English
// form, and whether the display shows the translation or the English.
void SoundPanelTest::namesForTheDisplay_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<NameFunction>("name");
    QTest::addColumn<QString>("english");
    // The display's own short form, in the display's context; empty where the
    // display shows the window's name.
    QTest::addColumn<QString>("displayEnglish");
    QTest::addColumn<bool>("displayShowsTranslation");

    using Name = NameFunction;
    QTest::newRow("Japanese family: English on the display")
        << "ja" << Name([](bool d) { return familyName(0, d); }) << "Pianos"
        << "Pianos" << false;
    QTest::newRow("Chinese drum: English on the display")
        << "zh_CN" << Name([](bool d) { return drumName(36, d); }) << "Kick" << QString() << false;
    QTest::newRow("French level: accents transliterate")
        << "fr" << Name([](bool d) { return levelName(3, d); }) << "Drums" << QString() << true;
    QTest::newRow("Russian family: short form, Cyrillic transliterates")
        << "ru" << Name([](bool d) { return familyName(15, d); }) << "Sound effects"
        << "Sound FX" << true;
    QTest::newRow("German family: short form")
        << "de" << Name([](bool d) { return familyName(1, d); }) << "Chromatic percussion"
        << "Chrom. perc." << true;
}

// The row only tests something if the language holds a translation of the name; name(false), the
// window's form, must be that translation.
void SoundPanelTest::namesForTheDisplay()
{
    QFETCH(QString, language);
    QFETCH(NameFunction, name);
    QFETCH(QString, english);
    QFETCH(QString, displayEnglish);
    QFETCH(bool, displayShowsTranslation);

    QVERIFY(qv::core::applyLanguage(language));
    const QString translated = QCoreApplication::translate("qv::ui::SoundPanel", english.toUtf8().constData());
    QVERIFY2(translated != english, qPrintable(language));
    QCOMPARE(name(false), translated);
    // No short form: the display shows the full name, translated or English depending on the row.
    if (displayEnglish.isEmpty()) {
        QCOMPARE(name(true), displayShowsTranslation ? translated : english);
        return;
    }
    // The short form is translated in the main window's context and must also exist in the
    // language.
    const QString displayTranslated = QCoreApplication::translate("qv::ui::MainWindow", displayEnglish.toUtf8().constData());
    QVERIFY2(displayTranslated != displayEnglish, qPrintable(language));
    QCOMPARE(name(true), displayShowsTranslation ? displayTranslated : displayEnglish);
}

// The engine is deleted first while the panel lives; every input path afterwards must run without
// it, and the panel then shows no sound.
void SoundPanelTest::survivesEngineDeletedFirst()
{
    // Not a Rig, which holds its engine by value; a unique_ptr lets the engine go first.
    auto engine = std::make_unique<Engine>();
    SoundPanel panel(engine.get());
    PanelParts p(panel);
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(bankPath));
    engine->start();
    QTRY_COMPARE_WITH_TIMEOUT(engine->state(), Engine::State::Ready, readyTimeoutMs);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    // The main window deletes the engine before its widgets.
    engine.reset();
    // A slider key, a button click, a kit choice, a tree choice and a retranslation, each after
    // the engine is gone.
    QTest::keyClick(p.sliders[0], Qt::Key_Up);
    QTest::mouseClick(p.button("Next"), Qt::LeftButton);
    p.kits->setCurrentIndex(1);
    p.tree->setCurrentItem(p.soundItem(3));
    panel.retranslate();
    QCOMPARE(p.name->text(), QStringLiteral("No sound"));
}

// Rows: the panel's width, where 0 means the width of its minimum size hint, and the language.
void SoundPanelTest::fullGeneralMidiBank_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("language");
    QTest::newRow("main window width") << 1068 << "en";
    QTest::newRow("narrowest") << 0 << "en";
    QTest::newRow("narrowest, German") << 0 << "de";
}

// The panel as the user sees it with a whole General MIDI bank.
// QV_SCREENSHOTS=<folder> keeps a picture of each row.
void SoundPanelTest::fullGeneralMidiBank()
{
    QFETCH(int, width);
    QFETCH(QString, language);
    const QString gm = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
    // Skipped when the bank file is not installed.
    if (!QFile::exists(gm))
        QSKIP("no General MIDI bank installed (scripts/install-deps installs one)");
    QVERIFY(qv::core::applyLanguage(language));

    Rig rig;
    QVERIFY(rig.startReady(gm));
    const PanelParts& p = rig.parts;
    const int count = rig.engine.sounds().size();
    // A third of the way through the list, so the current sound sits far from the top and must be
    // scrolled to.
    rig.engine.selectSound(count / 3);
    // At least 280 pixels high, or taller when the size hint asks for more.
    rig.panel.resize(width ? width : rig.panel.minimumSizeHint().width(), std::max(rig.panel.sizeHint().height(), 280));
    rig.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.panel));

    QCOMPARE(p.tree->topLevelItemCount(), 16);
    int items = 0;
    for (int f = 0; f < 16; ++f) {
        QCOMPARE(p.tree->topLevelItem(f)->text(0), familyName(f, false));
        items += p.tree->topLevelItem(f)->childCount();
    }
    // The children add up to the engine's sound count, so no sound is left out or listed twice.
    QCOMPARE(items, count);
    // The current sound is scrolled into view, inside the tree's viewport.
    QTRY_COMPARE(p.currentTreeSound(), count / 3);
    // The item's whole rectangle lies inside the viewport, not just part of it.
    QVERIFY(p.tree->viewport()->rect().contains(p.tree->visualItemRect(p.soundItem(count / 3))));
    // Nothing the user needs to read is cut: whole button texts, the name.
    for (QPushButton* button : p.buttons)
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    QVERIFY(p.name->width() >= p.name->sizeHint().width());

    const QString folder = qEnvironmentVariable("QV_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        // Named by the panel's actual width and the language, for example soundpanel-1068-en.png.
        const QString file = QStringLiteral("soundpanel-%1-%2.png").arg(rig.panel.width()).arg(language);
        QVERIFY(rig.panel.grab().save(QDir(folder).filePath(file)));
    }
}

QTEST_MAIN(SoundPanelTest)
#include "tst_soundpanel.moc"
