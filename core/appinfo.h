#pragma once

#include <QString>

// The program's identity, shared by start-up, the window titles, the
// self-test report and the update check.
namespace qv {

inline QString applicationName() { return QStringLiteral("Quavermint"); }
inline QString organisationName() { return QStringLiteral("Quavermint"); }
inline QString applicationVersion() { return QStringLiteral("0.0.2"); }
// How users see the version: splash, title bar, About box.
inline QString displayVersion() { return QStringLiteral("alpha 0.02"); }
inline QString desktopFileName() { return QStringLiteral("quavermint"); }
inline QString iconResource() { return QStringLiteral(":/images/quavermint.png"); }

} // namespace qv
