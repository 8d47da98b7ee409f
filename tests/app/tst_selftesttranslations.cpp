/*
 * Calls the self-test's translation check directly with a path function that sends one language
 * code to a file written, or left missing, in a temporary folder and every other code to its
 * shipped file. The expected lines are built from the language list: an error line for the broken
 * code, carrying whatever error text a separate load of that file produces, then one Translations
 * line giving every other code with the message count of a reference file. With nothing broken,
 * the result must also match the check's default paths.
 */
#include "app/selftest.h"
#include "core/language.h"
#include "core/tstranslator.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The self-test's translations check, with one language's file replaced by
// a broken one.
class SelfTestTranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();

private:
    QTemporaryDir dir;
};

void SelfTestTranslationsTest::check_data()
{
    QTest::addColumn<QString>("brokenCode");
    QTest::addColumn<QByteArray>("content"); // empty: no file at all

    // An empty code matches no language, so every file comes from its shipped path.
    QTest::newRow("all compiled in") << QString() << QByteArray();
    // Empty content writes no file, so loading fails on a missing file.
    QTest::newRow("German file missing") << "de" << QByteArray();
    QTest::newRow("Japanese file without messages")
        << "ja" << QByteArray("<?xml version=\"1.0\"?>\n<TS version=\"2.1\" language=\"ja\"></TS>\n");
    QTest::newRow("Russian file truncated")
        << "ru" << QByteArray("<?xml version=\"1.0\"?>\n<TS version=\"2.1\" language=\"ru\">\n<context><name>Dialogs</name>\n<mess");
}

void SelfTestTranslationsTest::check()
{
    QFETCH(QString, brokenCode);
    QFETCH(QByteArray, content);
    QVERIFY(dir.isValid());

    const QString brokenPath = dir.filePath(QStringLiteral("quavermint_%1.ts").arg(brokenCode));
    if (!content.isEmpty()) {
        QFile file(brokenPath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // Captured by reference; only called inside checkTranslations, while brokenPath still exists.
    const auto pathOf = [&](const QString& code) {
        return code == brokenCode ? brokenPath : qv::core::translationPath(code);
    };

    // Every shipped file holds the whole catalogue: as many messages as the
    // German one (the Japanese one where German is the broken one).
    qv::core::TsTranslator reference;
    QVERIFY(reference.loadFile(qv::core::translationPath(brokenCode == u"de" ? QStringLiteral("ja") : QStringLiteral("de"))));
    const QString messages = QString::number(reference.messageCount());
    // A lower bound so that an empty or nearly empty reference cannot make every count agree
    // trivially.
    QVERIFY(reference.messageCount() > 100);

    QStringList expected;
    QStringList loaded;
    for (const qv::core::LanguageEntry& entry : qv::core::languages()) {
        // English gets no entry in either the error lines or the Translations line.
        if (entry.code == u"en")
            continue;
        if (entry.code == brokenCode) {
            qv::core::TsTranslator translator;
            QString error;
            // The error text comes from a real load, so the expected line holds exactly what the
            // translator reports.
            translator.loadFile(brokenPath, &error);
            expected << QStringLiteral("ERROR: translation %1 unreadable (%2)").arg(entry.code, error);
        } else {
            loaded << entry.code + QLatin1Char(' ') + messages;
        }
    }
    expected << QStringLiteral("Translations: ") + loaded.join(QStringLiteral(", "));

    const qv::app::TranslationCheck check = qv::app::checkTranslations(pathOf);
    QCOMPARE(check.lines, expected);
    QCOMPARE(check.failed, !brokenCode.isEmpty());
    if (brokenCode == u"ja")
        QCOMPARE(check.lines.first(), QStringLiteral("ERROR: translation ja unreadable ()"));
    if (brokenCode.isEmpty()) {
        QCOMPARE(check.lines.first(), QStringLiteral("Translations: fr %1, de %1, es %1, it %1, "
                                                     "pt_BR %1, ru %1, zh_CN %1, ja %1")
                                          .arg(messages));
        // With no path function the check must give the same lines as with translationPath for
        // every code.
        QCOMPARE(qv::app::checkTranslations().lines, check.lines);
    }
}

QTEST_APPLESS_MAIN(SelfTestTranslationsTest)
#include "tst_selftesttranslations.moc"
