// The player without a screen, as the separate program it is: on a private
// JACK server with a virtual controller, it plays the keys, writes the sound
// to the controller's display and follows the encoder without any window
// system; on SIGTERM it gives the display back and keeps the settings.

#include "tests/device/virtualcontroller.h"
#include "tests/support/jackcapture.h"
#include "tests/support/jackserver.h"
#include "tests/support/sf2writer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using qv::devicetest::VirtualController;
using qv::testsupport::JackServer;
using qv::testsupport::Sf2Writer;

namespace {

constexpr int timeoutMs = 30000;

// Whether the unit's display was last given a text holding `name`.
bool displayShows(const VirtualController& unit, const QByteArray& name)
{
    const QByteArray displayText = QByteArray::fromHex("f000206b7f4204026001");
    const QList<QByteArray> received = unit.received();
    for (auto message = received.crbegin(); message != received.crend(); ++message) {
        if (message->startsWith(displayText))
            return message->contains(name);
    }
    return false;
}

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
    Sf2Writer bank;
    bank.addPreset(0, 0, "Grand Piano").addPreset(0, 1, "Bright Piano").addPreset(128, 0, "Standard Kit");
    bankPath = dir.filePath(QStringLiteral("test.sf2"));
    QVERIFY(bank.write(bankPath));
    QVERIFY2(server.start(), qPrintable(server.errorText()));
}

void HeadlessTest::playsAndStopsCleanly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");

    // A display that does not exist: asked for, the player never tries it.
    QTest::newRow("--headless, a display named") << QStringList{QStringLiteral("--headless")} << ":987";
    QTest::newRow("no display at all") << QStringList{} << QString();
}

void HeadlessTest::playsAndStopsCleanly()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);

    VirtualController unit(QStringLiteral("unitHeadless"), QStringLiteral("Minilab3 MIDI"));
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));

    const QString config = dir.filePath(QStringLiteral("config-%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("QUAVERMINT_SOUNDS"), bankPath);
    QProcess program;
    program.setProcessEnvironment(env);
    QString said;
    connect(&program, &QProcess::readyReadStandardError, this,
            [&] { said += QString::fromLocal8Bit(program.readAllStandardError()); });
    program.start(QStringLiteral(QUAVERMINT_EXECUTABLE), arguments);
    QVERIFY(program.waitForStarted());
    const auto stopProgram = qScopeGuard([&program] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });

    // The first sound on the controller's display: the link and the sound
    // are up.
    QTRY_VERIFY2_WITH_TIMEOUT(displayShows(unit, "Grand Piano"), qPrintable(said), timeoutMs);

    // A key sounds at the server's output.
    JackCapture capture;
    QVERIFY(QTest::qWaitFor([&] { return capture.connectTo("Quavermint[^:]*"); }, timeoutMs));
    const auto peak = [&capture] { return qMax(capture.peak(0), capture.peak(1)); };
    capture.restart();
    unit.send(QByteArray::fromHex("903c64"));
    QTRY_VERIFY_WITH_TIMEOUT(peak() > 0.01f, timeoutMs);
    unit.send(QByteArray::fromHex("803c00"));

    // The encoder walks the sounds, on the controller's display.
    unit.send(QByteArray::fromHex("b01c41"));
    QTRY_VERIFY_WITH_TIMEOUT(displayShows(unit, "Bright Piano"), timeoutMs);

    // SIGTERM: a clean stop that hands the display back to the controller.
    unit.clearReceived();
    program.terminate();
    QVERIFY(program.waitForFinished(timeoutMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QList<QByteArray> giveBack{QByteArray::fromHex("f000206b7f4204026001000200f7"),
                                     QByteArray::fromHex("f000206b7f420202406a20f7")};
    QTRY_VERIFY_WITH_TIMEOUT(unit.received().size() >= 2, timeoutMs);
    QCOMPARE(unit.received().mid(unit.received().size() - 2), giveBack);

    // The sound chosen is kept for the next start.
    const QSettings settings(config + QStringLiteral("/Quavermint/Quavermint.conf"), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("sound/program")).toInt(), 1);

    said += QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("Keyboard: MiniLab 3 connected")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("Stopped.")), qPrintable(said));
}

QTEST_GUILESS_MAIN(HeadlessTest)
#include "tst_headless.moc"
