// Keeps the program's texts and its translation files in step: every text
// the code gives to tr() or translate() must be in the source catalogue and
// in every translation, every translation holds exactly the catalogue's
// messages, and every translated text keeps the place markers, markup and
// mnemonic of its source.

#include "core/language.h"
#include "core/tstranslator.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

using qv::core::TsTranslator;

namespace {

// Both values are fixed when the build is configured. An empty lupdate path makes initTestCase
// fail with its install hint.
const QString sourceDir = QStringLiteral(QV_SOURCE_DIR);
const QString lupdatePath = QStringLiteral(QV_LUPDATE);
// The folders of the program itself: tests, benchmarks and tools are left out.
const QStringList programFolders = {"app", "audio", "core", "device", "instrument", "ui", "update"};

// Holds one <message> of a TS file, together with its context. key() combines context, source and
// comment the same way TsTranslator keys its table, so the test and the program agree on which
// messages are the same.
struct TsMessage
{
    QString context;
    QString source;
    QString comment;
    QString translation;
    // The type attribute of <translation>. Empty means finished; any other value, such as
    // unfinished, counts as not translated.
    QString translationType;
    bool plural = false;
    // The line of the <message> start tag, used in problem reports.
    qint64 line = 0;

    QString key() const { return TsTranslator::messageKey(context, source, comment); }
    // Builds the identity shown in reports: the context and the quoted source, plus the comment in
    // parentheses when there is one.
    QString where() const
    {
        QString text = QStringLiteral("%1 \"%2\"").arg(context, source);
        if (!comment.isEmpty())
            text += QStringLiteral(" (%1)").arg(comment);
        return text;
    }
};

// A TS document read the way a tool sees it, with everything the checks
// look at. Independent of the program's own reader on purpose.
struct TsDocument
{
    QString path;
    QString version;
    QString language;
    QString sourceLanguage;
    QList<TsMessage> messages;
    QString error;

    // A later message with the same key overwrites an earlier one, so duplicates vanish here.
    // translationMatchesCatalogue walks messages directly to find them.
    QMap<QString, TsMessage> byKey() const
    {
        QMap<QString, TsMessage> map;
        for (const TsMessage& message : messages)
            map.insert(message.key(), message);
        return map;
    }
};

// Reads the TS file as an XML stream. The TS attributes fill the header, a <name> outside a
// message sets the current context, and each </message> appends the message built since its start
// tag. Open errors and XML errors are stored in error as "line N: text", and the messages read
// before the error are kept.
TsDocument readTs(const QString& path)
{
    TsDocument doc;
    doc.path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        doc.error = file.errorString();
        return doc;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    bool inMessage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == u"TS") {
                doc.version = xml.attributes().value(QLatin1String("version")).toString();
                doc.language = xml.attributes().value(QLatin1String("language")).toString();
                doc.sourceLanguage = xml.attributes().value(QLatin1String("sourcelanguage")).toString();
            } else if (name == u"name" && !inMessage) {
                context = xml.readElementText();
            } else if (name == u"message") {
                // The message is reset at each start tag, so no field carries over from the
                // previous message.
                message = TsMessage();
                message.context = context;
                message.plural = xml.attributes().value(QLatin1String("numerus")) == u"yes";
                message.line = xml.lineNumber();
                inMessage = true;
            } else if (inMessage && name == u"source") {
                message.source = xml.readElementText();
            } else if (inMessage && name == u"comment") {
                message.comment = xml.readElementText();
            } else if (inMessage && name == u"translation") {
                message.translationType = xml.attributes().value(QLatin1String("type")).toString();
                // IncludeChildElements also takes in the text of <numerusform> children,
                // concatenated, so a plural translation does not read as empty.
                message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (xml.isEndElement() && xml.name() == u"message") {
            doc.messages.append(message);
            inMessage = false;
        }
    }
    if (xml.hasError())
        doc.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return doc;
}

QString cataloguePath()
{
    return sourceDir + QStringLiteral("/resources/i18n/quavermint.ts");
}

QString translationSourcePath(const QString& code)
{
    return sourceDir + QStringLiteral("/resources/i18n/quavermint_%1.ts").arg(code);
}

// Returns every listed language that has a translation file. English, with its empty path, is left
// out.
QStringList translationCodes()
{
    QStringList codes;
    for (const qv::core::LanguageEntry& entry : qv::core::languages()) {
        if (!qv::core::translationPath(entry.code).isEmpty())
            codes << entry.code;
    }
    return codes;
}

QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// Collects the whole matches, sorted. Two texts then compare equal when they hold the same items
// in any order, with repeats counted.
QStringList matches(const QString& text, const QRegularExpression& pattern)
{
    QStringList found;
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    return sorted(found);
}

// %1 ... %99, also the locale-aware %L1 and the plural %n.
QStringList placeMarkers(const QString& text)
{
    // Matches an optional L, then 1 to 99 or n. In "Took %L1 of %2 (%n)" it finds %L1, %2 and %n.
    // In %100, only %10 is taken.
    static const QRegularExpression pattern(QStringLiteral("%L?(?:[1-9][0-9]?|n)"));
    return matches(text, pattern);
}

QStringList markupTags(const QString& text)
{
    // Matches an opening, closing or self-closing tag whose name starts with a letter. <b>, </b>,
    // <br/> and <a href="x"> match; the < in "a < b" does not.
    static const QRegularExpression pattern(QStringLiteral("</?[A-Za-z][A-Za-z0-9]*(?:\\s[^<>]*)?/?>"));
    return matches(text, pattern);
}

// Number of keyboard mnemonics: an "&" before a character, "&&" being a
// literal ampersand. Texts with markup carry entities, not mnemonics.
int mnemonicCount(const QString& text)
{
    // Any tag makes the count zero, so the & of entities is never taken for a mnemonic.
    if (!markupTags(text).isEmpty())
        return 0;
    int count = 0;
    // A trailing & has no character after it and is not counted. Example: "&Save && Quit" counts
    // 1, because &S counts and && skips both of its characters.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        // An & followed by white space is a plain ampersand, not a mnemonic.
        if (!text.at(i + 1).isSpace())
            ++count;
    }
    return count;
}

QString describe(const QStringList& problems)
{
    // At most 40 problems are listed, after the total and followed by "...", so a failure message
    // stays readable.
    const int shown = 40;
    QString text = QStringLiteral("%1 problem(s):\n  ").arg(problems.size())
                   + problems.mid(0, shown).join(QStringLiteral("\n  "));
    if (problems.size() > shown)
        text += QStringLiteral("\n  ...");
    return text;
}

} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void codeTextsAreInEveryFile_data();
    void codeTextsAreInEveryFile();
    void catalogueTextsUsedByCode();
    void translationMatchesCatalogue_data();
    void translationMatchesCatalogue();
    void translationKeepsMarkers_data();
    void translationKeepsMarkers();
    void shippedTranslationLoads_data();
    void shippedTranslationLoads();

private:
    // Holds the extracted code.ts for the whole run and is removed along with the test object.
    QTemporaryDir workDir;
    // code holds the messages lupdate extracted from the program folders, and catalogue holds the
    // source catalogue. Both are read once in initTestCase and shared by every test.
    TsDocument code;
    TsDocument catalogue;
};

void TranslationsTest::initTestCase()
{
    QVERIFY2(!lupdatePath.isEmpty() && QFile::exists(lupdatePath),
             "Qt's lupdate was not found when the build was configured (Debian: qt6-l10n-tools, "
             "see scripts/install-deps)");
    QVERIFY(workDir.isValid());

    catalogue = readTs(cataloguePath());
    QVERIFY2(catalogue.error.isEmpty(), qPrintable(cataloguePath() + QStringLiteral(": ") + catalogue.error));
    QVERIFY(!catalogue.messages.isEmpty());

    // The texts the code really uses, as Qt's own tool extracts them.
    const QString extracted = workDir.filePath(QStringLiteral("code.ts"));
    // "-locations none" leaves out source references. Only .cpp and .h files in the program
    // folders are scanned, and the source root serves as the include path.
    QStringList arguments = {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                             QStringLiteral("-extensions"), QStringLiteral("cpp,h"),
                             QStringLiteral("-I"), sourceDir};
    for (const QString& folder : programFolders)
        arguments << QDir(sourceDir).filePath(folder);
    arguments << QStringLiteral("-ts") << extracted;
    QProcess lupdate;
    lupdate.start(lupdatePath, arguments);
    // Waits at most 120 seconds. lupdate's standard error becomes the failure message when it
    // crashes or exits non-zero.
    QVERIFY2(lupdate.waitForFinished(120000), "lupdate did not finish");
    const QString output = QString::fromLocal8Bit(lupdate.readAllStandardError());
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, qPrintable(output));

    code = readTs(extracted);
    QVERIFY2(code.error.isEmpty(), qPrintable(code.error));
}

void TranslationsTest::codeTextsAreInEveryFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("translated");

    // The catalogue only needs each text to be present. Translations also need it to be finished.
    QTest::newRow("catalogue") << cataloguePath() << false;
    for (const QString& code : translationCodes())
        QTest::newRow(qPrintable(code)) << translationSourcePath(code) << true;
}

void TranslationsTest::codeTextsAreInEveryFile()
{
    QFETCH(QString, path);
    QFETCH(bool, translated);
    const TsDocument doc = readTs(path);
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
    const QMap<QString, TsMessage> messages = doc.byKey();

    QStringList problems;
    // A text counts as not translated when its translation is empty or carries any type attribute.
    for (const TsMessage& used : code.messages) {
        const auto it = messages.constFind(used.key());
        if (it == messages.constEnd())
            problems << QStringLiteral("missing: %1").arg(used.where());
        else if (translated && (it->translation.isEmpty() || !it->translationType.isEmpty()))
            problems << QStringLiteral("not translated: %1").arg(used.where());
    }
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("%1 lacks texts the code uses; add them to the catalogue "
                                       "and to every translation. ").arg(path)
                        + describe(problems)));
}

void TranslationsTest::catalogueTextsUsedByCode()
{
    const QMap<QString, TsMessage> used = code.byKey();
    QStringList unused;
    for (const TsMessage& message : catalogue.messages) {
        // Only keys are compared, so a catalogue message whose comment differs from the code's
        // counts as unused.
        if (!used.contains(message.key()))
            unused << message.where();
    }
    // While the windows are being built the catalogue leads the code; once they
    // all exist, a message no code uses is a stale one.
#if QV_STRICT_TRANSLATIONS
    QVERIFY2(unused.isEmpty(), qPrintable(QStringLiteral("catalogue messages no code uses: ") + describe(unused)));
#else
    // Outside strict mode, unused messages are only reported, not treated as failures.
    if (!unused.isEmpty())
        qInfo("%d of %d catalogue messages are not used by the code yet", int(unused.size()),
              int(catalogue.messages.size()));
#endif
}

void TranslationsTest::translationMatchesCatalogue_data()
{
    QTest::addColumn<QString>("code");
    for (const QString& code : translationCodes())
        QTest::newRow(qPrintable(code)) << code;
}

void TranslationsTest::translationMatchesCatalogue()
{
    QFETCH(QString, code);
    const QString path = translationSourcePath(code);
    const TsDocument doc = readTs(path);
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
    // Each translation must be a TS 2.1 file whose language attribute equals its own code and
    // whose source language is en.
    QCOMPARE(doc.version, QStringLiteral("2.1"));
    QCOMPARE(doc.language, code);
    QCOMPARE(doc.sourceLanguage, QStringLiteral("en"));

    const QMap<QString, TsMessage> expected = catalogue.byKey();
    const QMap<QString, TsMessage> used = this->code.byKey();
    QStringList problems;
    QSet<QString> seen;
    for (const TsMessage& message : doc.messages) {
        const QString at = QStringLiteral("line %1: ").arg(message.line);
        // A key already seen in this file is reported as a duplicate, and the message is still
        // checked below.
        if (seen.contains(message.key()))
            problems << at + QStringLiteral("twice: %1").arg(message.where());
        seen.insert(message.key());
        if (!expected.contains(message.key())) {
            // Extra messages are split by whether the code uses them. A message the code uses but
            // the catalogue lacks means the catalogue is behind.
            problems << at + (used.contains(message.key())
                                  ? QStringLiteral("not in the catalogue: %1")
                                  : QStringLiteral("neither the code nor the catalogue has: %1"))
                                 .arg(message.where());
        }
        // Plural (numerus) messages are reported as problems whatever their content.
        if (message.plural)
            problems << at + QStringLiteral("plural form: %1").arg(message.where());
        if (!message.translationType.isEmpty())
            problems << at + QStringLiteral("marked %1: %2").arg(message.translationType, message.where());
        // A translation of only white space counts as empty.
        if (message.translation.trimmed().isEmpty())
            problems << at + QStringLiteral("empty translation: %1").arg(message.where());
    }
    // This checks the other direction: every catalogue key must appear in this file.
    for (const TsMessage& message : catalogue.messages) {
        if (!seen.contains(message.key()))
            problems << QStringLiteral("missing: %1").arg(message.where());
    }
    QVERIFY2(problems.isEmpty(), qPrintable(path + QLatin1Char(' ') + describe(problems)));
}

void TranslationsTest::translationKeepsMarkers_data()
{
    // Uses the same rows as translationMatchesCatalogue, one per translation code.
    translationMatchesCatalogue_data();
}

void TranslationsTest::translationKeepsMarkers()
{
    QFETCH(QString, code);
    const QString path = translationSourcePath(code);
    const TsDocument doc = readTs(path);
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
    QStringList problems;
    for (const TsMessage& message : doc.messages) {
        const QString at = QStringLiteral("line %1: ").arg(message.line);
        // Both marker lists are sorted, so a translation may reorder %1 and %2. Dropping, adding
        // or changing a marker, such as %1 into %L1, is reported.
        if (placeMarkers(message.translation) != placeMarkers(message.source)) {
            problems << at + QStringLiteral("place markers %1 instead of %2: %3")
                                 .arg(placeMarkers(message.translation).join(QLatin1Char(' ')),
                                      placeMarkers(message.source).join(QLatin1Char(' ')), message.where());
        }
        if (markupTags(message.translation) != markupTags(message.source))
            problems << at + QStringLiteral("markup differs: %1").arg(message.where());
        // Only the counts must match, not the positions. "&Quit" to "&Quitter" passes; a
        // translation with no & fails.
        const int mnemonics = mnemonicCount(message.source);
        if (mnemonicCount(message.translation) != mnemonics) {
            problems << at + QStringLiteral("%1 mnemonic(s) expected: %2").arg(mnemonics).arg(message.where());
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(path + QLatin1Char(' ') + describe(problems)));
}

void TranslationsTest::shippedTranslationLoads_data()
{
    translationMatchesCatalogue_data();
}

void TranslationsTest::shippedTranslationLoads()
{
    QFETCH(QString, code);
    // Loads through the program's own resource path and reader, while the other tests read the
    // source tree with readTs.
    const QString path = qv::core::translationPath(code);
    TsTranslator translator;
    QString error;
    QVERIFY2(translator.loadFile(path, &error), qPrintable(path + QStringLiteral(": ") + error));
    // Every message of the catalogue, so none was lost to a parse error.
    QVERIFY(!catalogue.messages.isEmpty());
    // TsTranslator counts only the messages it keeps, so a dropped, unfinished or empty message
    // lowers the count below the catalogue's.
    QCOMPARE(translator.messageCount(), int(catalogue.messages.size()));
}

// No application object is created, as none of these checks needs one.
QTEST_APPLESS_MAIN(TranslationsTest)
#include "tst_translations.moc"
