/*
 * Runs the built executable as a child process with --selftest and a report name, then reads the
 * report back to check how the command line picks the report file and how the report's second line
 * describes the graphics platform in use. Every test goes through run, which starts the program in
 * the shared temporary folder with a given environment and waits up to two minutes, and through
 * readLines, which turns the report into lines without the trailing empty one. reportFile also
 * compares the report's MIDI line with the services the linked MIDI library was built with,
 * computed here by midiServices.
 */
#include <rtmidi/RtMidi.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

// Drives the real executable with "--selftest" and reads its report.
class SelfTestTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void reportFile_data();
    void reportFile();
    void platform_data();
    void platform();

private:
    // Outcome of one child run: code stays -1 unless the program exited normally, and finished is
    // false when it was still running at the timeout.
    struct Run
    {
        int code = -1;
        bool finished = false;
    };
    Run run(const QStringList& arguments, const QProcessEnvironment& env);
    static QStringList readLines(const QString& path);
    QProcessEnvironment headless() const;

    // Working directory of every run, so relative report names such as a.txt land here and are
    // found again through dir.filePath.
    QTemporaryDir dir;
};

void SelfTestTest::initTestCase()
{
    QVERIFY(dir.isValid());
}

// Copies the caller's environment and forces Qt's offscreen platform so the program needs no
// display; every other variable is inherited.
QProcessEnvironment SelfTestTest::headless() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

namespace {

// Builds the text the report's MIDI line must carry: the display name of each API RtMidi was
// compiled with, in the order getCompiledApi gives them, joined by comma and space, so two APIs
// named A and B give "A, B".
QString midiServices()
{
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    QStringList names;
    for (RtMidi::Api api : apis)
        names << QString::fromStdString(RtMidi::getApiDisplayName(api));
    return names.join(QStringLiteral(", "));
}

} // namespace

// The executable's path comes from a compile-time macro, and the working directory makes relative
// report names resolve inside dir.
SelfTestTest::Run SelfTestTest::run(const QStringList& arguments, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(QUAVERMINT_EXECUTABLE), arguments);
    Run result;
    // Two minutes at most; on timeout the child is killed so it does not outlive the test, and
    // code stays -1.
    result.finished = process.waitForFinished(120000);
    if (!result.finished)
        process.kill();
    else if (process.exitStatus() == QProcess::NormalExit)
        result.code = process.exitCode();
    return result;
}

QStringList SelfTestTest::readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Text ending in a newline splits into a trailing empty string, dropped so last() is the final
    // report line; a file that cannot be opened gives an empty list, which the size checks then
    // reject.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void SelfTestTest::reportFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("written");   // the report that must exist, or empty
    QTest::addColumn<QStringList>("absent"); // files that must not appear

    // written empty means no report is expected; absent lists names an earlier or malformed option
    // pair must not create.
    QTest::newRow("file after option") << QStringList{"--selftest", "a.txt"} << "a.txt" << QStringList{};
    QTest::newRow("among other options")
        << QStringList{"--no-splash", "--selftest", "b.txt", "--unknown"} << "b.txt" << QStringList{};
    // Only the last --selftest pair names the report, so c1.txt must never be written.
    QTest::newRow("last pair wins")
        << QStringList{"--selftest", "c1.txt", "--selftest", "c2.txt"} << "c2.txt" << QStringList{"c1.txt"};
    QTest::newRow("no file named") << QStringList{"--selftest"} << QString() << QStringList{};
    // A name beginning with a dash is not taken as the report file, so no report is written at
    // all.
    QTest::newRow("dash is not a file")
        << QStringList{"--selftest", "-d.txt"} << QString() << QStringList{"-d.txt"};
    // Matching is case sensitive: --SELFTEST is ignored and its e.txt is never created.
    QTest::newRow("upper case is no option")
        << QStringList{"--SELFTEST", "e.txt", "--selftest", "f.txt"} << "f.txt" << QStringList{"e.txt"};
}

void SelfTestTest::reportFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, written);
    QFETCH(QStringList, absent);

    const Run result = run(arguments, headless());
    QVERIFY(result.finished);
    // Absence is checked before the early return, so rows with no report still verify that nothing
    // stray was written.
    for (const QString& name : absent)
        QVERIFY2(!QFile::exists(dir.filePath(name)), qPrintable(name));
    if (written.isEmpty())
        return;

    const QStringList lines = readLines(dir.filePath(written));
    // At least the version line, one body line and the result line.
    QVERIFY(lines.size() >= 3);
    QCOMPARE(lines.first(), QStringLiteral("Quavermint alpha 0.02 (0.0.2)"));
    QCOMPARE(lines.filter(QStringLiteral("RESULT:")).size(), 1);
    // The last line must agree with the exit code: 0 gives RESULT: OK, while for example 3 gives
    // RESULT: FAILED (code 3).
    const QString expected = result.code == 0 ? QStringLiteral("RESULT: OK")
                                              : QStringLiteral("RESULT: FAILED (code %1)").arg(result.code);
    QCOMPARE(lines.last(), expected);
    // The architecture line is required only on 64-bit builds; elsewhere the second operand lets
    // the check pass.
    QVERIFY(lines.contains(QStringLiteral("Architecture: 64 bits")) || QT_POINTER_SIZE != 8);
    QVERIFY(lines.contains(QStringLiteral("Images: OK")));
    QVERIFY(lines.contains(QStringLiteral("labsupport: MiniLab 3 recognised")));
    QVERIFY(!lines.contains(QStringLiteral("ERROR: display transliteration")));
    // The MIDI services the MIDI library was built with, just before the
    // port recognition.
    const int labsupport = int(lines.indexOf(QStringLiteral("labsupport: MiniLab 3 recognised")));
    // value() returns an empty string for an index out of range, so if the recognition line is
    // missing (indexOf gives -1, asking for -2) the comparison fails instead of crashing.
    QCOMPARE(lines.value(labsupport - 1), QStringLiteral("MIDI: ") + midiServices());
    // Removed so later runs in the same folder start without this report.
    QFile::remove(dir.filePath(written));
}

void SelfTestTest::platform_data()
{
    QTest::addColumn<QString>("qpa");
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("line"); // second line of the report

    // The first three rows expect a fallback to offscreen with the reason in the line and any code
    // but 2; the last expects exit code 2 and the plugin error.
    QTest::newRow("offscreen requested") << "offscreen" << "" << 0 << "platform offscreen";
    QTest::newRow("no display at all") << "" << "" << 0 << "platform offscreen (no display)";
    // A display the row expects nothing to answer on.
    QTest::newRow("display unreachable") << "" << ":93" << 0 << "platform offscreen (display unreachable)";
    QTest::newRow("plugin missing")
        << "nosuchplatform" << "" << 2 << "ERROR: platforms/libqnosuchplatform.so missing next to quavermint";
}

void SelfTestTest::platform()
{
    QFETCH(QString, qpa);
    QFETCH(QString, display);
    QFETCH(int, code);
    QFETCH(QString, line);

    // Every variable that picks a platform or display is removed first so each row controls them
    // exactly; an empty column leaves its variable unset.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!qpa.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), qpa);
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);

    const Run result = run({QStringLiteral("--selftest"), QStringLiteral("p.txt")}, env);
    QVERIFY(result.finished);
    const QStringList lines = readLines(dir.filePath(QStringLiteral("p.txt")));
    QVERIFY(lines.size() >= 3);
    // endsWith allows a prefix before the platform text on the second line.
    QVERIFY2(lines.at(1).endsWith(line), qPrintable(lines.at(1)));
    if (code == 2) {
        QCOMPARE(result.code, 2);
        // Nothing else is tested without a platform.
        QCOMPARE(lines, QStringList({lines.first(), line, QStringLiteral("RESULT: FAILED (code 2)")}));
    } else {
        // Other rows only rule out the platform failure; other checks may still fail on the
        // machine running the test.
        QVERIFY(result.code != 2);
    }
}

QTEST_GUILESS_MAIN(SelfTestTest)
#include "tst_selftest.moc"
