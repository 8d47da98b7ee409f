/*
 * Tests the search for SoundFont banks: findSoundBank picks one, findSoundBanks lists all in the
 * order they are tried, bankCandidates puts a stored choice in front, and soundFolders names the
 * places searched. Files are created under a temporary root and in the "sounds" folder beside the
 * test executable, with XDG_DATA_DIRS pointed at two folders of the root so the system data places
 * are under the test's control. init and cleanup both wipe those folders and unset
 * QUAVERMINT_SOUNDS, so each row starts from nothing. Rows name files by short place strings that
 * real() turns into paths.
 */
#include "audio/engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using qv::audio::Engine;

// Places are written as prefixes: "env/" is a folder the environment
// variable may name, "app/" the "sounds" folder beside the executable,
// "data/" and "data2/" the two system data folders. "dir:" makes a folder
// instead of a file.
class TestBankSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void findsBank_data();
    void findsBank();
    void listsEveryBankInSearchOrder_data();
    void listsEveryBankInSearchOrder();
    void chosenBankComesFirst();
    void soundFoldersListEveryPlace();

private:
    QString real(const QString& place) const;
    bool make(const QStringList& files) const;
    QTemporaryDir root;
    QString appSounds;
};

void TestBankSearch::initTestCase()
{
    // Test mode keeps QStandardPaths from writing into the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(root.isValid());
    // This folder lies outside the temporary root, so nothing removes it unless cleanup does.
    appSounds = QCoreApplication::applicationDirPath() + QStringLiteral("/sounds");
    // Two folders, colon-separated as XDG_DATA_DIRS requires, so rows can show that "data" is
    // searched before "data2".
    qputenv("XDG_DATA_DIRS", QFile::encodeName(root.filePath(QStringLiteral("data")) + QLatin1Char(':')
                                               + root.filePath(QStringLiteral("data2"))));
}

void TestBankSearch::init()
{
    // Cleaning before each test as well clears whatever an earlier run left beside the executable,
    // which the fresh temporary root does not cover.
    cleanup();
}

void TestBankSearch::cleanup()
{
    QDir(appSounds).removeRecursively();
    for (const QString& top : {QStringLiteral("env"), QStringLiteral("data"), QStringLiteral("data2")})
        QDir(root.filePath(top)).removeRecursively();
    qunsetenv("QUAVERMINT_SOUNDS");
}

QString TestBankSearch::real(const QString& place) const
{
    // mid(3) keeps the slash: "app/x.sf2" becomes appSounds + "/x.sf2".
    if (place.startsWith(QLatin1String("app/")))
        return appSounds + place.mid(3);
    // Every other place, "env/..." and "data/..." included, lies inside the temporary root.
    return root.filePath(place);
}

void TestBankSearch::findsBank_data()
{
    QTest::addColumn<QString>("env"); // "-" leaves the variable unset
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");

    // The ".." is resolved in the expected path, and ".bank" shows that a file named by the
    // variable needs no .sf2 extension.
    QTest::newRow("variable names a file of any name, path cleaned")
        << "env/sub/../my.bank" << QStringList{"dir:env/sub", "env/my.bank", "app/a.sf2"} << "env/my.bank";
    QTest::newRow("variable names a folder") << "env" << QStringList{"env/b.sf2", "env/a.sf2", "app/0.sf2"}
                                             << "env/a.sf2";
    QTest::newRow("variable set but empty is ignored") << "" << QStringList{"app/z.sf2"} << "app/z.sf2";
    QTest::newRow("variable names nothing: next place") << "env/missing" << QStringList{"app/z.sf2"} << "app/z.sf2";
    // Neither a text file nor a folder whose name ends in .sf2 counts as a bank.
    QTest::newRow("folder without bank: next place")
        << "env" << QStringList{"env/readme.txt", "dir:env/folder.sf2", "app/z.sf2"} << "app/z.sf2";
    // GeneralUser-GS.sf2 wins even though A.SF2 and b.sf2 would come before it by name.
    QTest::newRow("GeneralUser-GS before everything in a folder")
        << "-" << QStringList{"app/b.sf2", "app/A.SF2", "app/GeneralUser-GS.sf2"} << "app/GeneralUser-GS.sf2";
    QTest::newRow("otherwise the first by name") << "-" << QStringList{"app/b.sf2", "app/a.sf2"} << "app/a.sf2";
    QTest::newRow("upper-case extension") << "-" << QStringList{"app/BANK.SF2", "app/notes.txt"} << "app/BANK.SF2";
    QTest::newRow("a folder called GeneralUser-GS.sf2 is no bank")
        << "-" << QStringList{"dir:app/GeneralUser-GS.sf2", "app/x.sf2"} << "app/x.sf2";
    // default-GM.sf2 is preferred only in the system folders, as the next rows show; in the
    // program folder it is ordinary.
    QTest::newRow("program folder takes no system default")
        << "-" << QStringList{"app/b.sf2", "app/default-GM.sf2"} << "app/b.sf2";
    QTest::newRow("program folder before the system's")
        << "-" << QStringList{"app/z.sf2", "data/sounds/sf2/GeneralUser-GS.sf2"} << "app/z.sf2";
    QTest::newRow("system folder: the system's default")
        << "-" << QStringList{"data/sounds/sf2/a.sf2", "data/sounds/sf2/default-GM.sf2"}
        << "data/sounds/sf2/default-GM.sf2";
    QTest::newRow("system folder: GeneralUser-GS before the default")
        << "-" << QStringList{"data/sounds/sf2/default-GM.sf2", "data/sounds/sf2/GeneralUser-GS.sf2"}
        << "data/sounds/sf2/GeneralUser-GS.sf2";
    QTest::newRow("system folder: otherwise the first by name")
        << "-" << QStringList{"data/sounds/sf2/m.sf2", "data/sounds/sf2/k.sf2"} << "data/sounds/sf2/k.sf2";
    QTest::newRow("sounds/sf2 before soundfonts")
        << "-" << QStringList{"data/soundfonts/a.sf2", "data/sounds/sf2/z.sf2"} << "data/sounds/sf2/z.sf2";
    QTest::newRow("soundfonts when sounds/sf2 is empty")
        << "-" << QStringList{"dir:data/sounds/sf2", "data/soundfonts/a.sf2"} << "data/soundfonts/a.sf2";
    QTest::newRow("later data folder") << "-" << QStringList{"data2/sounds/sf2/y.sf2"} << "data2/sounds/sf2/y.sf2";
    // Every place exists but holds no bank, so the result must be a null QString.
    QTest::newRow("no bank anywhere") << "env" << QStringList{"dir:env", "dir:app", "dir:data/sounds/sf2"} << "";
}

void TestBankSearch::findsBank()
{
    QFETCH(QString, env);
    QFETCH(QStringList, files);
    QFETCH(QString, expected);

    QVERIFY(make(files));
    if (env != QLatin1String("-"))
        qputenv("QUAVERMINT_SOUNDS", env.isEmpty() ? QByteArray() : QFile::encodeName(real(env)));

    // The engine returns cleaned paths, so "env/sub/../my.bank" is expected as "env/my.bank".
    QCOMPARE(Engine::findSoundBank(), expected.isEmpty() ? QString() : QDir::cleanPath(real(expected)));
}

bool TestBankSearch::make(const QStringList& files) const
{
    for (const QString& entry : files) {
        // A "dir:" entry makes the folder itself; any other entry makes its parent folders and an
        // empty file, since the search goes by name and not content.
        if (entry.startsWith(QLatin1String("dir:"))) {
            if (!QDir().mkpath(real(entry.mid(4))))
                return false;
            continue;
        }
        const QString path = real(entry);
        QFile file(path);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

// What is tried when a bank does not load: the rest of its folder, then
// the next places.
void TestBankSearch::listsEveryBankInSearchOrder_data()
{
    QTest::addColumn<QString>("env");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("expected");

    // Order traced: the variable's file; the program folder with GeneralUser-GS first, then A.SF2
    // before z.sf2 by name; data's sounds/sf2 with default-GM first, then k.sf2; data's
    // soundfonts; then data2.
    QTest::newRow("preferred, then by name, then the next places")
        << "env/b.sf2"
        << QStringList{"env/b.sf2", "app/z.sf2", "app/GeneralUser-GS.sf2", "app/A.SF2", "data/soundfonts/m.sf2",
                       "data/sounds/sf2/k.sf2", "data/sounds/sf2/default-GM.sf2", "data2/soundfonts/y.sf2"}
        << QStringList{"env/b.sf2", "app/GeneralUser-GS.sf2", "app/A.SF2", "app/z.sf2",
                       "data/sounds/sf2/default-GM.sf2", "data/sounds/sf2/k.sf2", "data/soundfonts/m.sf2",
                       "data2/soundfonts/y.sf2"};
    QTest::newRow("a file named twice is listed once")
        << "app/z.sf2" << QStringList{"app/z.sf2", "app/a.sf2"} << QStringList{"app/z.sf2", "app/a.sf2"};
    QTest::newRow("nothing") << "-" << QStringList{"dir:app", "data/soundfonts/notes.txt"} << QStringList();
}

void TestBankSearch::listsEveryBankInSearchOrder()
{
    QFETCH(QString, env);
    QFETCH(QStringList, files);
    QFETCH(QStringList, expected);

    QVERIFY(make(files));
    if (env != QLatin1String("-"))
        qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(real(env)));

    QStringList paths;
    for (const QString& place : expected)
        paths << QDir::cleanPath(real(place));
    QCOMPARE(Engine::findSoundBanks(), paths);
}

void TestBankSearch::chosenBankComesFirst()
{
    QVERIFY(make({"app/a.sf2", "app/b.sf2", "env/chosen.sf2"}));
    QSettings settings(root.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    // With no choice stored, the candidates are exactly the search results.
    QCOMPARE(Engine::bankCandidates(settings), Engine::findSoundBanks());

    // Wherever it is, and once even when the search finds it too.
    settings.setValue(Engine::bankChoiceKey(), appSounds + "/../sounds/b.sf2");
    // The stored path through ".." is listed cleaned and not repeated after a.sf2.
    QCOMPARE(Engine::bankCandidates(settings), (QStringList{real("app/b.sf2"), real("app/a.sf2")}));
    settings.setValue(Engine::bankChoiceKey(), real("env/chosen.sf2"));
    // QUAVERMINT_SOUNDS is unset here, so env/chosen.sf2 is outside every searched place yet still
    // comes first.
    QCOMPARE(Engine::bankCandidates(settings),
             (QStringList{real("env/chosen.sf2"), real("app/a.sf2"), real("app/b.sf2")}));
    QCOMPARE(Engine::bankChoiceKey(), QStringLiteral("sound/bankFile"));
}

void TestBankSearch::soundFoldersListEveryPlace()
{
    const QString app = QCoreApplication::applicationDirPath();
    // The three places beside the executable come first, then two per data folder, sounds/sf2
    // before soundfonts.
    QStringList expected{app + "/sounds", app + "/../share/quavermint/sounds", app + "/../Resources/sounds"};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        expected << data + "/sounds/sf2" << data + "/soundfonts";
    // Confirms that the XDG_DATA_DIRS set in initTestCase reached QStandardPaths, so the
    // comparison below covers the test's folders.
    QVERIFY(expected.contains(root.filePath("data2") + "/soundfonts"));
    QCOMPARE(Engine::soundFolders(), expected);

    // The variable comes first, exactly as given.
    qputenv("QUAVERMINT_SOUNDS", "some/where/../bank.sf2");
    // Unlike findSoundBank, soundFolders keeps the variable uncleaned, ".." included.
    QCOMPARE(Engine::soundFolders(), QStringList{"some/where/../bank.sf2"} + expected);
}

QTEST_GUILESS_MAIN(TestBankSearch)
#include "tst_banksearch.moc"
