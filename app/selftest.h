#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace qv::app {

// Checks an installation without opening a window: writes one line per
// finding to the report file named after "--selftest" and returns 0, or the
// number of the last failing check.
int runSelfTest(int argc, char** argv);

// The Qt platform plugin the program will load on this machine: its name
// and whether a file for it was found. Exposed for the tests.
struct PlatformPlugin
{
    QString name;       // e.g. "xcb", "offscreen"
    QString fileName;   // e.g. "libqxcb.so"
    QString foundAt;    // full path, empty when missing
    bool noDisplay = false; // no display reachable: the offscreen platform is used
};
PlatformPlugin findPlatformPlugin(const QString& programPath);

// The translations check: reads the file of every translated language.
// `lines` are the report lines it adds; `failed` is set when a file cannot
// be read or holds no message. `pathOf` gives a language's file (by default
// the compiled-in one). Exposed for the tests.
struct TranslationCheck
{
    QStringList lines;
    bool failed = false;
};
TranslationCheck checkTranslations(const std::function<QString(const QString& code)>& pathOf = {});

} // namespace qv::app
