// The texts the program writes to the controller's display, in every
// language: as the controller shows them (display rule, then the controller
// link's transliteration) and filled with their widest arguments, each fits
// its field wherever the English text does.

#include "core/language.h"
#include "core/tstranslator.h"
#include "device/labsupport/catalogue.h"
#include "device/labsupport/transliteration.h"
#include "instrument/soundnames.h"

#include <QTest>

#include <algorithm>
#include <functional>

using qv::instrument::drumName;
using qv::instrument::familyName;
using qv::instrument::levelName;

namespace {

// Value pop-ups of the KeyLab Essential mk3 hold 12 characters a line.
constexpr int popupField = 12;
// A sound's position in the whole list, as the idle display shows it after
// the family: General MIDI banks hold fewer than a thousand sounds.
const QString widestSoundNumber = QStringLiteral("999");

// The narrowest display line among the catalogue's models.
int lineField()
{
    int narrowest = 0;
    for (const qv::labsupport::DeviceModel* model = qv::labsupport::catalogue(); model->name; ++model) {
        if (model->displayLines > 0 && (narrowest == 0 || model->displayColumns < narrowest))
            narrowest = model->displayColumns;
    }
    return narrowest;
}

// The highest knob or fader number among the catalogue's models.
QString widestControlNumber()
{
    int most = 0;
    for (const qv::labsupport::DeviceModel* model = qv::labsupport::catalogue(); model->name; ++model)
        most = std::max({most, model->knobs, model->faders});
    return QString::number(most);
}

struct DisplayText
{
    QString name;                  // the English text, filled
    std::function<QString()> text; // in the language in effect, as the program makes it
    int field = 0;
    const char* source = nullptr;  // a "qv::ui::MainWindow" message, else a name table's entry
};

// As the controller link writes it to the display.
QString asShown(const QString& text)
{
    return QString::fromStdString(qv::labsupport::transliterate(text.toUtf8().constData()));
}

QList<DisplayText> displayTexts()
{
    const int line = lineField();
    QList<DisplayText> texts;
    const auto add = [&texts](const std::function<QString()>& text, int field, const char* source = nullptr) {
        texts.append({text(), text, field, source});
    };
    for (int family = 0; !familyName(family, true).isEmpty(); ++family)
        add([family] { return familyName(family, true) + QLatin1Char(' ') + widestSoundNumber; }, line);
    for (int note = 35; drumName(note, true) != QString::number(note); ++note)
        add([note] { return drumName(note, true); }, line);
    for (int level = 0; !levelName(level, true).isEmpty(); ++level)
        add([level] { return levelName(level, true); }, popupField);

    const auto mainWindowText = [&add](const char* source, int field, const QStringList& arguments = {}) {
        add([source, arguments] {
            QString text = qv::instrument::displayTr(source);
            for (const QString& argument : arguments)
                text = text.arg(argument);
            return text;
        }, field, source);
    };
    mainWindowText("Pad %1, velocity %2", line, {QStringLiteral("16"), QStringLiteral("127")});
    mainWindowText("Pads", line);
    mainWindowText("Bank B: extra drums", line);
    mainWindowText("Bank A: basic kit", line);
    mainWindowText("Knob %1", popupField, {widestControlNumber()});
    mainWindowText("Fader %1", popupField, {widestControlNumber()});
    mainWindowText("No sounds", line);
    mainWindowText("Ready to play", line);
    mainWindowText("No sound output", line);
    mainWindowText("All notes off", line);
    mainWindowText("Tempo %1", line, {QStringLiteral("300")});
    for (const char* button : {"Play", "Stop", "Record", "Loop", "Tap tempo"})
        mainWindowText(button, line);
    for (const char* looper : {"Recording", "Count-in", "Playing", "Overdub", "Stopped", "No take", "Layer undone",
                               "Take cleared", "Loop on", "Loop off", "Metronome on", "Metronome off"})
        mainWindowText(looper, line);
    mainWindowText("Layer %1", line, {QStringLiteral("99")});
    mainWindowText("Layers: %1", line, {QStringLiteral("99")});
    mainWindowText("%1 bars", line, {QStringLiteral("999")});
    mainWindowText("%1 s", line, {QStringLiteral("9999.9")});
    return texts;
}

} // namespace

class DisplayTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fitsWhereEnglishFits_data();
    void fitsWhereEnglishFits();

private:
    QList<DisplayText> texts;
    QString loaded;
    qv::core::TsTranslator catalogue;
};

void DisplayTextsTest::initTestCase()
{
    QVERIFY(qv::core::applyLanguage(QStringLiteral("en")));
    QCOMPARE(lineField(), 16);
    texts = displayTexts();
    QVERIFY(texts.size() > 50);
}

void DisplayTextsTest::cleanupTestCase()
{
    qv::core::releaseLanguage();
}

void DisplayTextsTest::fitsWhereEnglishFits_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("index");

    // Where the English does not fit (the pad and bank texts), the
    // translations are free too.
    for (const qv::core::LanguageEntry& language : qv::core::languages()) {
        if (qv::core::translationPath(language.code).isEmpty())
            continue;
        for (int i = 0; i < texts.size(); ++i) {
            if (asShown(texts[i].name).size() <= texts[i].field)
                QTest::addRow("%s: %s", qPrintable(language.code), qPrintable(texts[i].name))
                    << language.code << i;
        }
    }
}

void DisplayTextsTest::fitsWhereEnglishFits()
{
    QFETCH(QString, language);
    QFETCH(int, index);
    if (loaded != language) {
        QVERIFY(qv::core::applyLanguage(language));
        QVERIFY(catalogue.loadFile(qv::core::translationPath(language)));
        loaded = language;
    }
    const DisplayText& text = texts.at(index);
    // A row whose source the code no longer uses would pass unseen.
    if (text.source)
        QVERIFY2(!catalogue.translate("qv::ui::MainWindow", text.source).isNull(), text.source);

    const QString shown = asShown(text.text());
    QVERIFY2(shown.size() <= text.field,
             qPrintable(QStringLiteral("\"%1\" has %2 characters, the field %3").arg(shown).arg(shown.size()).arg(text.field)));
}

QTEST_GUILESS_MAIN(DisplayTextsTest)
#include "tst_displaytexts.moc"
