// The player without a screen, as the separate program it is: on a private
// JACK server with a virtual controller, it plays the keys, writes the sound
// to the controller's display and follows the encoder without any window
// system; on SIGTERM it gives the display back and keeps the settings.

#include "tests/app/headlessrun.h"
#include "tests/device/virtualcontroller.h"
#include "tests/support/jackcapture.h"
#include "tests/support/jackserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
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
    void closedLayersSavedAsMidiFiles();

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

// Nobody is there to save a take: each closed layer writes it as a MIDI
// file in the music folder, the later ones over the same file.
void HeadlessTest::closedLayersSavedAsMidiFiles()
{
    using qv::devicetest::VirtualController;
    constexpr int timeoutMs = 30000;
    VirtualController unit(QStringLiteral("unitTakes"), QStringLiteral("Minilab3 MIDI"));
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));

    const QString config = dir.filePath(QStringLiteral("takes-config"));
    const QString music = dir.filePath(QStringLiteral("takes-music"));
    QVERIFY(QDir().mkpath(config));
    QFile userDirs(config + QStringLiteral("/user-dirs.dirs"));
    QVERIFY(userDirs.open(QIODevice::WriteOnly));
    userDirs.write("XDG_MUSIC_DIR=\"" + QFile::encodeName(music) + "\"\n");
    userDirs.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("takes-data")));
    env.insert(QStringLiteral("QUAVERMINT_SOUNDS"), bankPath);
    QProcess program;
    program.setProcessEnvironment(env);
    QString said;
    QObject::connect(&program, &QProcess::readyReadStandardError, &program,
                     [&] { said += QString::fromLocal8Bit(program.readAllStandardError()); });
    program.start(QStringLiteral(QUAVERMINT_EXECUTABLE), {QStringLiteral("--headless")});
    QVERIFY(program.waitForStarted());
    const auto stopProgram = qScopeGuard([&program] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });
    const QRegularExpression playing(QStringLiteral("^Sound: playing on "), QRegularExpression::MultilineOption);
    QTRY_VERIFY2_WITH_TIMEOUT(said.contains(playing) && said.contains(QStringLiteral("Keyboard: MiniLab 3 connected")),
                              qPrintable(said), timeoutMs);
    QTest::qWait(500);

    const QByteArray record = QByteArray::fromHex("b06c7f");
    const QByteArray recordUp = QByteArray::fromHex("b06c00");
    const QRegularExpression saved(QStringLiteral("^Take: saved as (.*/Quavermint/Take \\d{4}-\\d\\d-\\d\\d "
                                                  "\\d\\d-\\d\\d-\\d\\d\\.mid) \\((\\d) layers?, [0-9.]+ s\\)$"),
                                   QRegularExpression::MultilineOption);
    const QString recovery = dir.filePath(QStringLiteral("takes-data/Quavermint/Quavermint/recovery.take"));
    QString path;
    for (int layer = 1; layer <= 2; ++layer) {
        // Record, a note, Record: the first layer closes and plays; then an
        // overdub over it.
        unit.send(record);
        unit.send(recordUp);
        QTest::qWait(300);
        unit.send(QByteArray::fromHex("903c64"));
        QTest::qWait(200);
        unit.send(QByteArray::fromHex("803c00"));
        QTest::qWait(300);
        if (layer == 2) // the overdub, unsaved, is in the recovery file
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(recovery), 2500);
        unit.send(record);
        unit.send(recordUp);
        QTRY_VERIFY2_WITH_TIMEOUT(said.count(QStringLiteral("Take: saved as")) == layer, qPrintable(said), timeoutMs);
        QRegularExpressionMatchIterator matches = saved.globalMatch(said);
        QRegularExpressionMatch last;
        while (matches.hasNext())
            last = matches.next();
        QVERIFY2(last.hasMatch(), qPrintable(said));
        QCOMPARE(last.captured(2).toInt(), layer);
        if (layer == 1)
            path = last.captured(1);
        QCOMPARE(last.captured(1), path);
    }
    QVERIFY2(path.startsWith(music + QStringLiteral("/Quavermint/")), qPrintable(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(4) == "MThd");
    QCOMPARE(QDir(music + QStringLiteral("/Quavermint")).entryList(QDir::Files).size(), 1);
    // Saved, the take needs no recovery.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(recovery), 2500);

    program.terminate();
    QVERIFY(program.waitForFinished(timeoutMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
}

QTEST_GUILESS_MAIN(HeadlessTest)
#include "tst_headless.moc"
