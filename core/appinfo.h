#pragma once

#include <QString>

// The program's identity, shared by start-up, the window titles, the
// self-test report and the update check.
namespace qv {

inline QString applicationName() { return QStringLiteral("Quavermint"); }
inline QString organisationName() { return QStringLiteral("Quavermint"); }
// The build's version, major.minor.patch as project() in CMakeLists.txt states it.
QString applicationVersion();
// How users see a version: splash, title bar, About box, the update offer.
// Versions 0.0.x are the alphas, "alpha 0." and the patch number with at
// least two digits (0.0.2 is "alpha 0.02", 0.0.15 "alpha 0.15"); from 0.1.0
// on a version is shown as major.minor.patch.
QString displayVersion(int major, int minor, int patch);
// This build's version as users see it.
QString displayVersion();
inline QString desktopFileName() { return QStringLiteral("quavermint"); }
inline QString iconResource() { return QStringLiteral(":/images/quavermint.png"); }

} // namespace qv
