// The "&Help" menu's own entries: the About box and the problem report link.

#include "audio/engine.h"
#include "core/language.h"
#include "core/links.h"
#include "instrument/instrument.h"
#include "tests/support/sf2writer.h"
#include "tests/support/urlcatcher.h"
#include "tests/ui/windowtools.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

using qv::ui::MainWindow;

// Each test builds its own Instrument and MainWindow, so no window state carries over between
// tests.
class HelpMenuTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void entries();
    void reportProblemOpensTracker();
    void aboutCloses_data();
    void aboutCloses();
    void aboutText_data();
    void aboutText();
    void aboutNamesTheBank();
};

namespace {

// A copy of what the About box showed, taken while it was open, since the box may be gone once
// runAbout returns.
struct AboutView
{
    QString title;
    QString text;
    QStringList buttons;
    // True when the key press deleted or hid the box.
    bool closedByKey = false;
    // Read from the label whose text equals the box's main text.
    bool opensLinks = false;
};

// Runs the About box; once it is up, reads it and presses `key` on it. A box
// the key does not close is closed by force, so the test never hangs.
AboutView runAbout(MainWindow& window, int key)
{
    AboutView view;
    // The callback captures `view` and itself by reference; until a modal QMessageBox is active it
    // re-arms itself every 10 ms.
    std::function<void()> inspect = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, inspect);
            return;
        }
        view.title = box->windowTitle();
        view.text = box->text();
        for (QAbstractButton* button : box->buttons())
            view.buttons << button->text();
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() == box->text())
                view.opensLinks = label->openExternalLinks();
        }
        // The key may delete the box; the QPointer then reads null instead of dangling.
        QPointer<QMessageBox> guarded = box;
        QTest::keyClick(box, Qt::Key(key));
        view.closedByKey = !guarded || !guarded->isVisible();
        if (!view.closedByKey)
            guarded->close();
    };
    // Armed before showAbout so it runs from the event loop that is active while the box is shown.
    QTimer::singleShot(0, inspect);
    window.showAbout();
    return view;
}

QString translated(const char* source)
{
    // Uses the window class's translation context, so the lookup finds the same strings the window
    // uses.
    return QCoreApplication::translate("qv::ui::MainWindow", source);
}

} // namespace

void HelpMenuTest::initTestCase()
{
    // Test mode keeps QSettings away from real user files; clearing at both ends stops runs from
    // seeing each other's stored choices.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("QuavermintTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_helpmenu"));
    QSettings().clear();
}

void HelpMenuTest::cleanupTestCase()
{
    qv::core::releaseLanguage();
    QSettings().clear();
}

void HelpMenuTest::entries()
{
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    QStringList titles;
    for (QAction* menu : window.menuBar()->actions())
        titles << menu->text();
    // Menu titles and order are compared exactly, mnemonics included.
    QCOMPARE(titles, (QStringList{"&File", "&Keyboard", "&Sound", "&Language", "&Help"}));

    QMenu* help = menuWithTitle(window, QStringLiteral("&Help"));
    QVERIFY(help);
    // The report and About entries close the menu, below a separator.
    const QList<QAction*> actions = help->actions();
    QVERIFY(actions.size() >= 3);
    // From the end: separator, report entry, About entry; anything the menu holds before them is
    // not checked.
    QVERIFY(actions.at(actions.size() - 3)->isSeparator());
    QCOMPARE(actions.at(actions.size() - 2)->text(), QStringLiteral("&Report a problem..."));
    QCOMPARE(actions.last()->text(), QStringLiteral("&About Quavermint"));
    // AboutRole lets Qt move the entry into the application menu on platforms that have one.
    QCOMPARE(actions.last()->menuRole(), QAction::AboutRole);
}

void HelpMenuTest::reportProblemOpensTracker()
{
    qv::testsupport::UrlCatcher catcher;
    // https links go to the catcher's open slot instead of a browser; the handler is unset before
    // comparing so it does not outlive this test.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    QMenu* help = menuWithTitle(window, QStringLiteral("&Help"));
    QVERIFY(help);
    // The second-to-last action is the report entry, as entries() checks.
    help->actions().value(help->actions().size() - 2)->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QString::fromLatin1(qv::core::issuesAddress))});
}

void HelpMenuTest::aboutCloses_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    // Return and the keypad's Enter are distinct keys; both must close the box.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void HelpMenuTest::aboutCloses()
{
    QFETCH(int, key);
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    const AboutView view = runAbout(window, key);
    QCOMPARE(view.title, QStringLiteral("About Quavermint"));
    QVERIFY(view.closedByKey);
    // No QMessageBox may remain among the window's children.
    QVERIFY(window.findChildren<QMessageBox*>().isEmpty());
}

void HelpMenuTest::aboutText_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("French") << "fr";
    QTest::newRow("Japanese") << "ja";
}

void HelpMenuTest::aboutText()
{
    QFETCH(QString, language);
    // The window is built in English and the language then changes, so the About box must take its
    // text from the current language.
    QVERIFY(qv::core::applyLanguage(QStringLiteral("en")));
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    // The language changes while the window exists.
    QVERIFY(qv::core::applyLanguage(language));
    const AboutView view = runAbout(window, Qt::Key_Escape);
    // Expected strings are fetched while the row's language is installed.
    const QString title = translated("About Quavermint");
    const QString close = translated("Close");
    const QString credits = translated("<p>Free software for the Arturia MiniLab 3: sounds, looper and recording.</p>"
                                       "<p>Source code, downloads and help: %1</p>"
                                       "<p>Uses Qt (LGPL), FluidSynth (LGPL), labsupport (BSD-2-Clause) by the "
                                       "Quavermint developers, RtMidi (MIT-like licence) by Gary P. Scavone, "
                                       "miniaudio (public domain) by David Reid and libsndfile (LGPL) by Erik de Castro "
                                       "Lopo. Sound bank: %2. MiniLab is a trademark of Arturia; Quavermint is not "
                                       "affiliated with Arturia.</p>");
    // The engine has not started: no bank yet.
    const QString noBank = translated("none loaded");
    // Back in English, each non-English row checks its strings really differ, so the test cannot
    // pass by comparing English with English.
    QVERIFY(qv::core::applyLanguage(QStringLiteral("en")));
    if (language != u"en") {
        QVERIFY(title != QStringLiteral("About Quavermint"));
        QVERIFY(close != QStringLiteral("Close"));
        QVERIFY(!credits.startsWith(QStringLiteral("<p>Free software")));
        QVERIFY(noBank != QStringLiteral("none loaded"));
    }

    QCOMPARE(view.title, title);
    QCOMPARE(view.buttons, QStringList{close});
    const QString home = QString::fromLatin1(qv::core::homePageAddress);
    // The version heading is not translated; the credits get the home page link as %1 and the bank
    // name as %2.
    QCOMPARE(view.text, QStringLiteral("<h3>Quavermint alpha 0.02</h3>")
                            + credits.arg(QStringLiteral("<a href=\"%1\">%1</a>").arg(home), noBank));
    // One link: the home page, written as itself.
    const QRegularExpression link(QStringLiteral("<a href=\"([^\"]*)\">([^<]*)</a>"));
    // Every anchor in the text is matched; exactly one must exist, pointing at the home page and
    // showing its own address.
    QRegularExpressionMatchIterator links = link.globalMatch(view.text);
    QVERIFY(links.hasNext());
    const QRegularExpressionMatch match = links.next();
    QCOMPARE(match.captured(1), home);
    QCOMPARE(match.captured(2), home);
    QVERIFY(!links.hasNext());
    // The label must open the link in a browser itself.
    QVERIFY(view.opensLinks);
}

// The credits name the bank in use, by the name it gives itself, as text.
void HelpMenuTest::aboutNamesTheBank()
{
    QVERIFY(qv::core::applyLanguage(QStringLiteral("en")));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bank = dir.filePath(QStringLiteral("bank.sf2"));
    qv::testsupport::Sf2Writer writer;
    // The name holds markup, an ampersand and %1, to show it is escaped as text and not taken as
    // another placeholder.
    QVERIFY(writer.setName("Bank <b>%1</b> & Co").addPreset(0, 0, "Piano").write(bank));
    // The variable points the engine at the generated bank; it is unset once the box has been
    // read.
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(bank));

    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    // Whether an output opens or not, the bank loads.
    instrument.engine().start();
    QCOMPARE(instrument.engine().bankPath(), bank);
    const AboutView view = runAbout(window, Qt::Key_Escape);
    qunsetenv("QUAVERMINT_SOUNDS");
    // Expected: the name with <, > and & written as entities and %1 left as it is.
    QVERIFY2(view.text.contains(QStringLiteral("Sound bank: Bank &lt;b&gt;%1&lt;/b&gt; &amp; Co. MiniLab")),
             qPrintable(view.text));
}

// QTEST_MAIN creates the application and runs every slot in declaration order.
QTEST_MAIN(HelpMenuTest)
#include "tst_helpmenu.moc"
