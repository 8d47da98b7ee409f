#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

class QIODevice;

namespace qv::core {

// A translator that reads Qt Linguist TS documents directly, so the program
// ships its translations as the TS files themselves (no compiled .qm step).
// Plural forms are not distinguished: a plural message keeps its first form.
class TsTranslator : public QTranslator
{
public:
    TsTranslator() = default;
    ~TsTranslator() override;

    // Reads the TS document at `path`. On failure `error` (when given) gets
    // the file's error or "line N: reason", and the previous table stays.
    bool loadFile(const QString& path, QString* error = nullptr);
    // The same for an open device.
    bool read(QIODevice* device, QString* error = nullptr);

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override;

    int messageCount() const;

    // The lookup key of a message: context, source and disambiguation comment
    // joined by U+001F.
    static QString messageKey(const QString& context, const QString& source,
                              const QString& comment);

private:
    QHash<QString, QString> table;
};

} // namespace qv::core
