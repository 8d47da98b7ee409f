#pragma once

#include <QPixmap>
#include <QString>

#include <functional>

class QSplashScreen;
class QWidget;

namespace qv::app {

// The splash shows for at least this long from its first paint.
constexpr int splashMinimumMs = 1500;

// True when an argument after the program name equals `option` byte for
// byte: options are matched whole and case-sensitively.
bool hasArgument(int argc, const char* const* argv, const char* option);

// What "--version" prints: the display version, then the version number.
QString versionText();
// What "--help" prints: the command line, the self-test's exit codes and the
// environment variables.
QString helpText();
// Answers "--version" or "--help" (or its short form "-h"), whichever comes
// first after the program name, on standard output. False when none is there.
bool printInformation(int argc, const char* const* argv);

// The splash image with the version drawn on it; null when the resource
// cannot be loaded.
QPixmap makeSplashPixmap();

// Device-pixel ratio that shows an image `imageWidth` pixels wide at the
// smaller of 760 and 0.55 x the available screen width, never enlarged.
qreal splashRatio(int imageWidth, qreal availableWidth);
// The same for the primary screen (1280 pixels when there is none).
qreal splashRatioForScreen(int imageWidth);

// Shows `window` and runs `startUp` once the splash, whose clock reads
// `elapsedMs`, has been up for the minimum time; then closes the splash.
// Without a splash both happen at once.
void presentMainWindow(QWidget* window, QSplashScreen* splash, qint64 elapsedMs,
                       const std::function<void()>& startUp);

// The windowed program: everything after the self-test decision.
int runApplication(int& argc, char** argv);

} // namespace qv::app
