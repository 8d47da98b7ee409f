#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace qv::core {

// One interface language: its code and its own name, which is never
// translated so that a user can find it in any language.
struct LanguageEntry
{
    QString code;
    QString nativeName;
};

// The interface languages, English first. English is the source language
// and has no translation file.
const QList<LanguageEntry>& languages();

bool isKnownLanguage(const QString& code);

// The first usable entry of `uiLanguages` (most preferred first, as
// QLocale::uiLanguages() gives them) decides; "en" when none matches.
QString languageFromSystem(const QStringList& uiLanguages);

// `choice` when it is a known code; otherwise the system's language.
QString effectiveLanguage(const QString& choice);

// ":/i18n/quavermint_<code>.ts"; empty for English and for an empty code.
QString translationPath(const QString& code);

// Installs the translation of `code` in the application (which must exist)
// and makes it the language in effect; every widget gets a language-change
// event. False when the translation file cannot be read: the interface is
// then English.
bool applyLanguage(const QString& code);

// Removes the installed translator from the application and deletes it.
// Call before the application object goes.
void releaseLanguage();

// Code of the language in effect ("en" until a language has been applied).
QString currentLanguage();

// The locale of the language in effect, for numbers shown in the interface.
// Texts for logs and reports use the C locale instead.
QLocale interfaceLocale();

// The stored choice ("ui/language"): empty means the system's language.
QString languageSetting();
void setLanguageSetting(const QString& code);

} // namespace qv::core
