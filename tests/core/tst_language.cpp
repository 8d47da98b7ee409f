/*
 * Tests the language layer of core: how a UI language is picked from the system's ordered
 * UI-language list, which codes are known and where their translation files live, how the stored
 * choice is read and written, and how applying or releasing a language changes the installed
 * translator, the default locale and the widgets. A top-level watcher widget counts LanguageChange
 * events to show that each switch reaches the UI. A timer-driven helper records and then closes
 * the modal message boxes that the tests open. The translator and settings are application-wide,
 * so each test that needs a language applies one first.
 */
#include "core/language.h"
#include "core/messagebox.h"
#include "core/tstranslator.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace qv::core;

namespace {

// Counts the language-change events that reach a top-level widget.
class LanguageWatcher : public QWidget
{
public:
    // Only LanguageChange events raise this count. The test resets it to zero before each switch
    // it checks.
    int changes = 0;

protected:
    // Passing every event on to QWidget::changeEvent keeps the base class's own handling. Only the
    // counting is added here.
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        QWidget::changeEvent(event);
    }
};

// The translation a shipped file gives, read independently of the
// installed translator.
QString shippedTranslation(const QString& code, const char* context, const char* source)
{
    // A separate translator reads the shipped file directly, so the expected text does not come
    // from whatever applyLanguage installed. A file that fails to load yields a null string, and
    // callers reject that with isEmpty().
    TsTranslator translator;
    if (!translator.loadFile(translationPath(code)))
        return QString();
    return translator.translate(context, source);
}

// Holds what inspectModalBox recorded from the first message box it found. When no box appeared,
// every field keeps its default and seen stays false.
struct BoxSeen
{
    bool seen = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QWidget* parent = nullptr;
    QStringList buttons;
    // These two flags are only filled in when the box has exactly one button. They tell whether
    // that button is both the default button and the Escape button.
    bool okIsDefault = false;
    bool okIsEscape = false;
    // True only if a box was seen and Escape closed it before the forced close after 100 more
    // ticks.
    bool closedByEscape = false;
};

// Runs `show`, which opens a modal message box, looks at the box and closes
// it with Escape (or, should Escape fail, by force so the test cannot hang).
BoxSeen inspectModalBox(const std::function<void()>& show)
{
    BoxSeen seen;
    // Counts the ticks after Escape was sent while a modal box is still open. At 20 ms per tick,
    // 100 ticks is about two seconds before the box is closed by force.
    int ticksAfterEscape = 0;
    // show() blocks until the box closes, so this timer fires inside the box's own modal event
    // loop. That is the only way the lambda gets to see the box.
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // The box may not be shown yet on the first ticks. Until it is, a tick does nothing.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (!seen.seen) {
            seen.seen = true;
            seen.icon = box->icon();
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.format = box->textFormat();
            seen.parent = box->parentWidget();
            for (QAbstractButton* button : box->buttons())
                seen.buttons << button->text();
            // With more than one button, both flags stay false.
            if (box->buttons().size() == 1) {
                seen.okIsDefault = box->defaultButton() == box->buttons().first();
                seen.okIsEscape = box->escapeButton() == box->buttons().first();
            }
            // Escape is sent only once, at the first sighting. Later ticks only count toward the
            // force limit.
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        // If the box ignores Escape, it is rejected on tick 101. show() then returns, and the test
        // fails on closedByEscape instead of hanging.
        if (++ticksAfterEscape > 100)
            box->done(QDialog::Rejected);
    });
    timer.start();
    show();
    timer.stop();
    // A box that was never shown, or that needed the forced close, gives false.
    seen.closedByEscape = seen.seen && ticksAfterEscape <= 100;
    return seen;
}

} // namespace

class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void languageFromSystem_data();
    void languageFromSystem();
    void knownCodesAndPaths_data();
    void knownCodesAndPaths();
    void effectiveLanguageFallsBackToSystem_data();
    void effectiveLanguageFallsBackToSystem();
    void setting();
    void applySwitchesAndRefreshes();
    void applyFailureLeavesEnglish_data();
    void applyFailureLeavesEnglish();
    void releaseRemovesTranslator();
    void messageBox_data();
    void messageBox();
};

// Test mode moves the standard locations to test folders. The names choose which settings
// QSettings() opens, and clearing them makes each run start with no stored language.
void LanguageTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("QuavermintTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_language"));
    QSettings().clear();
}

void LanguageTest::cleanupTestCase()
{
    // Uninstalls the translator the tests left behind and clears the settings that setting()
    // wrote.
    releaseLanguage();
    QSettings().clear();
}

void LanguageTest::languageFromSystem_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("expected");

    // Each row gives the system's ordered UI-language list and the expected code. The first entry
    // that maps to a known language decides, and English is the result when none does. Example:
    // for {"zh-TW","ja-JP"}, traditional Chinese maps to nothing, so ja-JP gives ja.
    const auto row = [](const char* name, const QStringList& list, const char* expected) {
        QTest::newRow(name) << list << QString::fromLatin1(expected);
    };
    // pt-PT already maps to pt_BR, the only Portuguese, so en-US after it is never reached.
    row("European Portuguese, then en-US: first usable entry decides", {"pt-PT", "en-US"}, "pt_BR");
    row("Taiwan Chinese skipped, then ja-JP", {"zh-TW", "ja-JP"}, "ja");
    row("zh-Hans-CN", {"zh-Hans-CN"}, "zh_CN");
    row("zh-Hans-HK is simplified script", {"zh-Hans-HK"}, "zh_CN");
    row("zh-Hant-TW alone gives English", {"zh-Hant-TW"}, "en");
    row("zh-HK skipped, then fr", {"zh-HK", "fr"}, "fr");
    row("bare zh", {"zh"}, "zh_CN");
    row("zh-SG", {"zh-SG"}, "zh_CN");
    row("upper case ZH-CN", {"ZH-CN"}, "zh_CN");
    row("underscore zh_CN", {"zh_CN"}, "zh_CN");
    row("nl-NL only", {"nl-NL"}, "en");
    row("fr-CA", {"fr-CA"}, "fr");
    row("underscore de_AT", {"de_AT"}, "de");
    // en-GB maps to English, a known language, so it decides before fr-FR.
    row("en-GB before fr-FR", {"en-GB", "fr-FR"}, "en");
    row("unknown first, known second", {"nl-NL", "ru-RU"}, "ru");
    row("es-419", {"es-419"}, "es");
    row("it-CH", {"it-CH"}, "it");
    row("pt-BR", {"pt-BR"}, "pt_BR");
    // frr shares its first two letters with fr but is a different primary subtag, so it gives
    // English.
    row("primary is matched whole (frr is not fr)", {"frr"}, "en");
    row("empty entry", {""}, "en");
    row("empty list", {}, "en");
}

void LanguageTest::languageFromSystem()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, expected);
    QCOMPARE(qv::core::languageFromSystem(uiLanguages), expected);
}

void LanguageTest::knownCodesAndPaths_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("path");

    // English needs no file, so its path is empty and yet it counts as known. The other codes are
    // matched exactly: FR, pt-BR and bare pt are unknown, yet translationPath still builds a
    // resource path from them.
    QTest::newRow("en") << "en" << true << "";
    QTest::newRow("fr") << "fr" << true << ":/i18n/quavermint_fr.ts";
    QTest::newRow("pt_BR") << "pt_BR" << true << ":/i18n/quavermint_pt_BR.ts";
    QTest::newRow("zh_CN") << "zh_CN" << true << ":/i18n/quavermint_zh_CN.ts";
    // An empty code is unknown and gets an empty path, not a path ending in an underscore.
    QTest::newRow("empty code") << "" << false << "";
    QTest::newRow("upper case FR") << "FR" << false << ":/i18n/quavermint_FR.ts";
    QTest::newRow("pt-BR with a dash") << "pt-BR" << false << ":/i18n/quavermint_pt-BR.ts";
    QTest::newRow("bare pt") << "pt" << false << ":/i18n/quavermint_pt.ts";
}

void LanguageTest::knownCodesAndPaths()
{
    QFETCH(QString, code);
    QFETCH(bool, known);
    QFETCH(QString, path);
    QCOMPARE(isKnownLanguage(code), known);
    QCOMPARE(translationPath(code), path);
}

void LanguageTest::effectiveLanguageFallsBackToSystem_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("expected");

    // The expected fallback is computed from this machine's own locale, so these rows hold on any
    // system. Known codes come back as given. Empty, unknown or wrongly cased ones become the
    // system's choice.
    const QString system = qv::core::languageFromSystem(QLocale::system().uiLanguages());
    QTest::newRow("automatic") << "" << system;
    QTest::newRow("unknown code from another version") << "nl" << system;
    QTest::newRow("wrong case") << "JA" << system;
    QTest::newRow("English") << "en" << "en";
    QTest::newRow("Japanese") << "ja" << "ja";
    QTest::newRow("Brazilian Portuguese") << "pt_BR" << "pt_BR";
}

void LanguageTest::effectiveLanguageFallsBackToSystem()
{
    QFETCH(QString, choice);
    QFETCH(QString, expected);
    QCOMPARE(effectiveLanguage(choice), expected);
}

void LanguageTest::setting()
{
    // The key starts out absent, and languageSetting() then reports automatic as a null string.
    // Storing an empty choice keeps the key with an empty value rather than removing it, as the
    // last check shows.
    QSettings().remove(QStringLiteral("ui/language"));
    QCOMPARE(languageSetting(), QString());
    setLanguageSetting(QStringLiteral("de"));
    QCOMPARE(QSettings().value(QStringLiteral("ui/language")).toString(), QStringLiteral("de"));
    QCOMPARE(languageSetting(), QStringLiteral("de"));
    setLanguageSetting(QString());
    QCOMPARE(languageSetting(), QString());
    QVERIFY(QSettings().contains(QStringLiteral("ui/language")));
}

void LanguageTest::applySwitchesAndRefreshes()
{
    // The French text is read from the shipped file rather than hard-coded. It must differ from
    // the source, or a switch to French could not be told apart from English.
    const QString frenchQuit = shippedTranslation(QStringLiteral("fr"), "qv::ui::MainWindow", "&Quit");
    QVERIFY(!frenchQuit.isEmpty());
    QVERIFY(frenchQuit != QStringLiteral("&Quit"));

    // This top-level widget exists before the first switch, so it receives the LanguageChange
    // event of each one.
    LanguageWatcher watcher;
    // Every switch must reach the widgets, also one to the same language.
#define APPLY(code) \
    do { \
        QCoreApplication::processEvents(); \
        watcher.changes = 0; \
        QVERIFY(applyLanguage(QStringLiteral(code))); \
        QTRY_VERIFY(watcher.changes > 0); \
    } while (false)

    // In APPLY, processEvents first drains events left by earlier switches, so the count starts at
    // this switch. QTRY_VERIFY then runs the event loop until the new LanguageChange arrives.
    APPLY("en");
    QCOMPARE(currentLanguage(), QStringLiteral("en"));
    QCOMPARE(QCoreApplication::translate("qv::ui::MainWindow", "&Quit"), QStringLiteral("&Quit"));

    APPLY("fr");
    QCOMPARE(currentLanguage(), QStringLiteral("fr"));
    QCOMPARE(QCoreApplication::translate("qv::ui::MainWindow", "&Quit"), frenchQuit);
    QCOMPARE(QLocale().language(), QLocale::French);
    QCOMPARE(interfaceLocale().language(), QLocale::French);
    // The French default locale uses a comma as decimal separator, so 44.1 prints as 44,1.
    QCOMPARE(QLocale().toString(44.1, 'f', 1), QStringLiteral("44,1"));
    // Numbers in texts for logs and reports stay in the C locale.
    QCOMPARE(QString::number(44.1, 'f', 1), QStringLiteral("44.1"));

    // Applying the language that is already active still succeeds and still notifies the widgets.
    APPLY("fr");
    QCOMPARE(currentLanguage(), QStringLiteral("fr"));
    QCOMPARE(QCoreApplication::translate("qv::ui::MainWindow", "&Quit"), frenchQuit);

    APPLY("en");
    QCOMPARE(currentLanguage(), QStringLiteral("en"));
    QCOMPARE(QCoreApplication::translate("qv::ui::MainWindow", "&Quit"), QStringLiteral("&Quit"));
    // Switching back to English also resets the default locale, so 44.1 prints with a point again.
    QCOMPARE(QLocale().language(), QLocale::English);
    QCOMPARE(QLocale().toString(44.1, 'f', 1), QStringLiteral("44.1"));

    APPLY("en");
    QCOMPARE(currentLanguage(), QStringLiteral("en"));
}

void LanguageTest::applyFailureLeavesEnglish_data()
{
    QTest::addColumn<QString>("code");
    // Each code makes applyLanguage return false. The row names give the cause.
    QTest::newRow("no file for the code") << "xx";
    QTest::newRow("truncated file") << "broken";
}

void LanguageTest::applyFailureLeavesEnglish()
{
    QFETCH(QString, code);
    // French is applied first, so the failure has a real translation to undo. After the failure,
    // translations in two contexts and the default locale are all English again, and the widgets
    // are told of that change.
    QVERIFY(applyLanguage(QStringLiteral("fr")));

    LanguageWatcher watcher;
    QCoreApplication::processEvents();
    QVERIFY(!applyLanguage(code));
    QCOMPARE(currentLanguage(), QStringLiteral("en"));
    QCOMPARE(QCoreApplication::translate("qv::ui::MainWindow", "&Quit"), QStringLiteral("&Quit"));
    // Dialogs/OK is the context the message boxes use, so it must fall back to English too.
    QCOMPARE(QCoreApplication::translate("Dialogs", "OK"), QStringLiteral("OK"));
    QCOMPARE(QLocale().language(), QLocale::English);
    QTRY_VERIFY(watcher.changes > 0);
}

void LanguageTest::releaseRemovesTranslator()
{
    QVERIFY(applyLanguage(QStringLiteral("fr")));
    QVERIFY(QCoreApplication::translate("qv::ui::MainWindow", "&Quit") != QStringLiteral("&Quit"));
    // After the release, lookups fall back to the source text.
    releaseLanguage();
    QCOMPARE(QCoreApplication::translate("qv::ui::MainWindow", "&Quit"), QStringLiteral("&Quit"));
    // Nothing left to release.
    releaseLanguage();
}

void LanguageTest::messageBox_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<bool>("withParent");

    // The rows cover both box kinds, with and without a parent, and French, English and other
    // languages.
    QTest::newRow("warning in French") << "fr" << true << true;
    QTest::newRow("information in French, no parent") << "fr" << false << false;
    QTest::newRow("warning in English, no parent") << "en" << true << false;
    // French keeps "OK"; these show the button really comes from the translation.
    QTest::newRow("information in Simplified Chinese") << "zh_CN" << false << true;
    QTest::newRow("warning in Russian, no parent") << "ru" << true << false;
}

void LanguageTest::messageBox()
{
    QFETCH(QString, language);
    QFETCH(bool, warning);
    QFETCH(bool, withParent);

    QVERIFY(applyLanguage(language));
    // English has no file, so its button text is the source text. Other languages take the shipped
    // Dialogs/OK translation, which must not be empty.
    const QString ok = language == u"en"
        ? QStringLiteral("OK")
        : shippedTranslation(language, "Dialogs", "OK");
    QVERIFY(!ok.isEmpty());

    QLabel parent;
    // Rows without a parent check that the box gets no parent at all, not some other window.
    QWidget* parentWidget = withParent ? &parent : nullptr;
    const QString title = QStringLiteral("Mise à jour");
    // Markup must be shown as written.
    const QString text = QStringLiteral("<b>1.2.0</b> & more");
    // showWarning and showInformation block until the box closes. Meanwhile, inspectModalBox's
    // timer records the box and closes it.
    const BoxSeen seen = inspectModalBox([&] {
        if (warning)
            showWarning(parentWidget, title, text);
        else
            showInformation(parentWidget, title, text);
    });

    QVERIFY(seen.seen);
    QVERIFY(seen.closedByEscape);
    QCOMPARE(seen.icon, warning ? QMessageBox::Warning : QMessageBox::Information);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, text);
    // Plain text is why the text with <b> and & compares equal to what the box holds and is not
    // rendered as markup.
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.parent, parentWidget);
    // The box must have exactly one button, labelled with the translated OK, and it must be both
    // the default and the Escape button.
    QCOMPARE(seen.buttons, QStringList{ok});
    QVERIFY(seen.okIsDefault);
    QVERIFY(seen.okIsEscape);
}

// QTEST_MAIN creates the QApplication that widgets and message boxes need.
QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
