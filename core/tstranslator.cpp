/*
 * Parses a TS document in one pass with QXmlStreamReader into a hash from messageKey() to
 * translated text, which translate() then looks up. read() tracks the current context and, within
 * each message, its source, comment and translation. A message enters the table only when it
 * closes with a usable, non-empty translation and a non-empty source. The new table replaces the
 * old one only when the whole document parsed without error.
 */
#include "core/tstranslator.h"

#include <QFile>
#include <QXmlStreamReader>

namespace qv::core {

namespace {

constexpr QChar keySeparator(0x1f);

// Collects the text of the current "translation" element. A plural message
// keeps its first "numerusform" only. Stops at the end of the element, and
// also at the end of the document or on an error, so a truncated file
// cannot keep the loop turning.
QString readTranslationText(QXmlStreamReader& xml)
{
    QString text;
    bool hasForm = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Whitespace between elements also arrives as Characters; in a plural message it is
        // gathered before the first form and then dropped when the form's text replaces it below.
        if (token == QXmlStreamReader::EndElement && xml.name() == u"translation")
            break;
        if (token == QXmlStreamReader::Characters) {
            if (!hasForm)
                text += xml.text();
        } else if (token == QXmlStreamReader::StartElement && xml.name() == u"numerusform") {
            if (hasForm) {
                xml.skipCurrentElement();
            } else {
                // readElementText() consumes the form up to its end tag; a nested element inside
                // it is an error and stops both loops.
                text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                hasForm = true;
            }
        }
    }
    return text;
}

} // namespace

TsTranslator::~TsTranslator() = default;

// An empty comment still leaves the trailing separator, so ("Dialogs", "OK", "") and ("Dialogs",
// "OK", "x") give different keys.
QString TsTranslator::messageKey(const QString& context, const QString& source,
                                 const QString& comment)
{
    return context + keySeparator + source + keySeparator + comment;
}

bool TsTranslator::loadFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return read(&file, error);
}

bool TsTranslator::read(QIODevice* device, QString* error)
{
    QXmlStreamReader xml(device);
    QHash<QString, QString> newTable;
    QString context;
    QString source;
    QString comment;
    QString translation;
    bool inMessage = false;
    bool usable = false;

    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            // A new context clears the name, so a context without a name element keys its messages
            // with an empty context.
            if (name == u"context") {
                context.clear();
            } else if (name == u"name" && !inMessage) {
                context = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            } else if (name == u"message") {
                source.clear();
                comment.clear();
                translation.clear();
                usable = false;
                inMessage = true;
            } else if (!inMessage) {
                continue;
            } else if (name == u"source") {
                source = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            } else if (name == u"comment") {
                comment = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            } else if (name == u"translation") {
                // unfinished, vanished, obsolete or anything else: not for use
                usable = xml.attributes().value(QLatin1String("type")).isEmpty();
                translation = readTranslationText(xml);
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"message") {
            inMessage = false;
            // Empty translations are left out, so translate() returns an empty string and Qt shows
            // the source text. A later message with the same key replaces an earlier one.
            if (usable && !source.isEmpty() && !translation.isEmpty())
                newTable.insert(messageKey(context, source, comment), translation);
        }
    }

    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    table = std::move(newTable);
    return true;
}

QString TsTranslator::translate(const char* context, const char* sourceText,
                                const char* disambiguation, int n) const
{
    // The table holds one form per message, so the count changes nothing.
    Q_UNUSED(n)
    if (!context || !sourceText || table.isEmpty())
        return QString();
    // Texts arrive as UTF-8; a null disambiguation becomes the empty comment, which matches
    // messages that had none.
    const QString key = messageKey(QString::fromUtf8(context), QString::fromUtf8(sourceText),
                                   disambiguation ? QString::fromUtf8(disambiguation) : QString());
    return table.value(key);
}

bool TsTranslator::isEmpty() const
{
    return table.isEmpty();
}

int TsTranslator::messageCount() const
{
    return int(table.size());
}

} // namespace qv::core
