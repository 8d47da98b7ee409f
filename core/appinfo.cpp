#include "core/appinfo.h"

// Generated in the build tree; only this file reads it, so a new version
// rebuilds this file alone.
#include "core/version.h"

namespace qv {

QString applicationVersion()
{
    return QString::fromLatin1(build::version);
}

QString displayVersion(int major, int minor, int patch)
{
    if (major == 0 && minor == 0)
        return QStringLiteral("alpha 0.%1").arg(patch, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

QString displayVersion()
{
    return displayVersion(build::versionMajor, build::versionMinor, build::versionPatch);
}

} // namespace qv
