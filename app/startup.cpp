/*
 * Provides the command-line helpers that main uses to pick a mode, and the windowed start-up.
 * runApplication builds the QApplication, sets the style, identity and language, shows an optional
 * splash, creates the instrument and its main window, and shows the window once the splash has
 * been up long enough. After the event loop it tears everything down in a fixed order: window,
 * instrument, splash, translator, application.
 */
#include "app/startup.h"

#include "core/appinfo.h"
#include "core/language.h"
#include "instrument/instrument.h"
#include "ui/focusstyle.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace qv::app {

// Only exact matches count; argv[0], the program name, is skipped and null entries are ignored.
bool hasArgument(int argc, const char* const* argv, const char* option)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::strcmp(argv[i], option) == 0)
            return true;
    }
    return false;
}

QString versionText()
{
    return QStringLiteral("Quavermint %1 (%2)\n").arg(qv::displayVersion(), qv::applicationVersion());
}

QString helpText()
{
    return QStringLiteral(
        "Usage: quavermint [OPTION]...\n"
        "Plays a MiniLab 3 USB MIDI controller keyboard with a SoundFont bank.\n"
        "\n"
        "  --headless           play without a window: the keyboard's display and\n"
        "                       pads are the whole interface (also when no display\n"
        "                       can be opened); SIGINT or SIGTERM stops it\n"
        "  --no-splash          start without the splash screen\n"
        "  --selftest [REPORT]  check the installation without opening a window;\n"
        "                       write the findings to REPORT and exit with 0 when\n"
        "                       everything works, otherwise with the number of the\n"
        "                       last failing check\n"
        "  --version            print the version and exit\n"
        "  -h, --help           print this help and exit\n"
        "\n"
        "All other arguments are ignored.\n"
        "\n"
        "Self-test exit codes: 2 Qt platform plugin missing, 3 no MIDI system,\n"
        "4 controller recognition or display text conversion wrong, 5 a translation\n"
        "unreadable, 6 no TLS support, 7 images missing, 8 no audio system,\n"
        "9 no usable sound bank. The checks run in that order, except the images,\n"
        "checked last; the last one that fails gives the code.\n"
        "\n"
        "Environment:\n"
        "  QUAVERMINT_SOUNDS      a SoundFont (.sf2) file, or a folder holding one,\n"
        "                         to use instead of the usual search\n"
        "  QUAVERMINT_UPDATE_URL  the complete address of the release check\n");
}

// The first --version, --help or -h prints its text to standard output and returns true; any other
// argument is passed over.
bool printInformation(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (!argv[i])
            continue;
        QString text;
        if (std::strcmp(argv[i], "--version") == 0)
            text = versionText();
        else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            text = helpText();
        else
            continue;
        std::fputs(text.toUtf8().constData(), stdout);
        std::fflush(stdout);
        return true;
    }
    return false;
}

QPixmap makeSplashPixmap()
{
    QPixmap pixmap(QStringLiteral(":/images/splash.png"));
    if (pixmap.isNull())
        return pixmap;

    const int h = pixmap.height();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font = painter.font();
    // Text size follows the image: a twenty-second of its height, at least 14 px, with a twentieth
    // as margin; a 440 px high image gives 20 px text and a 22 px margin.
    font.setPixelSize(std::max(h / 22, 14));
    painter.setFont(font);
    painter.setPen(QColor(90, 99, 112));
    const int margin = h / 20;
    painter.drawText(pixmap.rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignRight | Qt::AlignBottom, qv::displayVersion());
    painter.end();
    return pixmap;
}

qreal splashRatio(int imageWidth, qreal availableWidth)
{
    // The splash is shown at most 760 logical pixels wide, or 55 % of the screen if that is
    // narrower, and never enlarged. For example a 1520 px image on a 1920 px screen gives target
    // min(760, 1056) = 760 and ratio 2.
    const qreal target = std::min<qreal>(760.0, 0.55 * availableWidth);
    // A screen that reports no width must not divide by zero.
    if (target <= 0.0)
        return 1.0;
    return std::max<qreal>(1.0, imageWidth / target);
}

qreal splashRatioForScreen(int imageWidth)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a width of 1280 is assumed.
    const qreal available = screen ? screen->availableGeometry().width() : 1280.0;
    return splashRatio(imageWidth, available);
}

void presentMainWindow(QWidget* window, QSplashScreen* splash, qint64 elapsedMs,
                       const std::function<void()>& startUp)
{
    // Without a splash the window shows and starts at once.
    if (!splash) {
        window->show();
        startUp();
        return;
    }
    // The splash stays splashMinimumMs in all; time already spent counts, and a late call waits 0.
    const qint64 remaining = std::max<qint64>(0, splashMinimumMs - elapsedMs);
    QPointer<QSplashScreen> guardedSplash(splash);
    // A precise timer: a coarse one may fire early and cut the splash short.
    QTimer::singleShot(int(remaining), Qt::PreciseTimer, window, [window, guardedSplash, startUp] {
        window->show();
        startUp();
        if (guardedSplash)
            guardedSplash->finish(window);
    });
}

namespace {

void setIdentity()
{
    QCoreApplication::setApplicationName(qv::applicationName());
    QCoreApplication::setOrganizationName(qv::organisationName());
    QCoreApplication::setApplicationVersion(qv::applicationVersion());
    QApplication::setWindowIcon(QIcon(qv::iconResource()));
    QGuiApplication::setDesktopFileName(qv::desktopFileName());
}

// Installs the user's language before any widget exists, so every window is
// built in it. A translation that cannot be read leaves the program in English.
void installLanguage()
{
    qv::core::applyLanguage(qv::core::effectiveLanguage(qv::core::languageSetting()));
}

} // namespace

int runApplication(int& argc, char** argv)
{
    auto app = std::make_unique<QApplication>(argc, argv);
    // The application takes ownership of the style.
    QApplication::setStyle(new qv::ui::FocusRingStyle);
    setIdentity();
    installLanguage();

    QElapsedTimer clock;
    std::unique_ptr<QSplashScreen> splash;
    // The toolkit has removed its own options from argv by now.
    if (!hasArgument(argc, argv, "--no-splash")) {
        QPixmap image = makeSplashPixmap();
        if (!image.isNull()) {
            // The device pixel ratio shrinks the splash on screen without rescaling the pixmap.
            image.setDevicePixelRatio(splashRatioForScreen(image.width()));
            splash = std::make_unique<QSplashScreen>(
                image, Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
            splash->show();
            clock.start();
            // One round of events paints the splash before the slower construction below.
            QCoreApplication::processEvents();
        }
    }

    auto instrument = std::make_unique<qv::instrument::Instrument>();
    auto window = std::make_unique<qv::ui::MainWindow>(*instrument);
    qv::ui::MainWindow* w = window.get();
    // Elapsed time counts only when a splash is shown.
    presentMainWindow(w, splash.get(), splash ? clock.elapsed() : 0, [w] { w->startUp(); });

    const int code = QApplication::exec();
    // The window goes first, since it was built on the instrument.
    window.reset();
    // The controller gets its display back, then the sound stops.
    instrument.reset();
    splash.reset();
    // The translator goes before the application it is installed in.
    qv::core::releaseLanguage();
    app.reset();
    return code;
}

} // namespace qv::app
