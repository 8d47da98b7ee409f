/*
 * Keeps the interface language in effect: a fixed table of supported codes, a mapping from the
 * system's preferences onto it, and a TsTranslator installed from the resources. applyLanguage()
 * is the only writer of the current code and of installedTranslator, and releaseLanguage() undoes
 * the installation. Whenever a translation cannot be applied the code falls back to "en", so
 * currentLanguage() and interfaceLocale() match what is installed.
 */
#include "core/language.h"

#include "core/tstranslator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>

namespace qv::core {

namespace {

QString& currentLanguageCode()
{
    static QString code = QStringLiteral("en");
    return code;
}

// Owned here: set only by applyLanguage() and deleted only by releaseLanguage(); null while
// English is in effect.
TsTranslator* installedTranslator = nullptr;

} // namespace

const QList<LanguageEntry>& languages()
{
    static const QList<LanguageEntry> table = {
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("fr"), QStringLiteral("Français")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("es"), QStringLiteral("Español")},
        {QStringLiteral("it"), QStringLiteral("Italiano")},
        {QStringLiteral("pt_BR"), QStringLiteral("Português (Brasil)")},
        {QStringLiteral("ru"), QStringLiteral("Русский")},
        {QStringLiteral("zh_CN"), QStringLiteral("简体中文")},
        {QStringLiteral("ja"), QStringLiteral("日本語")},
    };
    return table;
}

bool isKnownLanguage(const QString& code)
{
    for (const LanguageEntry& entry : languages()) {
        if (entry.code == code)
            return true;
    }
    return false;
}

QString languageFromSystem(const QStringList& uiLanguages)
{
    for (const QString& entry : uiLanguages) {
        // Both spellings are normalised, so "zh_Hans_CN" and "zh-Hans-CN" both become
        // "zh-hans-cn", with "zh" as the primary subtag.
        const QString s = entry.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
        const QString primary = s.section(QLatin1Char('-'), 0, 0);
        if (primary == u"zh") {
            // Only Simplified Chinese has a translation; traditional-script
            // and regional tags fall through to the next preference.
            if (s == u"zh" || s.contains(u"hans") || s.endsWith(u"-cn") || s.endsWith(u"-sg"))
                return QStringLiteral("zh_CN");
            continue;
        }
        // Any Portuguese preference, "pt-PT" included, maps to the one Portuguese translation.
        if (primary == u"pt")
            return QStringLiteral("pt_BR");
        // Only the primary subtag is compared, so "de-AT" gives "de"; "pt_BR" and "zh_CN" are
        // reached only through the branches above.
        if (isKnownLanguage(primary))
            return primary;
    }
    return QStringLiteral("en");
}

QString effectiveLanguage(const QString& choice)
{
    if (isKnownLanguage(choice))
        return choice;
    return languageFromSystem(QLocale::system().uiLanguages());
}

QString translationPath(const QString& code)
{
    // English needs no file: the empty path tells applyLanguage() to install nothing.
    if (code.isEmpty() || code == u"en")
        return QString();
    return QStringLiteral(":/i18n/quavermint_%1.ts").arg(code);
}

bool applyLanguage(const QString& code)
{
    const QString path = translationPath(code);
    bool ok = true;
    TsTranslator* translator = nullptr;
    // The new file is read before the old translator goes, but a failed read still removes the old
    // one, so the interface falls back to English instead of staying in the previous language.
    if (!path.isEmpty()) {
        translator = new TsTranslator;
        if (!translator->loadFile(path)) {
            delete translator;
            translator = nullptr;
            ok = false;
        }
    }

    releaseLanguage();
    if (translator) {
        QCoreApplication::installTranslator(translator);
        installedTranslator = translator;
    }

    // Example: a loaded "fr" gives "fr"; "en", "" or an unreadable "xx" give "en".
    currentLanguageCode() = ok && !path.isEmpty() ? code : QStringLiteral("en");
    // Also the default QLocale, so a QLocale() made later follows the interface language.
    QLocale::setDefault(QLocale(currentLanguageCode()));

    // Installing and removing translators already announce the change; a
    // switch to English, a failed load or English applied twice do not.
    if (!installedTranslator) {
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QEvent event(QEvent::LanguageChange);
            QCoreApplication::sendEvent(app, &event);
        }
    }
    return ok;
}

void releaseLanguage()
{
    // A second call, or a call while English is in effect, does nothing.
    if (!installedTranslator)
        return;
    QCoreApplication::removeTranslator(installedTranslator);
    delete installedTranslator;
    installedTranslator = nullptr;
}

QString currentLanguage()
{
    return currentLanguageCode();
}

QLocale interfaceLocale()
{
    return QLocale(currentLanguageCode());
}

QString languageSetting()
{
    return QSettings().value(QStringLiteral("ui/language")).toString();
}

void setLanguageSetting(const QString& code)
{
    QSettings().setValue(QStringLiteral("ui/language"), code);
}

} // namespace qv::core
