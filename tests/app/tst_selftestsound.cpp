#include "tests/support/sf2writer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using qv::testsupport::Sf2Writer;

// The audio lines of the real executable's self-test report, with the
// bank chosen through QUAVERMINT_SOUNDS.
class SelfTestSound : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void soundBankCheck_data();
    void soundBankCheck();

private:
    QTemporaryDir dir;
};

void SelfTestSound::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("nothing")));
    Sf2Writer melodic;
    melodic.addPreset(0, 0, "Piano").addPreset(0, 40, "Violin").addPreset(128, 0, "Kit");
    QVERIFY(melodic.write(dir.filePath(QStringLiteral("melodic.sf2"))));
    Sf2Writer drums;
    drums.addPreset(128, 0, "Standard");
    QVERIFY(drums.write(dir.filePath(QStringLiteral("drums.sf2"))));
    QVERIFY(Sf2Writer::writeDamaged(Sf2Writer::Damage::NotRiff, dir.filePath(QStringLiteral("broken.sf2"))));
    QVERIFY(Sf2Writer::writeDamaged(Sf2Writer::Damage::SilentSample, dir.filePath(QStringLiteral("silent.sf2"))));
}

void SelfTestSound::soundBankCheck_data()
{
    // %1 stands for the bank's path.
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("line"); // a regular expression for the whole line
    QTest::addColumn<bool>("fails");
    QTest::newRow("melodic bank plays note 60")
        << "melodic.sf2" << R"(Sounds: %1 \(2 sounds, 1 drum kits\), test note peak 0\.\d{3})" << false;
    QTest::newRow("drums-only bank plays its first kit")
        << "drums.sf2" << R"(Sounds: %1 \(0 sounds, 1 drum kits\), test note peak 0\.\d{3})" << false;
    QTest::newRow("unreadable bank") << "broken.sf2" << R"(ERROR: sound bank %1 unreadable: .+)" << true;
    QTest::newRow("silent bank") << "silent.sf2" << R"(ERROR: the synthesizer renders silence \(%1\))" << true;
    QTest::newRow("no bank anywhere") << "nothing" << R"(ERROR: no sound bank \(looked in: %1, .*/sounds, .*\))"
                                      << true;
}

void SelfTestSound::soundBankCheck()
{
    QFETCH(QString, bank);
    QFETCH(QString, line);
    QFETCH(bool, fails);

    const QString bankPath = dir.filePath(bank);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUAVERMINT_SOUNDS"), bankPath);
    // No system sound-font folder either.
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("nothing")));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), dir.filePath(QStringLiteral("nothing")));

    const QString report = dir.filePath(QStringLiteral("report.txt"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUAVERMINT_EXECUTABLE), {QStringLiteral("--selftest"), report});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);

    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    const QRegularExpression expected(QLatin1Char('^') + line.arg(QRegularExpression::escape(bankPath))
                                      + QLatin1Char('$'));
    QVERIFY2(lines.indexOf(expected) >= 0, qPrintable(lines.join(QLatin1Char('\n'))));

    // The back-end line comes just before the sound line.
    const int audio = lines.indexOf(QRegularExpression(QStringLiteral("^Audio: .*JACK")));
    QVERIFY2(audio >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(lines.indexOf(expected), audio + 1);

    // Only the image check comes later: with images present the sound
    // check's code is the result.
    if (fails) {
        QCOMPARE(process.exitCode(), 9);
        QCOMPARE(lines.last(), QStringLiteral("RESULT: FAILED (code 9)"));
    } else {
        QVERIFY(process.exitCode() != 9);
    }
}

QTEST_GUILESS_MAIN(SelfTestSound)
#include "tst_selftestsound.moc"
