/*
 * Runs the executable's self-test with QUAVERMINT_SOUNDS pointing at a generated bank file or
 * folder and checks the sound lines of its report. initTestCase writes every fixture once into a
 * shared temporary folder: a bank with two melodic presets and a kit, a drums-only bank, damaged
 * banks, an empty folder, and a folder whose banks load only from the third on. Each row may also
 * write a chosen bank into a fresh settings file before the child starts; the test then finds the
 * audio back-end line and requires the skipped-bank lines and then the expected line directly
 * after it, in that order.
 */
#include "tests/support/sf2writer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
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
    // Empty folder serving both as the no-bank row and as the XDG data folders, so no system
    // sound-font folder supplies a bank.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("nothing")));
    Sf2Writer melodic;
    // Presets in bank 128 count as drum kits, so this file is reported as 2 sounds and 1 drum kit.
    melodic.addPreset(0, 0, "Piano").addPreset(0, 40, "Violin").addPreset(128, 0, "Kit");
    QVERIFY(melodic.write(dir.filePath(QStringLiteral("melodic.sf2"))));
    Sf2Writer drums;
    drums.addPreset(128, 0, "Standard");
    QVERIFY(drums.write(dir.filePath(QStringLiteral("drums.sf2"))));
    QVERIFY(Sf2Writer::writeDamaged(Sf2Writer::Damage::NotRiff, dir.filePath(QStringLiteral("broken.sf2"))));
    QVERIFY(Sf2Writer::writeDamaged(Sf2Writer::Damage::SilentSample, dir.filePath(QStringLiteral("silent.sf2"))));
    // A folder whose first bank by name does not load.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("skip")));
    // Names sort a, b, c, so the two damaged banks are tried and reported as skipped before c.sf2
    // loads.
    QVERIFY(Sf2Writer::writeDamaged(Sf2Writer::Damage::NotRiff, dir.filePath(QStringLiteral("skip/a.sf2"))));
    QVERIFY(Sf2Writer::writeDamaged(Sf2Writer::Damage::Truncated, dir.filePath(QStringLiteral("skip/b.sf2"))));
    QVERIFY(melodic.write(dir.filePath(QStringLiteral("skip/c.sf2"))));
}

void SelfTestSound::soundBankCheck_data()
{
    // %1 stands for the bank's path.
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("chosen"); // the bank chosen in the settings, if any
    QTest::addColumn<QStringList>("skipped"); // regular expressions for the lines before
    QTest::addColumn<QString>("line"); // a regular expression for the whole line
    QTest::addColumn<bool>("fails");
    // none leaves the settings file unwritten, so the search starts from QUAVERMINT_SOUNDS alone.
    const QString none;
    QTest::newRow("melodic bank plays note 60")
        << "melodic.sf2" << none << QStringList()
        << R"(Sounds: %1 \(2 sounds, 1 drum kits\), test note peak 0\.\d{3})" << false;
    QTest::newRow("drums-only bank plays its first kit")
        << "drums.sf2" << none << QStringList()
        << R"(Sounds: %1 \(0 sounds, 1 drum kits\), test note peak 0\.\d{3})" << false;
    QTest::newRow("unreadable bank") << "broken.sf2" << none << QStringList()
                                     << R"(ERROR: sound bank %1 unreadable: Not a RIFF file)" << true;
    QTest::newRow("silent bank") << "silent.sf2" << none << QStringList()
                                 << R"(ERROR: the synthesizer renders silence \(%1\))" << true;
    // With no bank at all the error lists the places searched, the given path first.
    QTest::newRow("no bank anywhere") << "nothing" << none << QStringList()
                                      << R"(ERROR: no sound bank \(looked in: %1, .*/sounds, .*\))" << true;
    QTest::newRow("banks that do not load are skipped in order")
        << "skip" << none
        << QStringList{R"(Sound bank skipped: %1/a\.sf2 \(Not a RIFF file\))", R"(Sound bank skipped: %1/b\.sf2 \(.+\))"}
        << R"(Sounds: %1/c\.sf2 \(2 sounds, 1 drum kits\), test note peak 0\.\d{3})" << false;
    // A bank chosen in the settings is tried before the one named in the environment.
    QTest::newRow("the chosen bank comes first")
        << "drums.sf2"
        << "melodic.sf2" << QStringList()
        << R"(Sounds: .*/melodic\.sf2 \(2 sounds, 1 drum kits\), test note peak 0\.\d{3})" << false;
    // A chosen bank that fails is reported as skipped and the search falls back to the
    // environment's bank.
    QTest::newRow("a chosen bank that no longer loads is skipped")
        << "drums.sf2"
        << "broken.sf2" << QStringList{R"(Sound bank skipped: .*/broken\.sf2 \(Not a RIFF file\))"}
        << R"(Sounds: %1 \(0 sounds, 1 drum kits\), test note peak 0\.\d{3})" << false;
}

void SelfTestSound::soundBankCheck()
{
    QFETCH(QString, bank);
    QFETCH(QString, chosen);
    QFETCH(QStringList, skipped);
    QFETCH(QString, line);
    QFETCH(bool, fails);

    const QString bankPath = dir.filePath(bank);
    // The program's settings, with the bank chosen in the window.
    QTemporaryDir config;
    // A fresh folder per row, so one row's chosen bank never leaks into the next.
    QVERIFY(config.isValid());
    if (!chosen.isEmpty()) {
        // Written under the folder that XDG_CONFIG_HOME is set to below, so the child reads this
        // choice.
        QSettings settings(config.filePath(QStringLiteral("Quavermint/Quavermint.conf")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("sound/bankFile"), dir.filePath(chosen));
        // sync forces the write before the child starts, and the status confirms it succeeded.
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUAVERMINT_SOUNDS"), bankPath);
    // No system sound-font folder either.
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("nothing")));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), dir.filePath(QStringLiteral("nothing")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());

    const QString report = dir.filePath(QStringLiteral("report.txt"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUAVERMINT_EXECUTABLE), {QStringLiteral("--selftest"), report});
    // A timeout or a crash stops the row before the report is read.
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);

    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // SkipEmptyParts drops blank lines, so the positions below count non-empty lines only.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    // arg puts the escaped bank path in place of %1, so dots in the temporary path match
    // literally, and ^ and $ anchor the whole line; for the skip row, %1/a\.sf2 becomes the
    // folder's path followed by /a.sf2.
    const auto whole = [&bankPath](const QString& pattern) {
        return QRegularExpression(QLatin1Char('^') + pattern.arg(QRegularExpression::escape(bankPath))
                                  + QLatin1Char('$'));
    };
    const QRegularExpression expected = whole(line);
    QVERIFY2(lines.indexOf(expected) >= 0, qPrintable(lines.join(QLatin1Char('\n'))));

    // The back-end line comes just before the sound lines: the skipped
    // banks in search order, then the one tested.
    const int audio = lines.indexOf(QRegularExpression(QStringLiteral("^Audio: .*JACK")));
    // The report is printed on failure so the actual order of lines can be seen.
    QVERIFY2(audio >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
    // Skipped lines must follow the audio line one by one; value() gives an empty string past the
    // end, which simply fails to match.
    for (int i = 0; i < skipped.size(); ++i)
        QVERIFY2(whole(skipped[i]).match(lines.value(audio + 1 + i)).hasMatch(), qPrintable(lines.join(QLatin1Char('\n'))));
    // The tested line comes right after the skipped ones: with the skip row's two skipped banks,
    // at audio + 3.
    QCOMPARE(lines.indexOf(expected), audio + 1 + int(skipped.size()));

    // Only the image check comes later: with images present the sound
    // check's code is the result.
    if (fails) {
        // Code 9 is what a failed sound check exits with, and the last report line repeats it.
        QCOMPARE(process.exitCode(), 9);
        QCOMPARE(lines.last(), QStringLiteral("RESULT: FAILED (code 9)"));
    } else {
        QVERIFY(process.exitCode() != 9);
    }
}

QTEST_GUILESS_MAIN(SelfTestSound)
#include "tst_selftestsound.moc"
