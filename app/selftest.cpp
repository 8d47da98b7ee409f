/*
 * Checks an installation without showing a window and gathers the findings as lines of text.
 * runSelfTest first looks for the Qt platform plugin; only when it is found does it build a
 * QApplication, with the offscreen platform as a fallback, and run the MIDI, controller
 * recognition, translation, TLS, audio, sound bank and image checks in that order. A failing check
 * replaces the report's code, so the last failure decides the exit code. The report ends with a
 * RESULT line and is written to the file named after "--selftest", if any.
 */
#include "app/selftest.h"

#include "app/startup.h"
#include "audio/engine.h"
#include "audio/synthesizer.h"
#include "core/appinfo.h"
#include "core/language.h"
#include "core/tstranslator.h"
#include "device/minilabdevice.h"
#include "device/labsupport/catalogue.h"
#include "device/labsupport/transliteration.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QSettings>
#include <QSslSocket>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace qv::app {

namespace {

// fail adds its line and replaces code, so a later failure wins over an earlier one.
class Report
{
public:
    void add(const QString& line) { text += line + QLatin1Char('\n'); }
    void fail(int failedCode, const QString& line)
    {
        add(line);
        code = failedCode;
    }

    QString text;
    int code = 0;
};

// Takes the argument after "--selftest" unless it starts with '-'; the loop bound ensures that
// argument exists, and a later occurrence wins. With none the path stays empty and no report file
// is written.
QString reportPathFrom(int argc, char** argv)
{
    QString path;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--selftest") == 0 && argv[i + 1][0] != '-')
            path = QFile::decodeName(argv[i + 1]);
    }
    return path;
}

void checkTls(Report& report)
{
    if (QSslSocket::supportsSsl()) {
        report.add(QStringLiteral("TLS (https): OK (%1, %2)")
                       .arg(QSslSocket::activeBackend(), QSslSocket::sslLibraryVersionString()));
    } else {
        report.fail(6, QStringLiteral("ERROR: TLS (https) unavailable: Qt tls plugin missing (available: %1)")
                           .arg(QSslSocket::availableBackends().join(QStringLiteral(", "))));
    }
}

// A MIDI library built with nothing but its dummy back-end can list no port.
void checkMidi(Report& report)
{
    const QStringList apis = qv::device::MiniLabDevice::compiledMidiApis();
    // Usable means at least one API that is not a lone dummy one; a list with a dummy among others
    // passes.
    const bool usable = !apis.isEmpty()
                        && !(apis.size() == 1 && apis.first().contains(QLatin1String("Dummy"), Qt::CaseInsensitive));
    if (usable)
        report.add(QStringLiteral("MIDI: %1").arg(apis.join(QStringLiteral(", "))));
    else
        report.fail(3, QStringLiteral("ERROR: no MIDI system compiled in (%1)").arg(apis.join(QStringLiteral(", "))));
}

// The port name as the ALSA sequencer lists the MiniLab 3, and a display
// text with Cyrillic and accented Latin letters.
void checkLabsupport(Report& report)
{
    const qv::labsupport::RecognisedPort port =
        qv::labsupport::recognisePort("Minilab3:Minilab3 MIDI 24:0");
    // All three roles must be set; a port recognised with any other role fails with code 4.
    const int wanted = qv::labsupport::PortRole::Recognised | qv::labsupport::PortRole::Input
                       | qv::labsupport::PortRole::Output;
    if (port.model != nullptr && port.role == wanted)
        report.add(QStringLiteral("labsupport: %1 recognised").arg(QString::fromUtf8(port.model->name)));
    else
        report.fail(4, QStringLiteral("ERROR: labsupport does not recognise the MiniLab 3"));

    const QByteArray text = QStringLiteral("Привет Réglages").toUtf8();
    if (qv::labsupport::transliterate(text.constData()) != "Privet Reglages")
        report.fail(4, QStringLiteral("ERROR: display transliteration"));
}

void checkAudioBackends(Report& report)
{
    const QStringList backends = qv::audio::Engine::audioBackends();
    if (backends.isEmpty())
        report.fail(8, QStringLiteral("ERROR: no audio system compiled in"));
    else
        report.add(QStringLiteral("Audio: %1").arg(backends.join(QStringLiteral(", "))));
}

// Loads the bank the program would use, skipping those that do not load as
// it does, and plays one note into a buffer: a bank that loads but cannot
// sound fails too. No audio device is opened.
void checkSoundBank(Report& report)
{
    using qv::audio::Engine;
    // The names are passed explicitly because the self-test never sets the application's identity.
    const QStringList candidates = Engine::bankCandidates(QSettings(qv::organisationName(), qv::applicationName()));
    if (candidates.isEmpty()) {
        report.fail(9, QStringLiteral("ERROR: no sound bank (looked in: %1)")
                           .arg(Engine::soundFolders().join(QStringLiteral(", "))));
        return;
    }

    // The bank is loaded at 48000 Hz, the rate the test render below assumes.
    Engine::BankLoad loaded = Engine::loadFirstBank(candidates, 48000.0);
    // With no bank loaded, each skipped bank is reported as an error and sets code 9.
    if (!loaded.synth) {
        for (const Engine::SkippedBank& failed : loaded.failed)
            report.fail(9, QStringLiteral("ERROR: sound bank %1 unreadable: %2").arg(failed.path, failed.reason));
        return;
    }
    // Banks skipped before one that loads are only noted, not counted as failures.
    for (const Engine::SkippedBank& failed : loaded.failed)
        report.add(QStringLiteral("Sound bank skipped: %1 (%2)").arg(failed.path, failed.reason));
    const QString path = loaded.path;
    qv::audio::Synthesizer& synth = *loaded.synth;

    // A bank with melodic sounds plays middle C (note 60) on channel 0; otherwise its first drum
    // kit plays note 36 on channel 9, the General MIDI drum channel.
    if (!synth.sounds().isEmpty()) {
        synth.programSelect(0, synth.sounds().first());
        synth.noteOn(0, 60, 100);
    } else {
        synth.programSelect(9, synth.kits().first());
        synth.noteOn(9, 36, 100);
    }
    constexpr unsigned frames = 4800; // 0.1 s
    // 4800 frames at 48000 Hz last 0.1 s; the buffer holds two samples per frame.
    std::vector<float> buffer(frames * 2, 0.0f);
    synth.render(buffer.data(), frames);
    float peak = 0.0f;
    for (float sample : buffer)
        peak = std::max(peak, std::fabs(sample));

    // A peak below 0.001, about -60 dBFS, counts as silence.
    if (peak < 0.001f) {
        report.fail(9, QStringLiteral("ERROR: the synthesizer renders silence (%1)").arg(path));
        return;
    }
    report.add(QStringLiteral("Sounds: %1 (%2 sounds, %3 drum kits), test note peak %4")
                   .arg(path)
                   .arg(synth.sounds().size())
                   .arg(synth.kits().size())
                   .arg(double(peak), 0, 'f', 3));
}

void checkImages(Report& report)
{
    // A QIcon made from a missing file is not null; ask for its pixels.
    const QIcon icon(qv::iconResource());
    // Any one of the splash image, the icon or its 256 by 256 rendering missing gives code 7.
    if (makeSplashPixmap().isNull() || icon.isNull() || icon.pixmap(256, 256).isNull())
        report.fail(7, QStringLiteral("ERROR: images (splash screen, icon) missing"));
    else
        report.add(QStringLiteral("Images: OK"));
}

void writeReport(const QString& path, const QString& text)
{
    // No path writes nothing, and a file that cannot be opened is skipped silently; the exit code
    // still carries the result.
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    file.write(text.toUtf8());
}

// Wayland is chosen only when the session type says so and a Wayland display is set; otherwise
// xcb.
QString desktopPlatformName()
{
    const QByteArray session = qgetenv("XDG_SESSION_TYPE");
    if (session == "wayland" && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return QStringLiteral("wayland");
    return QStringLiteral("xcb");
}

} // namespace

// A language with an empty path is skipped rather than failed. A file counts only when it loads
// and holds at least one message; the summary lists each loaded language with its message count,
// for example "de 412", and is added even when nothing loaded.
TranslationCheck checkTranslations(const std::function<QString(const QString& code)>& pathOf)
{
    TranslationCheck check;
    QStringList loaded;
    for (const qv::core::LanguageEntry& entry : qv::core::languages()) {
        const QString path = pathOf ? pathOf(entry.code) : qv::core::translationPath(entry.code);
        if (path.isEmpty())
            continue;
        qv::core::TsTranslator translator;
        QString error;
        if (translator.loadFile(path, &error) && translator.messageCount() > 0) {
            loaded << QStringLiteral("%1 %2").arg(entry.code).arg(translator.messageCount());
        } else {
            check.lines << QStringLiteral("ERROR: translation %1 unreadable (%2)").arg(entry.code, error);
            check.failed = true;
        }
    }
    check.lines << QStringLiteral("Translations: %1").arg(loaded.join(QStringLiteral(", ")));
    return check;
}

PlatformPlugin findPlatformPlugin(const QString& programPath)
{
    PlatformPlugin plugin;
#if defined(Q_OS_WIN)
    plugin.name = QStringLiteral("windows");
    plugin.fileName = QStringLiteral("qwindows.dll");
#else
    const QString requested = qEnvironmentVariable("QT_QPA_PLATFORM");
    // "wayland;xcb" or "offscreen:fontengine=freetype": the first name counts.
    plugin.name = requested.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0).trimmed();
    // With no platform requested, no display variable at all means offscreen with noDisplay set;
    // otherwise the desktop platform is guessed.
    if (plugin.name.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            plugin.name = QStringLiteral("offscreen");
            plugin.noDisplay = true;
        } else {
            plugin.name = desktopPlatformName();
        }
    }
#  if defined(Q_OS_MACOS)
    plugin.fileName = QStringLiteral("libq%1.dylib").arg(plugin.name);
#  else
    plugin.fileName = QStringLiteral("libq%1.so").arg(plugin.name);
#  endif
#endif

    // Searched in order: the platforms folder beside the program, each QT_PLUGIN_PATH entry, then
    // Qt's own plugin folder; the first file that exists wins.
    QStringList folders{QFileInfo(programPath).absolutePath() + QStringLiteral("/platforms")};
    const QStringList pluginPaths = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& path : pluginPaths)
        folders << path + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");

    for (const QString& folder : folders) {
        const QString candidate = folder + QLatin1Char('/') + plugin.fileName;
        if (QFileInfo::exists(candidate)) {
            plugin.foundAt = candidate;
            break;
        }
    }
    return plugin;
}

int runSelfTest(int argc, char** argv)
{
    Report report;
    report.add(QStringLiteral("Quavermint %1 (%2)").arg(qv::displayVersion(), qv::applicationVersion()));
    const QString reportPath = reportPathFrom(argc, argv);

    const PlatformPlugin plugin = findPlatformPlugin(argc > 0 ? QFile::decodeName(argv[0]) : QString());
    // Without the plugin no QApplication is built and no other check runs, so the code stays 2.
    if (plugin.foundAt.isEmpty()) {
#if defined(Q_OS_WIN)
        const QString executable = QStringLiteral("quavermint.exe");
#else
        const QString executable = QStringLiteral("quavermint");
#endif
        report.fail(2, QStringLiteral("ERROR: platforms/%1 missing next to %2").arg(plugin.fileName, executable));
    } else {
        // An unreachable display makes Qt abort the process; fall back to the
        // offscreen platform instead so the report is always written.
        QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
        if (platforms.isEmpty())
            platforms = plugin.name.toUtf8();
        // Appending offscreen, so that "xcb" becomes "xcb;offscreen", lets Qt move on to it
        // instead of aborting.
        if (!platforms.split(';').contains("offscreen"))
            platforms += ";offscreen";
        qputenv("QT_QPA_PLATFORM", platforms);

        auto app = std::make_unique<QApplication>(argc, argv);
        QString platform = QGuiApplication::platformName();
        // Offscreen loaded while another platform was wanted means the fallback was taken.
        if (platform == QLatin1String("offscreen") && plugin.name != QLatin1String("offscreen"))
            platform += QStringLiteral(" (display unreachable)");
        else if (plugin.noDisplay)
            platform += QStringLiteral(" (no display)");
        report.add(QStringLiteral("Qt %1, platform %2").arg(QString::fromLatin1(qVersion()), platform));
        // QT_POINTER_SIZE is in bytes, so 8 gives 64 bits.
        report.add(QStringLiteral("Architecture: %1 bits").arg(QT_POINTER_SIZE * 8));

        checkMidi(report);
        checkLabsupport(report);

        const TranslationCheck translations = checkTranslations();
        for (const QString& line : translations.lines)
            report.add(line);
        // Translations set code 5 directly instead of through fail, with the same effect that a
        // later failure wins.
        if (translations.failed)
            report.code = 5;

        checkTls(report);
        checkAudioBackends(report);
        checkSoundBank(report);
        checkImages(report);
        // The QApplication is destroyed before the result line is added and the file written.
        app.reset();
    }

    if (report.code == 0)
        report.add(QStringLiteral("RESULT: OK"));
    else
        report.add(QStringLiteral("RESULT: FAILED (code %1)").arg(report.code));
    writeReport(reportPath, report.text);
    return report.code;
}

} // namespace qv::app
