/*
 * writeHeadlessBank builds a bank with two presets in bank 0 and one in bank 128, and
 * checkPlaysAndStopsCleanly runs the player as a child process beside a virtual controller. The
 * child's standard error collects in said, which failing checks print and later checks search for
 * log lines. The steps run in order: the first sound on the display, a key heard through the
 * Listener, the logged backend, the encoder moving on, then SIGTERM with exit 0, the display
 * handed back and the chosen program saved. A scope guard kills the child whenever a check returns
 * early.
 */
#include "tests/app/headlessrun.h"

#include "tests/device/virtualcontroller.h"
#include "tests/support/sf2writer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

using qv::devicetest::VirtualController;
using qv::testsupport::Sf2Writer;

namespace qv::apptest {

namespace {

// Every wait below allows up to thirty seconds.
constexpr int timeoutMs = 30000;

// Whether the unit's display was last given a text holding `name`.
bool displayShows(const VirtualController& unit, const QByteArray& name)
{
    const QByteArray displayText = QByteArray::fromHex("f000206b7f4204026001");
    const QList<QByteArray> received = unit.received();
    // Walks from the newest message back, so only the latest display text counts; an older one
    // holding name does not.
    for (auto message = received.crbegin(); message != received.crend(); ++message) {
        if (message->startsWith(displayText))
            return message->contains(name);
    }
    return false;
}

} // namespace

bool writeHeadlessBank(const QString& path)
{
    Sf2Writer bank;
    bank.addPreset(0, 0, "Grand Piano").addPreset(0, 1, "Bright Piano").addPreset(128, 0, "Standard Kit");
    return bank.write(path);
}

void checkPlaysAndStopsCleanly(const HeadlessRun& run, Listener& listener)
{
    VirtualController unit(QStringLiteral("unitHeadless"), QStringLiteral("Minilab3 MIDI"));
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));

    QProcessEnvironment env = run.environment;
    // The window-system variables are cleared so the child sees only run.display, or no display at
    // all.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    if (!run.display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), run.display);
    // A config folder of its own keeps this run's saved settings apart from the user's and from
    // other rows.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), run.configDir);
    env.insert(QStringLiteral("QUAVERMINT_SOUNDS"), run.bankPath);
    QProcess program;
    program.setProcessEnvironment(env);
    QString said;
    QObject::connect(&program, &QProcess::readyReadStandardError, &program,
                     [&] { said += QString::fromLocal8Bit(program.readAllStandardError()); });
    program.start(QStringLiteral(QUAVERMINT_EXECUTABLE), run.arguments);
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

    // A key sounds on the system's output, through the output expected.
    QVERIFY2(QTest::qWaitFor([&] { return listener.listen(); }, timeoutMs), qPrintable(said));
    // The peak starts fresh just before the key is sent, so only sound after it counts.
    listener.restart();
    unit.send(QByteArray::fromHex("903c64"));
    QTRY_VERIFY2_WITH_TIMEOUT(listener.peak() > 0.01f, qPrintable(said), timeoutMs);
    unit.send(QByteArray::fromHex("803c00"));
    // The backend must appear in parentheses in a line starting with the sound log prefix, so the
    // line must name run.backend.
    const QRegularExpression playing(QStringLiteral("^Sound: playing on .* \\(%1\\), ").arg(run.backend),
                                     QRegularExpression::MultilineOption);
    QTRY_VERIFY2_WITH_TIMEOUT(said.contains(playing), qPrintable(said), timeoutMs);

    // The encoder walks the sounds, on the controller's display.
    unit.send(QByteArray::fromHex("b01c41"));
    QTRY_VERIFY_WITH_TIMEOUT(displayShows(unit, "Bright Piano"), timeoutMs);

    // SIGTERM: a clean stop that hands the display back to the controller.
    unit.clearReceived();
    program.terminate();
    QVERIFY(program.waitForFinished(timeoutMs));
    // Reads what is left on standard error, since the slot may not have run for the last output
    // before exit.
    said += QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, qPrintable(said));
    const QList<QByteArray> giveBack{QByteArray::fromHex("f000206b7f4204026001000200f7"),
                                     QByteArray::fromHex("f000206b7f420202406a20f7")};
    QTRY_VERIFY2_WITH_TIMEOUT(unit.received().size() >= 2, qPrintable(said), timeoutMs);
    // The two messages must be the last two received, and in this order.
    QCOMPARE(unit.received().mid(unit.received().size() - 2), giveBack);

    // The sound chosen is kept for the next start.
    const QSettings settings(run.configDir + QStringLiteral("/Quavermint/Quavermint.conf"), QSettings::IniFormat);
    // Program 1 is Bright Piano, the sound the encoder moved to.
    QCOMPARE(settings.value(QStringLiteral("sound/program")).toInt(), 1);

    QVERIFY2(said.contains(QStringLiteral("Keyboard: MiniLab 3 connected")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("Stopped.")), qPrintable(said));
}

} // namespace qv::apptest
