/*
 * Finds which compiled MIDI services answer and lists their ports, keeping one ScanSet per service
 * in scanSets so its listing objects are created once and reused. listPorts with anyService walks
 * usableApis in the library's order and creates missing ScanSets through createScanSet; a service
 * that cannot be opened is remembered as unanswered, and the first reason is kept for the problem
 * signal. list reads JACK ports from the JackWatch and other services from their
 * RtMidiIn/RtMidiOut pair, then matches the controller with findDevicePorts. dropJack removes the
 * JACK ScanSet and the watch together.
 */
#include "device/midiservices.h"

#include "device/jackwatch.h"

#include <rtmidi/RtMidi.h>

#ifdef QV_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>

namespace qv::device {

namespace lab = qv::labsupport;

namespace {

// Passed to RtMidiIn as its queue size limit for the scan input object.
constexpr unsigned scanQueueLimit = 100;
const char* const scanClientName = "Quavermint (scan)";
const char* const watchClientName = "Quavermint (watch)";

std::vector<RtMidi::Api> compiledApis()
{
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    return apis;
}

QString displayName(RtMidi::Api api)
{
    return QString::fromStdString(RtMidi::getApiDisplayName(api));
}

// Returns whatever names were read before an RtMidiError, so a failure partway gives a shorter
// list rather than an error.
std::vector<std::string> portNames(RtMidi& midi)
{
    std::vector<std::string> names;
    try {
        const unsigned count = midi.getPortCount();
        names.reserve(count);
        for (unsigned i = 0; i < count; ++i)
            names.push_back(midi.getPortName(i));
    } catch (const RtMidiError&) {
        // A port that vanished while listing: the next scan sees the new list.
    }
    return names;
}

// RtMidi prints its own errors on stderr before raising them, and a machine
// without an ALSA sequencer makes it fail at every scan: the sequencer is
// asked first, with the call RtMidi makes, and RtMidi only when it answers.
bool alsaSequencerAnswers(QString& error)
{
#ifdef QV_HAVE_ALSA
    snd_seq_t* sequencer = nullptr;
    const int result = snd_seq_open(&sequencer, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
    if (result < 0) {
        error = QStringLiteral("No ALSA sequencer: %1").arg(QString::fromLocal8Bit(snd_strerror(result)));
        return false;
    }
    snd_seq_close(sequencer);
#else
    Q_UNUSED(error);
#endif
    return true;
}

} // namespace

MidiServices::MidiServices(QObject* parent)
    : QObject(parent)
    , sink(this, [this](Problem kind, const QString& message) { emit problem(kind, message); })
{
}

MidiServices::~MidiServices() = default;

QStringList MidiServices::compiledMidiApis()
{
    QStringList names;
    for (RtMidi::Api api : compiledApis())
        names << displayName(api);
    return names;
}

void MidiServices::setMidiApisForTest(const QStringList& displayNames)
{
    apiNamesForTest = displayNames;
}

std::optional<MidiServices::Listing> MidiServices::listPorts(int api)
{
    // A named service is listed only if a ScanSet already exists; none is created here, so a
    // service never opened through anyService gives nothing.
    if (api != anyService) {
        const ScanSet* set = findScanSet(api);
        if (!set)
            return std::nullopt;
        return list(*set);
    }

    std::optional<Listing> first;
    bool anyAnswer = false;
    QString firstError;
    QList<MidiService> unanswered;
    for (int usable : usableApis()) {
        ScanSet* set = findScanSet(usable);
        if (!set)
            set = createScanSet(usable, firstError);
        if (!set) {
            // A JACK server that is not running is no answer either: with
            // no ALSA sequencer beside it, no keyboard can be found.
            if (usable == RtMidi::LINUX_ALSA)
                unanswered.append(MidiService::AlsaSequencer);
            else if (usable == RtMidi::UNIX_JACK)
                unanswered.append(MidiService::Jack);
            if (usable == RtMidi::UNIX_JACK && firstError.isEmpty())
                firstError = QStringLiteral("No JACK server");
            continue;
        }
        anyAnswer = true;
        // Cleared as soon as any service answers, so silentServices describes only a scan in which
        // every service stayed silent.
        silent.clear();
        Listing listing = list(*set);
        // The first service with any port wins: if ALSA answers with no ports and JACK then lists
        // two, JACK's listing is returned; with only empty answers, the first one is.
        if (!listing.inputs.empty() || !listing.outputs.empty())
            return listing;
        if (!first)
            first = std::move(listing);
    }
    if (!anyAnswer) {
        // unanswered holds only ALSA and JACK entries, appended in the order of usableApis.
        silent = unanswered;
        emit problem(Problem::NoMidiSystem,
                     firstError.isEmpty() ? QStringLiteral("No MIDI system available") : firstError);
    }
    return first;
}

MidiServices::Listing MidiServices::list(const ScanSet& set) const
{
    Listing listing;
    listing.api = set.api;
    if (set.api == RtMidi::UNIX_JACK) {
        // Without a watch JACK lists nothing; this set's in and out are null and must not be
        // dereferenced.
        if (watch) {
            listing.inputs = watch->midiPorts(true);
            listing.outputs = watch->midiPorts(false);
        }
    } else {
        listing.inputs = portNames(*set.in);
        listing.outputs = portNames(*set.out);
    }
    listing.found = lab::findDevicePorts(listing.inputs, listing.outputs);
    return listing;
}

int MidiServices::currentIndexOf(RtMidi& midi, int index, const std::string& name)
{
    const std::vector<std::string> names = portNames(midi);
    // The index is kept only while the name still sits there; otherwise the first position of the
    // name is returned. Names {"A","B"}, index 0, name "B" gives 1.
    if (index >= 0 && std::size_t(index) < names.size() && names[std::size_t(index)] == name)
        return index;
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : int(found - names.begin());
}

std::vector<int> MidiServices::usableApis() const
{
    std::vector<int> apis;
    for (RtMidi::Api api : compiledApis()) {
        // An empty test list means every compiled service is usable.
        if (apiNamesForTest.isEmpty() || apiNamesForTest.contains(displayName(api)))
            apis.push_back(api);
    }
    return apis;
}

MidiServices::ScanSet* MidiServices::findScanSet(int api)
{
    for (ScanSet& set : scanSets) {
        if (set.api == api)
            return &set;
    }
    return nullptr;
}

MidiServices::ScanSet* MidiServices::createScanSet(int api, QString& firstError)
{
    // JACK is listed by the watch, which the link's JACK objects need anyway:
    // without a server RtMidi's JACK output leaks at every attempt, and with
    // one that dies they must be retired, which only the watch can tell.
    if (api == RtMidi::UNIX_JACK) {
        if (!watch)
            watch = JackWatch::open(watchClientName);
        if (!watch)
            return nullptr;
        // JACK's ScanSet carries no library objects; list() asks the watch instead.
        scanSets.push_back(ScanSet{api, nullptr, nullptr});
        return &scanSets.back();
    }
    QString error;
    // Checking the sequencer first keeps RtMidi from being constructed, and printing its own
    // error, on machines without one.
    if (api == RtMidi::LINUX_ALSA && !alsaSequencerAnswers(error)) {
        if (firstError.isEmpty())
            firstError = error;
        return nullptr;
    }
    auto in = sink.make<RtMidiIn>(&error, RtMidi::Api(api), std::string(scanClientName), scanQueueLimit);
    // The output is made only when the input succeeded, so error holds the reason of whichever of
    // the two failed.
    auto out = in ? sink.make<RtMidiOut>(&error, RtMidi::Api(api), std::string(scanClientName)) : nullptr;
    if (!in || !out) {
        if (firstError.isEmpty())
            firstError = error;
        return nullptr;
    }
    // scanSets is a std::list, so the returned pointer stays valid when later sets are appended.
    scanSets.push_back(ScanSet{api, std::move(in), std::move(out)});
    return &scanSets.back();
}

bool MidiServices::jackServerDied() const
{
    return watch && watch->serverDied();
}

void MidiServices::dropJack()
{
    // The JACK ScanSet holds no library objects, so removing it frees nothing of the server;
    // abandon runs on the watch before it is destroyed.
    scanSets.remove_if([](const ScanSet& set) { return set.api == RtMidi::UNIX_JACK; });
    if (watch)
        watch->abandon();
    watch.reset();
}

} // namespace qv::device
