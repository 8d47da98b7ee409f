/*
 * Tests TsTranslator, the reader that turns a TS XML document into a lookup table keyed by
 * context, source and comment. Each case builds a small document with ts(), which wraps a body in
 * a French TS header. The document goes through a QBuffer into read(), and the case then checks
 * translate(), messageCount() and isEmpty(). The cases pin down which messages are usable, which
 * duplicate wins, and how plurals, entities and white space come out. They also check that a
 * document that fails to parse reports "line N: text" and leaves the earlier table untouched,
 * while a valid document with no messages replaces it.
 */
#include "core/tstranslator.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using qv::core::TsTranslator;

namespace {

QByteArray ts(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
           "<TS version=\"2.1\" language=\"fr\" sourcelanguage=\"en\">\n"
           + body + "</TS>\n";
}

// Uses a fresh read-only buffer on each call. error is passed through, and it may be null.
bool readDocument(TsTranslator& translator, const QByteArray& document, QString* error = nullptr)
{
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    return translator.read(&buffer, error);
}

// Holds one finished message, Dialogs/OK to D'accord. It is the known table that several tests
// load before a read that must fail.
const QByteArray dialogsOk = ts("<context><name>Dialogs</name>\n"
                                "<message><source>OK</source><translation>D'accord</translation></message>\n"
                                "</context>\n");

} // namespace

class TsTranslatorTest : public QObject
{
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void countsOnlyUsableMessages();
    void brokenDocumentKeepsPreviousTable_data();
    void brokenDocumentKeepsPreviousTable();
    void documentWithoutMessagesReplacesTable();
    void loadFile();
    void unreadableFile();
};

void TsTranslatorTest::lookup_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("disambiguation");
    // The plural count handed to translate(), or -1 where a row uses none.
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    const QString okFr = QStringLiteral("D'accord");
    // A null and an empty disambiguation both match a message without a comment. Any other text
    // misses.
    QTest::newRow("no comment, null disambiguation") << dialogsOk << QByteArray("Dialogs") << QByteArray("OK") << QByteArray() << -1 << okFr;
    QTest::newRow("no comment, empty disambiguation") << dialogsOk << QByteArray("Dialogs") << QByteArray("OK") << QByteArray("") << -1 << okFr;
    QTest::newRow("no comment, other disambiguation misses") << dialogsOk << QByteArray("Dialogs") << QByteArray("OK") << QByteArray("button") << -1 << QString();
    QTest::newRow("other context misses") << dialogsOk << QByteArray("MainWindow") << QByteArray("OK") << QByteArray() << -1 << QString();
    QTest::newRow("source is case-sensitive") << dialogsOk << QByteArray("Dialogs") << QByteArray("Ok") << QByteArray() << -1 << QString();

    const QByteArray commented = ts("<context><name>SoundPanel</name>\n"
                                    "<message><source>Master</source><comment>level</comment><translation>Général</translation></message>\n"
                                    "</context>\n");
    // The comment acts as the disambiguation, so a lookup without it misses.
    QTest::newRow("comment is part of the key") << commented << QByteArray("SoundPanel") << QByteArray("Master") << QByteArray("level") << -1 << QStringLiteral("Général");
    QTest::newRow("comment missing from the lookup misses") << commented << QByteArray("SoundPanel") << QByteArray("Master") << QByteArray() << -1 << QString();

    // Any non-empty type attribute, known or not, makes the translation unusable. An empty
    // attribute counts as none.
    for (const char* type : {"unfinished", "vanished", "obsolete", "anything"}) {
        const QByteArray doc = ts("<context><name>Dialogs</name>\n<message><source>OK</source><translation type=\"" + QByteArray(type)
                                  + "\">D'accord</translation></message>\n</context>\n");
        QTest::addRow("translation marked %s is not used", type) << doc << QByteArray("Dialogs") << QByteArray("OK") << QByteArray() << -1 << QString();
    }
    QTest::newRow("empty type attribute is usable")
        << ts("<context><name>Dialogs</name><message><source>OK</source><translation type=\"\">D'accord</translation></message></context>")
        << QByteArray("Dialogs") << QByteArray("OK") << QByteArray() << -1 << okFr;
    // An empty translation is not stored, so the lookup returns null rather than an empty string.
    QTest::newRow("empty translation is dropped")
        << ts("<context><name>Dialogs</name><message><source>OK</source><translation></translation></message></context>")
        << QByteArray("Dialogs") << QByteArray("OK") << QByteArray() << -1 << QString();

    // Of the three numerus forms, only the first is kept, so n does not change the result.
    const QByteArray plural = ts("<context><name>SoundPanel</name>\n<message numerus=\"yes\"><source>%n sounds</source>\n"
                                 "<translation>\n<numerusform>%n son</numerusform>\n<numerusform>%n sons</numerusform>\n"
                                 "<numerusform>%n de sons</numerusform>\n</translation></message>\n</context>\n");
    QTest::newRow("plural keeps the first form, n=1") << plural << QByteArray("SoundPanel") << QByteArray("%n sounds") << QByteArray() << 1 << QStringLiteral("%n son");
    QTest::newRow("plural keeps the first form, n=5") << plural << QByteArray("SoundPanel") << QByteArray("%n sounds") << QByteArray() << 5 << QStringLiteral("%n son");

    // Among usable duplicates, the later one replaces the earlier. An unusable duplicate is never
    // stored and so replaces nothing.
    QTest::newRow("last duplicate wins")
        << ts("<context><name>Dialogs</name>\n"
              "<message><source>OK</source><translation>Premier</translation></message>\n"
              "<message><source>OK</source><translation>Dernier</translation></message>\n</context>\n")
        << QByteArray("Dialogs") << QByteArray("OK") << QByteArray() << -1 << QStringLiteral("Dernier");
    QTest::newRow("unusable duplicate leaves the earlier one")
        << ts("<context><name>Dialogs</name>\n"
              "<message><source>OK</source><translation>Premier</translation></message>\n"
              "<message><source>OK</source><translation type=\"unfinished\">Dernier</translation></message>\n</context>\n")
        << QByteArray("Dialogs") << QByteArray("OK") << QByteArray() << -1 << QStringLiteral("Premier");

    // A <name> inside a message is skipped. It renames the context neither for its own message nor
    // for later ones, and it creates no context of its own.
    const QByteArray nameInMessage = ts("<context><name>MainWindow</name>\n"
                                        "<message><name>Intruder</name><source>&amp;Quit</source><translation>&amp;Quitter</translation></message>\n"
                                        "<message><source>&amp;File</source><translation>&amp;Fichier</translation></message>\n"
                                        "</context>\n");
    QTest::newRow("name inside a message keeps the context") << nameInMessage << QByteArray("MainWindow") << QByteArray("&Quit") << QByteArray() << -1 << QStringLiteral("&Quitter");
    QTest::newRow("name inside a message affects no later message") << nameInMessage << QByteArray("MainWindow") << QByteArray("&File") << QByteArray() << -1 << QStringLiteral("&Fichier");
    QTest::newRow("name inside a message is no context") << nameInMessage << QByteArray("Intruder") << QByteArray("&Quit") << QByteArray() << -1 << QString();

    // Entities and character references are decoded in both source and translation, so the key and
    // the result hold the literal characters.
    QTest::newRow("entities are decoded")
        << ts("<context><name>MainWindow</name><message><source>&lt;h3&gt;Quavermint %1&lt;/h3&gt;</source>"
              "<translation>&lt;h3&gt;Quavermint %1 &#x2014; FR&lt;/h3&gt;</translation></message></context>")
        << QByteArray("MainWindow") << QByteArray("<h3>Quavermint %1</h3>") << QByteArray() << -1 << QStringLiteral("<h3>Quavermint %1 \u2014 FR</h3>");
    // The buffer's bytes are read as UTF-8, so a source with accents and CJK characters is found
    // by the same UTF-8 key.
    QTest::newRow("non-ASCII source read as UTF-8")
        << ts("<context><name>SoundPanel</name><message><source>Réglages · 音</source><translation>Settings</translation></message></context>")
        << QByteArray("SoundPanel") << QByteArray("Réglages · 音") << QByteArray() << -1 << QStringLiteral("Settings");
    // Translation text is not trimmed, so leading spaces and the trailing line end stay.
    QTest::newRow("white space of the translation is kept")
        << ts("<context><name>Dialogs</name><message><source>OK</source><translation>  D'accord\n</translation></message></context>")
        << QByteArray("Dialogs") << QByteArray("OK") << QByteArray() << -1 << QStringLiteral("  D'accord\n");
    QTest::newRow("second context has its own name")
        << ts("<context><name>Dialogs</name><message><source>OK</source><translation>D'accord</translation></message></context>\n"
              "<context><name>Updater</name><message><source>OK</source><translation>Bien</translation></message></context>\n")
        << QByteArray("Updater") << QByteArray("OK") << QByteArray() << -1 << QStringLiteral("Bien");
    // A context without a <name> gets an empty context name.
    QTest::newRow("context without a name")
        << ts("<context><message><source>OK</source><translation>D'accord</translation></message></context>")
        << QByteArray("") << QByteArray("OK") << QByteArray() << -1 << okFr;
    // Elements other than source, comment and translation are ignored, and oldsource does not
    // replace the source.
    QTest::newRow("locations and translator comments are ignored")
        << ts("<context><name>Dialogs</name><message><location filename=\"core/messagebox.cpp\" line=\"17\"/>"
              "<source>OK</source><oldsource>Ok</oldsource><extracomment>Button</extracomment>"
              "<translatorcomment>short</translatorcomment><translation>D'accord</translation></message></context>")
        << QByteArray("Dialogs") << QByteArray("OK") << QByteArray() << -1 << okFr;
}

void TsTranslatorTest::lookup()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, disambiguation);
    QFETCH(int, n);
    QFETCH(QString, expected);

    TsTranslator translator;
    QString error;
    QVERIFY2(readDocument(translator, document, &error), qPrintable(error));
    // A null column is passed as nullptr and an empty one as an empty C string, so both call forms
    // are covered.
    const QString result = translator.translate(context.constData(), source.constData(),
                                                disambiguation.isNull() ? nullptr : disambiguation.constData(), n);
    QCOMPARE(result, expected);
    // QCOMPARE treats a null and an empty QString as equal, so nullness is checked on its own: a
    // miss must return null.
    QCOMPARE(result.isNull(), expected.isNull());
}

void TsTranslatorTest::countsOnlyUsableMessages()
{
    TsTranslator translator;
    // A translator that has read nothing is empty, and each lookup returns null.
    QVERIFY(translator.isEmpty());
    QCOMPARE(translator.messageCount(), 0);
    QVERIFY(translator.translate("Dialogs", "OK").isNull());

    // Five messages give a count of 2. The two OK entries share one key, Yes is unfinished, and
    // the one with an empty source is dropped, which leaves OK and No.
    QVERIFY(readDocument(translator, ts("<context><name>Dialogs</name>\n"
                                        "<message><source>OK</source><translation>D'accord</translation></message>\n"
                                        "<message><source>OK</source><translation>Bien</translation></message>\n"
                                        "<message><source>Yes</source><translation type=\"unfinished\">Oui</translation></message>\n"
                                        "<message><source></source><translation>Rien</translation></message>\n"
                                        "<message><source>No</source><translation>Non</translation></message>\n"
                                        "</context>\n")));
    QVERIFY(!translator.isEmpty());
    QCOMPARE(translator.messageCount(), 2);
    // A null context or a null source returns null.
    QVERIFY(translator.translate(nullptr, "OK").isNull());
    QVERIFY(translator.translate("Dialogs", nullptr).isNull());
}

void TsTranslatorTest::brokenDocumentKeepsPreviousTable_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("line");

    const QByteArray complete = ts("<context><name>Dialogs</name>\n"
                                   "<message>\n<source>Cancel</source>\n<translation>Annuler</translation>\n</message>\n"
                                   "</context>\n");
    // Line 5 holds "<message>", line 6 the source, line 7 the translation.
    QTest::newRow("empty file") << QByteArray() << 1;
    QTest::newRow("cut inside the translation text") << complete.left(complete.indexOf("Annuler") + 3) << 7;
    QTest::newRow("cut after the translation start tag") << complete.left(complete.indexOf("Annuler")) << 7;
    QTest::newRow("cut inside the source text") << complete.left(complete.indexOf("Cancel") + 2) << 6;
    QTest::newRow("cut inside a tag") << complete.left(complete.indexOf("</message>") + 4) << 8;
    QTest::newRow("cut before the end of the document") << complete.left(complete.indexOf("</TS>")) << 10;
    const QByteArray plural = ts("<context><name>Dialogs</name>\n<message numerus=\"yes\"><source>%n</source>\n"
                                 "<translation><numerusform>%n son</numerusform><numerusform>%n sons</numerusform></translation>\n"
                                 "</message></context>\n");
    // Cuts inside either numerus form fail, including inside the second form, which the table
    // would not keep anyway.
    QTest::newRow("cut inside the first plural form") << plural.left(plural.indexOf("son<")) << 6;
    QTest::newRow("cut inside a skipped plural form") << plural.left(plural.indexOf("sons<")) << 6;
    QTest::newRow("mismatched end tag")
        << ts("<context><name>Dialogs</name>\n<message><source>Cancel</source><translation>Annuler</source></message></context>\n")
        << 5;
    QTest::newRow("element inside a source")
        << ts("<context><name>Dialogs</name>\n<message><source>Can<b>cel</b></source><translation>Annuler</translation></message></context>\n")
        << 5;
    QTest::newRow("undeclared entity")
        << ts("<context><name>Dialogs</name>\n<message><source>Cancel</source><translation>&nbsp;Annuler</translation></message></context>\n")
        << 5;
    QTest::newRow("not XML") << QByteArray("Cancel=Annuler\n") << 1;
}

void TsTranslatorTest::brokenDocumentKeepsPreviousTable()
{
    QFETCH(QByteArray, document);
    QFETCH(int, line);

    TsTranslator translator;
    // A good table is loaded first, so the test can show that a failed read leaves it in place.
    QVERIFY(readDocument(translator, dialogsOk));

    QString error;
    QVERIFY(!readDocument(translator, document, &error));
    // The error must have the form "line N: message", where N is the expected line.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^line (\\d+): (.+)$")).match(error);
    QVERIFY2(match.hasMatch(), qPrintable(error));
    QCOMPARE(match.captured(1).toInt(), line);

    QCOMPARE(translator.messageCount(), 1);
    QCOMPARE(translator.translate("Dialogs", "OK"), QStringLiteral("D'accord"));
    QVERIFY(translator.translate("Dialogs", "Cancel").isNull());

    // The error text is optional.
    QVERIFY(!readDocument(translator, document));
}

// A document that parses but holds no messages still succeeds, and it empties the table. A failed
// read keeps the table; a successful one replaces it.
void TsTranslatorTest::documentWithoutMessagesReplacesTable()
{
    TsTranslator translator;
    QVERIFY(readDocument(translator, dialogsOk));
    QVERIFY(readDocument(translator, ts("<context><name>Dialogs</name></context>\n")));
    QVERIFY(translator.isEmpty());
    QCOMPARE(translator.messageCount(), 0);
    QVERIFY(translator.translate("Dialogs", "OK").isNull());
}

void TsTranslatorTest::loadFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("quavermint_fr.ts"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // CR LF line ends must not end up in the texts.
    QByteArray document = dialogsOk;
    file.write(document.replace("\n", "\r\n"));
    file.close();

    TsTranslator translator;
    QString error;
    QVERIFY2(translator.loadFile(path, &error), qPrintable(error));
    // Lookup by the plain key still finds the message read from the CR LF file.
    QCOMPARE(translator.translate("Dialogs", "OK"), QStringLiteral("D'accord"));
}

void TsTranslatorTest::unreadableFile()
{
    TsTranslator translator;
    QVERIFY(readDocument(translator, dialogsOk));

    const QString path = QStringLiteral("/nonexistent/quavermint_xx.ts");
    QString error;
    QVERIFY(!translator.loadFile(path, &error));
    // The expected error text is whatever QFile reports for the same path, so the test does not
    // depend on the platform's wording.
    QFile expected(path);
    expected.open(QIODevice::ReadOnly);
    QCOMPARE(error, expected.errorString());
    QVERIFY(!error.isEmpty());
    // The failed load keeps the table read before it.
    QCOMPARE(translator.translate("Dialogs", "OK"), QStringLiteral("D'accord"));
    // The error pointer may be omitted.
    QVERIFY(!translator.loadFile(path));
}

// No application object is created, as TsTranslator is used here on its own.
QTEST_APPLESS_MAIN(TsTranslatorTest)
#include "tst_tstranslator.moc"
