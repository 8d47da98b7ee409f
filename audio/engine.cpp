#include "audio/engine.h"

#include "audio/audiooutput.h"
#include "audio/bankinfo.h"
#include "audio/synthesizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

namespace qv::audio {

namespace {

constexpr int retryIntervalMs = 3000;
constexpr int latencyCheckMs = 500;
constexpr int retireCheckMs = 50;
constexpr int saveDelayMs = 1000;
constexpr unsigned periodFrames = 256;
// The rate of a bank loaded while no output runs: the one most outputs
// run at, so that the same synthesizer plays when one opens.
constexpr double rateWithoutOutput = 48000.0;

struct LevelInfo
{
    const char* key;
    int defaultValue;
};
constexpr LevelInfo levelInfo[] = {
    {"master", 90}, {"reverb", 40}, {"chorus", 0}, {"drums", 100}, {"keysVolume", 100}, {"keysPan", 64},
};
static_assert(sizeof(levelInfo) / sizeof(levelInfo[0]) == Engine::levelCount);

constexpr int padNotes[] = {36, 38, 42, 46, 39, 45, 50, 49, 37, 40, 44, 51, 53, 54, 56, 57};
static_assert(sizeof(padNotes) / sizeof(padNotes[0]) == 16);

const QString soundGroup = QStringLiteral("sound");

// QSettings writes its file, and on Linux flushes it to the disk, at the
// next turn of the event loop after every change: for a fader swept on the
// controller that is a disk write per message on the GUI thread, in front
// of the notes that come next. This one keeps changes in memory, where every
// QSettings of the program sees them at once, until sync() is called.
class WriteBehindSettings : public QSettings
{
public:
    explicit WriteBehindSettings(QObject* parent)
        : QSettings(parent)
    {
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            return true;
        return QSettings::event(event);
    }
};
const QString generalUser = QStringLiteral("GeneralUser-GS.sf2");

// Where the program itself may keep a bank, in search order.
QStringList programPlaces()
{
    QStringList places;
    const QString named = qEnvironmentVariable("QUAVERMINT_SOUNDS");
    if (!named.isEmpty())
        places << named;
    const QString appDir = QCoreApplication::applicationDirPath();
    places << appDir + QStringLiteral("/sounds") << appDir + QStringLiteral("/../share/quavermint/sounds")
           << appDir + QStringLiteral("/../Resources/sounds");
    return places;
}

// The system's sound-font folders (Linux distributions keep General MIDI
// banks there), the user's first, after the program's own places. Other
// systems have none; the user's own folder is searched there too.
QStringList systemPlaces()
{
    QStringList places;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    for (const QString& dataDir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        places << dataDir + QStringLiteral("/sounds/sf2") << dataDir + QStringLiteral("/soundfonts");
#else
    places << Engine::userSoundFolder();
#endif
    return places;
}

// The banks of one place, in the order they are tried: the file itself, or
// in a folder the preferred names, then the others by name.
QStringList banksIn(const QString& place, const QStringList& preferred)
{
    const QFileInfo info(place);
    if (info.isFile())
        return {QDir::cleanPath(info.absoluteFilePath())};
    if (!info.isDir())
        return {};
    const QDir dir(place);
    QStringList found;
    for (const QString& name : preferred) {
        const QFileInfo candidate(dir.filePath(name));
        if (candidate.isFile())
            found << QDir::cleanPath(candidate.absoluteFilePath());
    }
    for (const QString& name : dir.entryList({QStringLiteral("*.sf2"), QStringLiteral("*.SF2")}, QDir::Files, QDir::Name)) {
        const QString path = QDir::cleanPath(dir.absoluteFilePath(name));
        if (!found.contains(path))
            found << path;
    }
    return found;
}

int firstMatch(const QList<SoundEntry>& list, int bank, int program)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].bank == bank && list[i].program == program)
            return i;
    }
    return list.isEmpty() ? -1 : 0;
}

const QList<SoundEntry>& noEntries()
{
    static const QList<SoundEntry> empty;
    return empty;
}

} // namespace

Engine::Engine(QObject* parent)
    : QObject(parent)
    , retryTimer(this)
{
    retryTimer.setSingleShot(true);
    retryTimer.setInterval(retryIntervalMs);
    connect(&retryTimer, &QTimer::timeout, this, &Engine::openOutput);
    latencyTimer.setInterval(latencyCheckMs);
    connect(&latencyTimer, &QTimer::timeout, this, &Engine::watchLatency);
    retireTimer.setInterval(retireCheckMs);
    connect(&retireTimer, &QTimer::timeout, this, [this] {
        collectRetired();
        if (scriptsOut == 0)
            retireTimer.stop();
    });

    store = new WriteBehindSettings(this);
    saveTimer.setSingleShot(true);
    saveTimer.setInterval(saveDelayMs);
    connect(&saveTimer, &QTimer::timeout, store, &QSettings::sync);

    for (int i = 0; i < levelCount; ++i) {
        // A value that does not read as a number falls back to the default,
        // not to 0: a master level of 0 would mean a silent start. So does
        // one past the range of int, which QVariant::toInt would wrap round
        // to a negative number and still call valid.
        bool ok = false;
        const qlonglong value =
            store->value(soundGroup + QLatin1Char('/') + QLatin1String(levelInfo[i].key)).toLongLong(&ok);
        const bool usable = ok && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
        levels[i] = std::clamp(usable ? int(value) : levelInfo[i].defaultValue, 0, 127);
    }
}

Engine::~Engine()
{
    saveTimer.stop();
    store->sync();
    // The device thread may be inside render until the output is gone.
    publishedSynth.exchange(nullptr);
    output.reset();
    // No block runs any more: the scripts still out are ours again.
    delete script;
    TransportCommand command;
    while (transportQueue.pop(command))
        delete command.script;
    collectRetired();
    synth.reset();
}

void Engine::askServerForPeriod()
{
    if (!qEnvironmentVariableIsSet("PIPEWIRE_LATENCY"))
        qputenv("PIPEWIRE_LATENCY", QByteArray::number(periodFrames) + "/48000");
}

void Engine::start()
{
    candidates = bankCandidates(*store);
    if (candidates.isEmpty() && !synth) {
        setState(State::NoBank, QString());
        return;
    }
    openOutput();
}

bool Engine::chooseBank(const QString& path, QString& error)
{
    const QString chosen = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // At the rate of what plays now, so that the output need not change.
    double rate = rateWithoutOutput;
    if (synth)
        rate = synth->sampleRate();
    else if (output && output->isRunning())
        rate = output->sampleRate();
    auto fresh = std::make_unique<Synthesizer>(rate);
    QByteArray reason;
    if (!fresh->loadBank(QFile::encodeName(chosen), reason)) {
        error = QString::fromUtf8(reason);
        return false;
    }

    store->setValue(bankChoiceKey(), chosen);
    store->sync();
    skipped.clear();
    const bool wasStopped = currentState == State::NoBank || currentState == State::BankError;
    install(std::move(fresh), chosen);
    // The search had ended without a bank: the output was never opened, or
    // was closed again. The synthesizer just loaded plays when it opens.
    if (wasStopped)
        openOutput();
    return true;
}

const QList<SoundEntry>& Engine::sounds() const
{
    return synth ? synth->sounds() : noEntries();
}

const QList<SoundEntry>& Engine::kits() const
{
    return synth ? synth->kits() : noEntries();
}

void Engine::openOutput()
{
    latencyTimer.stop();
    if (output)
        output->close();
    publishedSynth.store(nullptr, std::memory_order_release);

    if (!output) {
        output = std::make_unique<AudioOutput>(
            [this](float* interleaved, std::uint32_t frames) { renderBlock(interleaved, frames); },
            [this](const QByteArray& message) {
                // A library thread: hand over to the GUI thread. If the
                // engine is gone by then, the call is dropped with it.
                QMetaObject::invokeMethod(
                    this, [this, text = QString::fromUtf8(message)] { handleOutputError(text); },
                    Qt::QueuedConnection);
            });
    }

    QByteArray error;
    if (!output->open(error, periodFrames)) {
        // The sounds belong to the bank, not to the output: they can be
        // seen and chosen while the output is retried.
        if (!synth && !loadBankAt(rateWithoutOutput))
            return;
        setState(output->noDevice() ? State::NoDevice : State::DeviceError, QString::fromUtf8(error),
                 output->silentServers());
        retryTimer.start();
        return;
    }

    const unsigned rate = output->sampleRate();
    if (!synth || synth->sampleRate() != double(rate)) {
        if (!loadBankAt(rate)) {
            output->close();
            return;
        }
    }

    prepareToPlay();
    publishedSynth.store(synth.get(), std::memory_order_seq_cst);
    shownLatencyMs = output->latencyMs();
    latencyTimer.start();
    setState(State::Ready, QString());
}

void Engine::watchLatency()
{
    if (currentState != State::Ready || !output || !output->isRunning()) {
        latencyTimer.stop();
        return;
    }
    const double now = output->latencyMs();
    if (now == shownLatencyMs)
        return;
    shownLatencyMs = now;
    emit latencyChanged(now);
}

void Engine::prepareToPlay()
{
    if (!synth)
        return;
    // Whatever was left sounding when the output went, and a pedal held
    // down then, would come back with the first block.
    synth->allNotesOff();
    synth->allSoundsOff();
    synth->pitchBend(keysChannel, 0);
    if (soundIndex >= 0 && soundIndex < synth->sounds().size())
        synth->programSelect(keysChannel, synth->sounds()[soundIndex]);
    if (kitIndex >= 0 && kitIndex < synth->kits().size())
        synth->programSelect(drumChannel, synth->kits()[kitIndex]);
    if (kitIndex >= 0 && kitIndex < synth->kits().size())
        synth->programSelect(metronomeChannel, synth->kits()[kitIndex]);
    synth->controlChange(metronomeChannel, 7, clickLevel);
    selectPlaybackPrograms();
    for (int i = 0; i < levelCount; ++i)
        setLevel(Level(i), levels[i]);
}

void Engine::selectPlaybackPrograms()
{
    if (!synth)
        return;
    for (const ChannelProgram& sound : playbackPrograms)
        synth->requestProgram(sound.channel, SoundEntry{sound.bank, sound.program, {}});
}

void Engine::unpublish()
{
    // The render callback raises its flag before it reads the pointer, and
    // both are sequentially consistent: once the pointer is cleared and the
    // flag seen down, no block holds the old synthesizer. A block lasts a
    // few milliseconds.
    publishedSynth.store(nullptr, std::memory_order_seq_cst);
    while (rendering.load(std::memory_order_seq_cst))
        std::this_thread::yield();
}

bool Engine::loadBankAt(double sampleRate)
{
    // A rate change reloads the bank in use; the first load walks the
    // search, skipping what does not load.
    const bool reload = synth != nullptr;
    BankLoad loaded = loadFirstBank(reload ? QStringList{bank} : candidates, sampleRate);
    const auto noteSkipped = [this](const QList<SkippedBank>& banks) {
        skipped = banks;
        for (const SkippedBank& each : banks)
            emit bankSkipped(each.path, each.reason);
    };
    if (loaded.synth) {
        if (!reload)
            noteSkipped(loaded.failed);
        install(std::move(loaded.synth), loaded.path);
        return true;
    }
    if (loaded.failed.isEmpty())
        return false;
    // Nothing loads: the first bank is the one to report; the others are
    // listed as skipped.
    const SkippedBank first = loaded.failed.takeFirst();
    if (!reload)
        noteSkipped(loaded.failed);
    bank = first.path;
    setState(State::BankError, first.reason);
    return false;
}

Engine::BankLoad Engine::loadFirstBank(const QStringList& paths, double sampleRate)
{
    BankLoad result;
    for (const QString& path : paths) {
        auto fresh = std::make_unique<Synthesizer>(sampleRate);
        QByteArray error;
        if (fresh->loadBank(QFile::encodeName(path), error)) {
            result.synth = std::move(fresh);
            result.path = path;
            return result;
        }
        result.failed.append({path, QString::fromUtf8(error)});
    }
    return result;
}

void Engine::install(std::unique_ptr<Synthesizer> fresh, const QString& path)
{
    const auto stored = [this](const char* key, int fallback) {
        return store->value(soundGroup + QLatin1Char('/') + QLatin1String(key), fallback).toInt();
    };
    int wantedBank = 0, wantedProgram = 0, wantedKitBank = 128, wantedKitProgram = 0;
    if (synth && soundIndex >= 0 && soundIndex < synth->sounds().size()) {
        wantedBank = synth->sounds()[soundIndex].bank;
        wantedProgram = synth->sounds()[soundIndex].program;
    } else {
        wantedBank = stored("bank", 0);
        wantedProgram = stored("program", 0);
    }
    if (synth && kitIndex >= 0 && kitIndex < synth->kits().size()) {
        wantedKitBank = synth->kits()[kitIndex].bank;
        wantedKitProgram = synth->kits()[kitIndex].program;
    } else {
        wantedKitBank = stored("kitBank", 128);
        wantedKitProgram = stored("kitProgram", 0);
    }

    const bool live = publishedSynth.load(std::memory_order_seq_cst) != nullptr;
    if (live)
        unpublish();
    synth = std::move(fresh);
    bank = path;
    name = bankDisplayName(path);
    soundIndex = firstMatch(synth->sounds(), wantedBank, wantedProgram);
    kitIndex = firstMatch(synth->kits(), wantedKitBank, wantedKitProgram);
    if (live) {
        prepareToPlay();
        publishedSynth.store(synth.get(), std::memory_order_seq_cst);
    }

    emit soundsLoaded();
    emit soundChanged(soundIndex);
    emit kitChanged(kitIndex);
}

void Engine::setState(State state, const QString& text, const QList<SoundServer>& silent)
{
    if (state == currentState && text == detail && silent == silentServerList)
        return;
    detail = text;
    silentServerList = silent;
    currentState = state;
    emit stateChanged(state);
}

void Engine::selectSound(int index)
{
    if (index < 0 || index >= sounds().size())
        return;
    soundIndex = index;
    // The name changes at once; the samples load on the synthesizer's worker.
    synth->requestProgram(keysChannel, synth->sounds()[index]);
    saveSelection();
    emit soundChanged(index);
}

void Engine::selectKit(int index)
{
    if (index < 0 || index >= kits().size())
        return;
    kitIndex = index;
    synth->requestProgram(drumChannel, synth->kits()[index]);
    synth->requestProgram(metronomeChannel, synth->kits()[index]);
    saveSelection();
    emit kitChanged(index);
}

bool Engine::soundLoading() const
{
    return synth && synth->loading();
}

void Engine::saveSelection()
{
    if (!synth)
        return;
    if (soundIndex >= 0 && soundIndex < synth->sounds().size()) {
        remember(QStringLiteral("bank"), synth->sounds()[soundIndex].bank);
        remember(QStringLiteral("program"), synth->sounds()[soundIndex].program);
    }
    if (kitIndex >= 0 && kitIndex < synth->kits().size()) {
        remember(QStringLiteral("kitBank"), synth->kits()[kitIndex].bank);
        remember(QStringLiteral("kitProgram"), synth->kits()[kitIndex].program);
    }
}

void Engine::remember(const QString& key, int value)
{
    store->setValue(soundGroup + QLatin1Char('/') + key, value);
    if (!saveTimer.isActive())
        saveTimer.start();
}

void Engine::stepSound(int step)
{
    const std::int64_t n = sounds().size();
    if (n == 0 || step == 0)
        return;
    const std::int64_t from = std::max(soundIndex, 0);
    selectSound(int(((from + step) % n + n) % n));
}

void Engine::nextFamily()
{
    const QList<SoundEntry>& list = sounds();
    const int n = list.size();
    if (n == 0)
        return;
    const int c = soundIndex;
    int target = 0;
    if (c >= 0 && c < n) {
        target = c;
        const int family = familyOf(list[c]);
        for (int k = 1; k < n; ++k) {
            const int candidate = (c + k) % n;
            if (familyOf(list[candidate]) != family) {
                target = candidate;
                break;
            }
        }
    }
    selectSound(target);
}

int Engine::level(Level which) const
{
    return which >= 0 && which < levelCount ? levels[which] : 0;
}

void Engine::setLevel(Level which, int value)
{
    if (which < 0 || which >= levelCount)
        return;
    const int stored = std::clamp(value, 0, 127);
    const int previous = levels[which];
    levels[which] = stored;
    if (synth)
        applyLevel(which);
    if (stored == previous)
        return;
    remember(QLatin1String(levelInfo[which].key), stored);
    emit levelChanged(which, stored);
}

void Engine::applyLevel(Level which)
{
    applyLevelTo(*synth, which, levels[which]);
}

void Engine::applyLevelTo(Synthesizer& target, Level which, int value)
{
    // The keys' channel and those a take plays back on.
    const auto keys = [&target](int controller, int value) {
        for (int channel = 0; channel < 16; ++channel) {
            if (channel != drumChannel && channel != metronomeChannel)
                target.controlChange(channel, controller, value);
        }
    };
    switch (which) {
    case Master:
        target.setGain(float(value) * 0.9f / 127.0f);
        break;
    case Reverb:
        keys(91, value);
        target.controlChange(drumChannel, 91, value);
        break;
    case Chorus:
        keys(93, value);
        break;
    case Drums:
        target.controlChange(drumChannel, 7, value);
        break;
    case KeysVolume:
        keys(7, value);
        break;
    case KeysPan:
        keys(10, value);
        break;
    }
}

// While nothing renders, FluidSynth would keep what is played and sound it
// all at once in the first block after the output comes back; what is
// played meanwhile is dropped instead.
Synthesizer* Engine::playing() const
{
    return publishedSynth.load(std::memory_order_relaxed);
}

void Engine::allNotesOff()
{
    if (synth)
        synth->allNotesOff();
    // And again after what the MIDI thread queued before it let go.
    releaseQueued.store(true, std::memory_order_release);
}

QString Engine::statusLine() const
{
    if (!output || !output->isRunning()) {
        return QStringLiteral("Audio: not running (%1)").arg(detail.isEmpty() ? QStringLiteral("-") : detail);
    }
    const OutputStats stats = output->stats();
    return QStringLiteral("Audio: %1, \"%2\", %3 Hz, latency %4 ms; %5 buffers (last %6 frames), "
                          "longest render %7 ms, longest gap %8 ms")
        .arg(backendName(), deviceName())
        .arg(output->sampleRate())
        .arg(output->latencyMs(), 0, 'f', 1)
        .arg(stats.buffers)
        .arg(stats.lastFrames)
        .arg(stats.longestRenderMs, 0, 'f', 2)
        .arg(stats.longestGapMs, 0, 'f', 1);
}

void Engine::resetStatusMaxima()
{
    if (output)
        output->resetMaxima();
}

QString Engine::deviceName() const
{
    return output ? QString::fromUtf8(output->deviceName()) : QString();
}

QString Engine::backendName() const
{
    return output ? QString::fromUtf8(output->backendName()) : QString();
}

unsigned Engine::sampleRate() const
{
    return output && output->isRunning() ? output->sampleRate() : 0;
}

double Engine::latencyMs() const
{
    return output ? output->latencyMs() : 0.0;
}

QStringList Engine::soundFolders()
{
    return programPlaces() + systemPlaces();
}

QString Engine::findSoundBank()
{
    const QStringList found = findSoundBanks();
    return found.isEmpty() ? QString() : found.first();
}

QStringList Engine::findSoundBanks()
{
    QStringList found;
    const auto add = [&found](const QStringList& banks) {
        for (const QString& path : banks) {
            if (!found.contains(path))
                found << path;
        }
    };
    for (const QString& place : programPlaces())
        add(banksIn(place, {generalUser}));
    const QStringList systemPreferred{generalUser, QStringLiteral("default-GM.sf2")};
    for (const QString& place : systemPlaces())
        add(banksIn(place, systemPreferred));
    return found;
}

QString Engine::bankChoiceKey()
{
    return soundGroup + QStringLiteral("/bankFile");
}

QStringList Engine::bankCandidates(const QSettings& settings)
{
    QStringList found = findSoundBanks();
    const QString chosen = settings.value(bankChoiceKey()).toString();
    if (!chosen.isEmpty()) {
        const QString path = QDir::cleanPath(chosen);
        found.removeAll(path);
        found.prepend(path);
    }
    return found;
}

QString Engine::userSoundFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/soundfonts");
}

QStringList Engine::audioBackends()
{
    QStringList names;
    for (const QByteArray& name : AudioOutput::enabledBackends())
        names << QString::fromUtf8(name);
    return names;
}

int Engine::padNote(int pad)
{
    return pad >= 0 && pad < 16 ? padNotes[pad] : pad + 36;
}

void Engine::handleOutputError(const QString& message)
{
    latencyTimer.stop();
    if (synth)
        synth->allSoundsOff();
    if (output)
        output->close();
    publishedSynth.store(nullptr, std::memory_order_release);
    discardQueued.store(true, std::memory_order_release);
    setState(State::DeviceError, message);
    retryTimer.start();
}

bool Engine::queueMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    return queueTo(soundQueue, status, data1, data2);
}

bool Engine::queueWindowMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    return queueTo(windowQueue, status, data1, data2);
}

bool Engine::queueTo(realtime::SpscRing<std::uint32_t>& queue, std::uint8_t status, std::uint8_t data1,
                     std::uint8_t data2)
{
    // Nothing sounds while the output is gone: what is played then is
    // dropped, not saved up for the first block after it is back.
    if (!publishedSynth.load(std::memory_order_acquire))
        return false;
    if (!queue.push(std::uint32_t(status) << 16 | std::uint32_t(data1) << 8 | data2)) {
        // A lost note-off would hang a note: every note ends instead.
        queueOverflows.fetch_add(1, std::memory_order_relaxed);
        releaseQueued.store(true, std::memory_order_release);
        return false;
    }
    return true;
}

void Engine::applyQueued(Synthesizer* current, std::int64_t blockStart)
{
    std::uint32_t message = 0;
    if (discardQueued.exchange(false, std::memory_order_acq_rel)) {
        while (soundQueue.pop(message)) {
        }
        while (windowQueue.pop(message)) {
        }
        // And what the synthesizer kept back during a sound switch then.
        if (current)
            current->discardKept();
    }
    const bool capturing = current && captureFrom >= 0 && blockStart >= captureFrom;
    for (auto* queue : {&soundQueue, &windowQueue}) {
        while (queue->pop(message)) {
            if (!current)
                continue;
            apply(*current, std::uint8_t(message >> 16), std::uint8_t(message >> 8), std::uint8_t(message));
            if (capturing && !captureQueue.push({blockStart, message}))
                captureOverflows.fetch_add(1, std::memory_order_relaxed);
        }
    }
    if (releaseQueued.exchange(false, std::memory_order_acq_rel) && current)
        current->releaseAll();
}

// The synthesizer decodes the message; during a sound switch it keeps it
// for a later block instead of waiting for the switch.
void Engine::apply(Synthesizer& current, std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    current.play(status, data1, data2);
}

jacksupport::MidiPortHost* Engine::midiPortHost() const
{
    return currentState == State::Ready && output && output->runsOnJack() ? output.get() : nullptr;
}

void Engine::renderBlock(float* interleaved, unsigned frames)
{
    rendering.store(true, std::memory_order_seq_cst);
    Synthesizer* current = publishedSynth.load(std::memory_order_seq_cst);
    const std::int64_t blockStart = renderedFrames.load(std::memory_order_relaxed);
    applyTransport(current, blockStart);
    applyQueued(current, blockStart);
    if (current)
        renderWithTransport(current, interleaved, frames, blockStart);
    else
        std::fill_n(interleaved, std::size_t(frames) * 2, 0.0f);
    renderedFrames.store(blockStart + frames, std::memory_order_release);
    rendering.store(false, std::memory_order_release);
}

void Engine::applyTransport(Synthesizer* current, std::int64_t blockStart)
{
    const auto send = [current](std::uint32_t m) {
        if (current)
            current->play(std::uint8_t(m >> 16), std::uint8_t(m >> 8), std::uint8_t(m));
    };
    const auto retire = [this] {
        // Never full: the GUI thread keeps fewer scripts out than it holds.
        if (script)
            retiredScripts.push(script);
        script = nullptr;
    };
    TransportCommand command;
    while (transportQueue.pop(command)) {
        switch (command.kind) {
        case TransportCommand::Capture:
            captureFrom = std::max(command.frame, blockStart);
            break;
        case TransportCommand::StopCapture:
            captureFrom = -1;
            break;
        case TransportCommand::Play:
            cursor.releaseLayersFrom(command.script->layers, send);
            catchUpFrom = script ? -1 : command.asked;
            retire();
            script = command.script;
            scriptOrigin = command.frame;
            playingSerial = command.serial;
            break;
        case TransportCommand::Stop:
            cursor.releaseAll(send);
            catchUpFrom = -1;
            retire();
            break;
        case TransportCommand::Metronome:
            if (clickNote >= 0)
                send(packMessage(0x80 | metronomeChannel, std::uint8_t(clickNote), 0));
            clickNote = -1;
            clickBpm = command.bpm;
            clickOrigin = command.frame;
            clickDone = std::numeric_limits<std::int64_t>::min() / 2;
            clickBeatsPerBar = std::max(1, command.beatsPerBar);
            break;
        }
    }
}

void Engine::renderWithTransport(Synthesizer* current, float* interleaved, unsigned frames, std::int64_t blockStart)
{
    float* out = interleaved;
    const auto render = [&out, current](std::int64_t count) {
        if (count <= 0)
            return;
        current->render(out, unsigned(count));
        out += count * 2;
    };
    const auto send = [current](std::uint32_t m) {
        current->play(std::uint8_t(m >> 16), std::uint8_t(m >> 8), std::uint8_t(m));
    };
    const double framesPerBeat = clickBpm > 0 ? current->sampleRate() * 60.0 / clickBpm : 0.0;
    // A click is let go after a moment, as a drummer's stick leaves the block.
    const auto clickLength = std::int64_t(current->sampleRate() * 0.05);
    const std::int64_t end = blockStart + frames;
    const auto ended = [this] {
        retiredScripts.push(script);
        script = nullptr;
        endedSerial.store(playingSerial, std::memory_order_release);
    };
    if (script && catchUpFrom >= 0 && catchUpFrom < blockStart) {
        if (!cursor.play(*script, scriptOrigin, catchUpFrom, blockStart - catchUpFrom, send, [](std::int64_t) {}))
            ended();
    }
    catchUpFrom = -1;
    std::int64_t at = blockStart;
    while (at < end) {
        // The next click at or after `at`, on the beat grid from its origin,
        // or the end of the one sounding, whichever comes first.
        std::int64_t next = end;
        std::int64_t beatIndex = -1;
        if (framesPerBeat > 0) {
            // Never the one just played again.
            const std::int64_t from = std::max(at, clickDone + 1);
            std::int64_t index = std::max<std::int64_t>(0, std::int64_t(std::ceil(double(from - clickOrigin) / framesPerBeat)));
            std::int64_t frame = clickOrigin + std::llround(double(index) * framesPerBeat);
            while (frame < from)
                frame = clickOrigin + std::llround(double(++index) * framesPerBeat);
            if (frame < next) {
                next = frame;
                beatIndex = index;
            }
        }
        const bool clickEnds = clickNote >= 0 && clickOff < next;
        if (clickEnds) {
            next = std::max(at, clickOff);
            beatIndex = -1;
        }
        if (script) {
            if (!cursor.play(*script, scriptOrigin, at, next - at, send, render))
                ended();
        } else {
            render(next - at);
        }
        at = next;
        if (at >= end)
            break;
        if (clickNote >= 0 && (clickEnds || beatIndex >= 0)) {
            send(packMessage(0x80 | metronomeChannel, std::uint8_t(clickNote), 0));
            clickNote = -1;
        }
        if (beatIndex >= 0) {
            const bool first = beatIndex % clickBeatsPerBar == 0;
            clickNote = first ? 76 : 77; // high and low wood block
            clickOff = at + clickLength;
            clickDone = at;
            send(packMessage(0x90 | metronomeChannel, std::uint8_t(clickNote), first ? 120 : 90));
        }
    }
}

bool Engine::sendTransport(const TransportCommand& command)
{
    return transportQueue.push(command);
}

void Engine::collectRetired()
{
    PlaybackScript* done = nullptr;
    while (retiredScripts.pop(done)) {
        delete done;
        --scriptsOut;
    }
}

void Engine::startCapture(std::int64_t from)
{
    Captured stale;
    while (captureQueue.pop(stale)) {
    }
    TransportCommand command;
    command.kind = TransportCommand::Capture;
    command.frame = from;
    sendTransport(command);
}

void Engine::stopCapture()
{
    TransportCommand command;
    command.kind = TransportCommand::StopCapture;
    sendTransport(command);
}

bool Engine::takeCaptured(Captured& event)
{
    return captureQueue.pop(event);
}

bool Engine::playScript(PlaybackScript played, std::int64_t origin)
{
    collectRetired();
    // Keeps the way back for retired scripts from filling up.
    if (scriptsOut >= int(retiredScripts.capacity()) - 2)
        return false;
    playbackPrograms = played.programs;
    selectPlaybackPrograms();
    TransportCommand command;
    command.kind = TransportCommand::Play;
    command.frame = origin;
    command.script = new PlaybackScript(std::move(played));
    command.serial = ++scriptSerial;
    command.asked = framePosition();
    if (!sendTransport(command)) {
        delete command.script;
        return false;
    }
    ++scriptsOut;
    retireTimer.start();
    return true;
}

void Engine::stopScript()
{
    collectRetired();
    TransportCommand command;
    command.kind = TransportCommand::Stop;
    sendTransport(command);
    endedSerial.store(scriptSerial, std::memory_order_release);
}

bool Engine::scriptPlaying() const
{
    return scriptSerial != 0 && endedSerial.load(std::memory_order_acquire) != scriptSerial;
}

void Engine::setMetronome(double bpm, std::int64_t origin, int beatsPerBar)
{
    TransportCommand command;
    command.kind = TransportCommand::Metronome;
    command.bpm = bpm;
    command.frame = origin;
    command.beatsPerBar = beatsPerBar;
    sendTransport(command);
}

void Engine::setMetronomeLevel(int level)
{
    clickLevel = std::clamp(level, 0, 127);
    if (synth)
        synth->controlChange(metronomeChannel, 7, clickLevel);
}

} // namespace qv::audio
