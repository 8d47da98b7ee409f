#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Started from a terminal on a machine with no MIDI or audio service, the
// program searches for the keyboard every 1.5 s and for the sound output
// every 3 s. The libraries it uses would print their complaints at each
// attempt; the terminal must stay quiet.
class TerminalTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quietWithoutServices();
};

void TerminalTest::quietWithoutServices()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    // A JACK server of this name never runs, and none may be started.
    env.insert(QStringLiteral("JACK_DEFAULT_SERVER"), QStringLiteral("quavermint-no-server"));
    env.insert(QStringLiteral("JACK_NO_START_SERVER"), QStringLiteral("1"));
    env.insert(QStringLiteral("JACK_NO_AUDIO_RESERVATION"), QStringLiteral("1"));
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + dir.filePath(QStringLiteral("no-pulse")));
    env.insert(QStringLiteral("QUAVERMINT_UPDATE_URL"), QStringLiteral("http://127.0.0.1:9/"));

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUAVERMINT_EXECUTABLE), {QStringLiteral("--no-splash")});
    QVERIFY(program.waitForStarted());
    // Three scans and an audio retry.
    QTest::qWait(5000);
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    QVERIFY(program.waitForFinished(10000));

    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    static const QRegularExpression libraryText(
        QStringLiteral("ALSA|jack|Midi(In|Out)|Cannot connect|PulseAudio|RtMidi"),
        QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!errors.contains(libraryText), qPrintable(errors));
}

QTEST_GUILESS_MAIN(TerminalTest)
#include "tst_terminal.moc"
