// The Debian package made from the built tree: its control fields, its
// files, lintian's verdict, and the unpacked program checking itself.
// The package is unpacked into QUAVERMINT_PACKAGE_DIR/root, where the
// command-line test runs the packaged program afterwards.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTest>

namespace {

const QString packageDir = QStringLiteral(QUAVERMINT_PACKAGE_DIR);
// The package is unpacked here, and the packaged command-line run expects to find it at this same
// path.
const QString root = packageDir + QStringLiteral("/root");

struct Run
{
    // Stays -1 when the process does not start, runs past the timeout or crashes.
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    // On failure, err carries the reason and out stays empty. A stuck process is given up after
    // 240 seconds.
    if (!process.waitForStarted() || !process.waitForFinished(240000)) {
        result.err = program + QStringLiteral(" did not run: ") + process.errorString();
        return result;
    }
    // A crash reports -1, because its exit code means nothing.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace

class PackageTest : public QObject
{
    Q_OBJECT

    QString deb;

    QString field(const QString& name)
    {
        // The output is trimmed, so a field that prints nothing reads as empty; the Pre-Depends
        // row relies on this.
        return run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, name}).out.trimmed();
    }

private slots:
    void initTestCase()
    {
        // Starts from an empty folder, so an older .deb cannot satisfy the single-package check
        // below.
        QDir(packageDir).removeRecursively();
        QVERIFY(QDir().mkpath(root));
        const Run cpack = run(QStringLiteral("cpack"), {QStringLiteral("--config"), QStringLiteral(QUAVERMINT_CPACK_CONFIG),
                                                        QStringLiteral("-B"), packageDir + QStringLiteral("/cpack")});
        QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.out + cpack.err));
        const QStringList debs = QDir(packageDir + QStringLiteral("/cpack")).entryList({QStringLiteral("*.deb")}, QDir::Files);
        // Requires exactly one package, named with the build's version and the amd64 architecture.
        QCOMPARE(debs, QStringList{QStringLiteral("quavermint_%1_amd64.deb").arg(QStringLiteral(QUAVERMINT_VERSION))});
        deb = packageDir + QStringLiteral("/cpack/") + debs.first();
        // initTestCase runs before every other slot, so deb and root are ready for them all.
        const Run extract = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root});
        QVERIFY2(extract.exitCode == 0, qPrintable(extract.err));
    }

    void control_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // When whole is true the field must equal the expected value; otherwise it only has to
        // contain it, because the version bounds in Depends vary.
        QTest::addColumn<bool>("whole");
        QTest::newRow("package name") << "Package" << "quavermint" << true;
        QTest::newRow("version") << "Version" << QUAVERMINT_VERSION << true;
        QTest::newRow("no maintainer scripts, so nothing to pre-depend on") << "Pre-Depends" << "" << true;
        QTest::newRow("a General MIDI bank recommended")
            << "Recommends" << "timgm6mb-soundfont | fluid-soundfont-gm | musescore-general-soundfont" << true;
        // dpkg-shlibdeps ran: the libraries come with their packages' names.
        QTest::newRow("depends on Qt Widgets") << "Depends" << "libqt6widgets6 (>=" << false;
        QTest::newRow("depends on FluidSynth") << "Depends" << "libfluidsynth3 (>=" << false;
        QTest::newRow("depends on RtMidi") << "Depends" << "librtmidi6 (>=" << false;
        QTest::newRow("depends on the C library") << "Depends" << "libc6 (>=" << false;
    }
    void control()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QFETCH(bool, whole);
        const QString value = field(name);
        if (whole)
            QCOMPARE(value, expected);
        else
            QVERIFY2(value.contains(expected), qPrintable(name + QStringLiteral(": ") + value));
    }

    void noMaintainerScripts()
    {
        const Run control = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-I"), deb});
        // Searches the whole dpkg-deb -I output for each script name.
        for (const char* script : {"preinst", "postinst", "prerm", "postrm", "config", "triggers"})
            QVERIFY2(!control.out.contains(QLatin1String(script)), script);
    }

    void files_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kind");
        QTest::newRow("program") << "usr/bin/quavermint" << "executable";
        QTest::newRow("menu entry") << "usr/share/applications/quavermint.desktop" << "file";
        QTest::newRow("AppStream data") << "usr/share/metainfo/io.github.quavermint.quavermint.metainfo.xml" << "file";
        QTest::newRow("manual page") << "usr/share/man/man1/quavermint.1.gz" << "file";
        QTest::newRow("copyright") << "usr/share/doc/quavermint/copyright" << "file";
        QTest::newRow("changelog") << "usr/share/doc/quavermint/changelog.gz" << "file";
        QTest::newRow("sound folder") << "usr/share/quavermint/sounds" << "empty folder";
    }
    void files()
    {
        QFETCH(QString, path);
        QFETCH(QString, kind);
        const QFileInfo info(root + QLatin1Char('/') + path);
        if (kind == QLatin1String("empty folder")) {
            QVERIFY2(info.isDir(), qPrintable(path));
            // Hidden entries are included, so even a dot file makes the folder count as non-empty.
            QVERIFY(QDir(info.filePath()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
            return;
        }
        QVERIFY2(info.isFile() && info.size() > 0, qPrintable(path));
        // Only the program may carry the executable bit; every other file must not.
        QCOMPARE(info.isExecutable(), kind == QLatin1String("executable"));
    }

    void icons_data()
    {
        QTest::addColumn<int>("size");
        // QUAVERMINT_ICON_SIZES is a comma-separated list, and each size becomes one row.
        for (const QString& size : QStringLiteral(QUAVERMINT_ICON_SIZES).split(QLatin1Char(',')))
            QTest::newRow(qPrintable(size + QStringLiteral(" pixels"))) << size.toInt();
    }
    void icons()
    {
        QFETCH(int, size);
        // The second arg fills both %2 markers, giving for example "48x48".
        const QString path = QStringLiteral("%1/usr/share/icons/hicolor/%2x%2/apps/quavermint.png").arg(root).arg(size);
        const QImage icon(path);
        QVERIFY2(!icon.isNull(), qPrintable(path));
        QCOMPARE(icon.size(), QSize(size, size));
        // Each icon must carry transparency.
        QVERIFY(icon.hasAlphaChannel());
    }

    // Notes (I:) are allowed; the README lists them and why.
    void lintian()
    {
        const Run lintian = run(QStringLiteral("lintian"), {QStringLiteral("--pedantic"), deb});
        // lintian must exit with 0, and no line may start with E:, W: or P:.
        QVERIFY2(lintian.exitCode == 0, qPrintable(lintian.out + lintian.err));
        for (const QString& line : lintian.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QVERIFY2(!line.startsWith(QLatin1String("E:")) && !line.startsWith(QLatin1String("W:"))
                         && !line.startsWith(QLatin1String("P:")),
                     qPrintable(line));
        }
    }

    // The unpacked program finds its own translations and images and a bank
    // of the system, since the package's sound folder is empty.
    void selfTest()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without QUAVERMINT_SOUNDS the program has to find a bank on the system. The offscreen
        // platform lets it run without a display.
        environment.remove(QStringLiteral("QUAVERMINT_SOUNDS"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QString reportPath = packageDir + QStringLiteral("/selftest.txt");
        const Run selftest = run(root + QStringLiteral("/usr/bin/quavermint"),
                                 {QStringLiteral("--selftest"), reportPath}, environment);
        QFile file(reportPath);
        // The report is read before the exit code is checked, so a failure message can show it.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString report = QString::fromUtf8(file.readAll());
        QVERIFY2(selftest.exitCode == 0, qPrintable(report));
        QVERIFY2(report.contains(QLatin1String("\nTranslations: fr ")), qPrintable(report));
        QVERIFY2(report.contains(QLatin1String("\nImages: OK\n")), qPrintable(report));
        const qsizetype sounds = report.indexOf(QLatin1String("\nSounds: "));
        QVERIFY2(sounds >= 0, qPrintable(report));
        // 9 is the length of "\nSounds: ". The bank path runs up to " (".
        const QString bank = report.mid(sounds + 9).section(QStringLiteral(" ("), 0, 0);
        // The bank must exist and lie outside the package folder, proving it comes from the
        // system.
        QVERIFY2(QFileInfo(bank).isFile() && !bank.startsWith(packageDir), qPrintable(bank));
        // The report must end with the overall verdict line.
        QVERIFY(report.endsWith(QLatin1String("RESULT: OK\n")));
    }
};

QTEST_APPLESS_MAIN(PackageTest)
#include "tst_package.moc"
