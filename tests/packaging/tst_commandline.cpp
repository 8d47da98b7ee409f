// "--version" and "--help" as users type them, against a real executable:
// the build's, or with QUAVERMINT_EXECUTABLE set, the packaged one.
#include "app/startup.h"

#include <QProcess>
#include <QTest>

namespace {

// Uses the packaged executable when QUAVERMINT_EXECUTABLE is set and non-empty in the environment;
// otherwise uses the build's path, compiled in under the same name.
QString executable()
{
    const QString named = qEnvironmentVariable("QUAVERMINT_EXECUTABLE");
    return named.isEmpty() ? QStringLiteral(QUAVERMINT_EXECUTABLE) : named;
}

} // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void information_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        // The expected output comes from the same versionText and helpText the program prints, so
        // these rows check which option is acted on, not the wording.
        const QString version = qv::app::versionText();
        const QString help = qv::app::helpText();
        QTest::newRow("version") << QStringList{"--version"} << version;
        QTest::newRow("help") << QStringList{"--help"} << help;
        QTest::newRow("short help") << QStringList{"-h"} << help;
        QTest::newRow("the first of the two wins") << QStringList{"--help", "--version"} << help;
        // "-version" (one dash) and "--Help" (wrong case) are not recognised, so the "--version"
        // among them is the option acted on.
        QTest::newRow("ignored arguments around it") << QStringList{"-version", "--Help", "--version", "x"} << version;
        QTest::newRow("the splash option does not stop it") << QStringList{"--no-splash", "--version"} << version;
        // The self-test comes before anything else and prints nothing.
        QTest::newRow("self-test wins") << QStringList{"--version", "--selftest"} << QString();
    }
    void information()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QProcess process;
        process.start(executable(), arguments);
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
        // Gives up after 120 seconds, so a hung program fails the row instead of blocking the run.
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), expected);
        // The exit code is checked only when output is expected; the self-test row checks only a
        // normal exit and empty output.
        if (!expected.isEmpty())
            QCOMPARE(process.exitCode(), 0);
    }

    void versionText()
    {
        // Pins the exact text, including its trailing newline.
        QCOMPARE(qv::app::versionText(), QStringLiteral("Quavermint alpha 0.02 (0.0.2)\n"));
    }
};

QTEST_APPLESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
