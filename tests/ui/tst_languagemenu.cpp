/*
 * Builds a main window around a fresh instrument and checks its Language menu. It checks the order
 * and grouping of the entries, which entry is checked for each stored setting, and that choosing
 * an entry stores the code and applies the language. It also checks that menu texts retranslate
 * while language names stay in their own script, and that the last entry hands the guide address
 * to the URL handler. Before each test the stored settings are cleared and English is applied, so
 * each test starts with no stored choice and English texts. Two helpers find an entry by its data
 * code and read the French translation file directly to learn the expected texts.
 */
#include "core/language.h"
#include "core/links.h"
#include "core/tstranslator.h"
#include "tests/support/urlcatcher.h"
#include "tests/ui/windowtools.h"
#include "instrument/instrument.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

using qv::ui::MainWindow;

namespace {

// Returns the first checkable action whose data string equals the given code, or null when none
// matches. Only checkable entries are considered, so the help entry, which the layout check shows
// is not checkable, is never returned. An empty code therefore finds the Automatic entry.
QAction* entryWithData(QMenu* menu, const QString& data)
{
    for (QAction* action : menu->actions()) {
        if (action->isCheckable() && action->data().toString() == data)
            return action;
    }
    return nullptr;
}

// Uses a translator of its own, loaded from the French file, so the expected French text is known
// before French is applied to the application. windowFollowsLanguage checks that the result is
// neither empty nor the source text; that check fails if the file could not be loaded.
QString french(const char* source)
{
    qv::core::TsTranslator translator;
    translator.loadFile(qv::core::translationPath(QStringLiteral("fr")));
    return translator.translate("qv::ui::MainWindow", source);
}

} // namespace

// QTest runs each private slot as a test in declaration order. init runs before every one of them,
// so no stored choice or language is carried from one test to the next.
class LanguageMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void entries();
    void checkedAtBuild_data();
    void checkedAtBuild();
    void choosingStoresAndApplies_data();
    void choosingStoresAndApplies();
    void windowFollowsLanguage();
    void helpTranslateOpensGuide();
};

void LanguageMenuTest::initTestCase()
{
    // Test mode points QStandardPaths at test folders. With these names set, QSettings() in every
    // test below addresses this test program's own store.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("QuavermintTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_languagemenu"));
}

void LanguageMenuTest::init()
{
    // Removes any stored ui/language so each test starts with nothing chosen. Then applies English
    // so the menu texts match the English literals the tests look for.
    QSettings().clear();
    qv::core::applyLanguage(QStringLiteral("en"));
}

void LanguageMenuTest::cleanupTestCase()
{
    // Undoes the applied language, then clears the settings again so nothing stored outlives the
    // run.
    qv::core::releaseLanguage();
    QSettings().clear();
}

void LanguageMenuTest::entries()
{
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    QMenu* menu = menuWithTitle(window, QStringLiteral("&Language"));
    QVERIFY(menu);

    // Flattens the menu into strings so one comparison checks order, codes and names at once:
    // "code=text" for checkable entries, the bare text for others, "--" for separators. The
    // Automatic entry has an empty code, so it appears as "=Automatic ...".
    QStringList layout;
    QActionGroup* group = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            layout << QStringLiteral("--");
            continue;
        }
        layout << (action->isCheckable() ? action->data().toString() + QLatin1Char('=') : QString())
                      + action->text();
        // Every checkable entry must belong to an action group, and all of them to the same one.
        // That group must be exclusive, and the help entry at the end must belong to no group.
        if (action->isCheckable()) {
            QVERIFY(action->actionGroup());
            if (group)
                QCOMPARE(action->actionGroup(), group);
            group = action->actionGroup();
        }
    }
    QCOMPARE(layout, (QStringList{"=Automatic (language of the system)", "--",
                                  "en=English", "fr=Français", "de=Deutsch", "es=Español",
                                  "it=Italiano", "pt_BR=Português (Brasil)", "ru=Русский",
                                  "zh_CN=简体中文", "ja=日本語", "--", "Help translate Quavermint..."}));
    QVERIFY(group);
    QCOMPARE(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
    QVERIFY(menu->actions().last()->actionGroup() == nullptr);
}

void LanguageMenuTest::checkedAtBuild_data()
{
    // A QVariant column, so an absent key (invalid variant) can be told apart from an empty
    // string, which is the Automatic choice.
    QTest::addColumn<QVariant>("stored"); // invalid: key absent
    QTest::addColumn<QString>("checked"); // data of the checked entry; "-" for none

    QTest::newRow("nothing stored") << QVariant() << "";
    QTest::newRow("automatic stored") << QVariant(QString()) << "";
    QTest::newRow("English stored") << QVariant("en") << "en";
    QTest::newRow("Brazilian Portuguese stored") << QVariant("pt_BR") << "pt_BR";
    // A code the menu does not list leaves every entry unchecked, as does a listed code in the
    // wrong case, since matching is exact: "DE" never matches "de".
    QTest::newRow("code from another version") << QVariant("nl") << "-";
    QTest::newRow("code in the wrong case") << QVariant("DE") << "-";
}

void LanguageMenuTest::checkedAtBuild()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, checked);
    // Only a valid variant is written. The "nothing stored" row leaves the key absent and still
    // expects Automatic to be checked.
    if (stored.isValid())
        QSettings().setValue(QStringLiteral("ui/language"), stored);

    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    QMenu* menu = menuWithTitle(window, QStringLiteral("&Language"));
    QVERIFY(menu);
    QStringList checkedData;
    for (QAction* action : menu->actions()) {
        if (action->isChecked())
            checkedData << action->data().toString();
    }
    // For "-" the list of checked entries must be empty; otherwise exactly one entry, with that
    // data, must be checked.
    QCOMPARE(checkedData, checked == u"-" ? QStringList() : QStringList{checked});
}

void LanguageMenuTest::choosingStoresAndApplies_data()
{
    QTest::addColumn<QString>("startWith");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("language");

    // effectiveLanguage of an empty code gives what Automatic resolves to on this machine, so the
    // automatic rows hold whatever the system locale is.
    const QString system = qv::core::effectiveLanguage(QString());
    QTest::newRow("English") << "fr" << "en" << "en";
    QTest::newRow("French") << "en" << "fr" << "fr";
    // Choosing the language already in effect must still store it and leave its entry checked.
    QTest::newRow("the language in effect again") << "ja" << "ja" << "ja";
    QTest::newRow("automatic from French") << "fr" << "" << system;
    QTest::newRow("automatic from Japanese") << "ja" << "" << system;
}

void LanguageMenuTest::choosingStoresAndApplies()
{
    QFETCH(QString, startWith);
    QFETCH(QString, choice);
    QFETCH(QString, language);

    // The start language is applied and also stored before the window is built, so the window
    // starts in it with its entry checked. The menu is then looked up by its translated title,
    // since with "fr" the title is no longer "&Language".
    QVERIFY(qv::core::applyLanguage(startWith));
    qv::core::setLanguageSetting(startWith);
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    QMenu* menu = menuWithTitle(window, QCoreApplication::translate("qv::ui::MainWindow", "&Language"));
    QVERIFY(menu);
    QAction* entry = entryWithData(menu, choice);
    QVERIFY(entry);

    // The comparisons run right after trigger, so storing, applying and checking must all be done
    // within the call. For Automatic the stored value is the empty code, and the key must still be
    // present.
    entry->trigger();
    QCOMPARE(qv::core::languageSetting(), choice);
    QVERIFY(QSettings().contains(QStringLiteral("ui/language")));
    QCOMPARE(qv::core::currentLanguage(), language);
    QVERIFY(entry->isChecked());
}

void LanguageMenuTest::windowFollowsLanguage()
{
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    QMenu* menu = menuWithTitle(window, QStringLiteral("&Language"));
    QVERIFY(menu);
    // Both expected texts are read from the French file before French is applied, while the window
    // still shows English.
    const QString frenchTitle = french("&Language");
    const QString frenchAutomatic = french("Automatic (language of the system)");
    QVERIFY(!frenchTitle.isEmpty() && frenchTitle != QStringLiteral("&Language"));

    entryWithData(menu, QStringLiteral("fr"))->trigger();
    // QTRY_COMPARE waits, because retitling may arrive through events rather than within trigger.
    QTRY_COMPARE(menu->title(), frenchTitle);
    QCOMPARE(entryWithData(menu, QString())->text(), frenchAutomatic);
    // The window's menu must now also be found under the French title.
    QVERIFY(menuWithTitle(window, frenchTitle));
    // The languages keep their own names.
    QCOMPARE(entryWithData(menu, QStringLiteral("de"))->text(), QStringLiteral("Deutsch"));
    QCOMPARE(entryWithData(menu, QStringLiteral("en"))->text(), QStringLiteral("English"));

    // Switching back to English must restore the English title and the English help entry text.
    entryWithData(menu, QStringLiteral("en"))->trigger();
    QTRY_COMPARE(menu->title(), QStringLiteral("&Language"));
    QCOMPARE(menu->actions().last()->text(), QStringLiteral("Help translate Quavermint..."));
}

void LanguageMenuTest::helpTranslateOpensGuide()
{
    qv::testsupport::UrlCatcher catcher;
    // The catcher takes https URLs, so triggering the help entry records the address instead of
    // opening a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    QMenu* menu = menuWithTitle(window, QStringLiteral("&Language"));
    QVERIFY(menu);
    QAction* help = menu->actions().last();
    QCOMPARE(help->text(), QStringLiteral("Help translate Quavermint..."));
    help->trigger();
    // The handler is removed before comparing, since a failing QCOMPARE returns at once and would
    // leave it installed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // Exactly one URL must have been opened, the one built from translationGuideAddress.
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QString::fromLatin1(qv::core::translationGuideAddress))});
}

QTEST_MAIN(LanguageMenuTest)
#include "tst_languagemenu.moc"
