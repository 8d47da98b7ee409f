// The player without a screen, as the separate program it is: on a private
// JACK server with a virtual controller, it plays the keys, writes the sound
// to the controller's display and follows the encoder without any window
// system; on SIGTERM it gives the display back and keeps the settings.

#include "tests/app/headlessrun.h"
#include "tests/support/jackcapture.h"
#include "tests/support/jackserver.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using qv::apptest::HeadlessRun;
using qv::testsupport::JackServer;

namespace {

// Hears the player's JACK outputs.
class JackListener : public qv::apptest::Listener
{
public:
    bool listen() override { return capture.connectTo("Quavermint[^:]*"); }
    void restart() override { capture.restart(); }
    float peak() const override { return qMax(capture.peak(0), capture.peak(1)); }

private:
    JackCapture capture;
};

} // namespace

class HeadlessTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void playsAndStopsCleanly_data();
    void playsAndStopsCleanly();

private:
    QTemporaryDir dir;
    QString bankPath;
    JackServer server;
};

void HeadlessTest::initTestCase()
{
    QVERIFY(dir.isValid());
    bankPath = dir.filePath(QStringLiteral("test.sf2"));
    QVERIFY(qv::apptest::writeHeadlessBank(bankPath));
    QVERIFY2(server.start(), qPrintable(server.errorText()));
}

void HeadlessTest::playsAndStopsCleanly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");

    // A display that does not exist: asked for, the player never tries it.
    QTest::newRow("--headless, a display named") << QStringList{QStringLiteral("--headless")} << ":987";
    QTest::newRow("no display at all") << QStringList{} << QString();
    // Named, but nothing answers there: the player, not the toolkit's abort.
    QTest::newRow("a display that does not answer") << QStringList{} << ":987";
}

void HeadlessTest::playsAndStopsCleanly()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);

    HeadlessRun run;
    run.arguments = arguments;
    run.environment = QProcessEnvironment::systemEnvironment();
    run.display = display;
    run.bankPath = bankPath;
    run.configDir = dir.filePath(QStringLiteral("config-%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    run.backend = QStringLiteral("JACK");
    JackListener listener;
    qv::apptest::checkPlaysAndStopsCleanly(run, listener);
}

QTEST_GUILESS_MAIN(HeadlessTest)
#include "tst_headless.moc"
