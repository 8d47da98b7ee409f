#include "device/minilabdevice.h"

#include "device/labsupport/messages.h"
#include "device/labsupport/transliteration.h"
#include "device/inputqueue.h"
#include "device/jackwatch.h"

#include <rtmidi/RtMidi.h>

#include <QMetaObject>

#ifdef QV_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <atomic>

namespace qv::device {

namespace lab = qv::labsupport;

namespace {

constexpr int scanIntervalMs = 1500;
constexpr int keepAliveIntervalMs = 1000;
constexpr qint64 silenceLimitMsDefault = 10000;
constexpr unsigned scanQueueLimit = 100;
constexpr unsigned inputQueueLimit = 1000;
// On PipeWire's JACK a new connection carries data after about three of the
// server's cycles; the greeting waits eight (and never less than 100 ms).
constexpr int greetingSettleCycles = 8;
constexpr int greetingSettleMinMs = 100;
constexpr int greetingSettleMaxMs = 2000;
// Without an identity reply the greeting goes again, at most twice: a
// controller that never answers is greeted three times, not flooded.
constexpr int greetingRepeats = 2;
constexpr int greetingReplyMinMs = 400;
const char* const scanClientName = "Quavermint (scan)";
const char* const clientName = "Quavermint";
const char* const watchClientName = "Quavermint (watch)";
// Our own ports' names, under whatever name JACK gives our client.
const std::string ownInputPort = "Quavermint in";
const std::string ownOutputPort = "Quavermint out";

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string transliterated(const QString& text)
{
    return lab::transliterate(text.toUtf8().constData());
}

QByteArray bytesOf(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

std::vector<RtMidi::Api> compiledApis()
{
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    return apis;
}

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

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The port lists can change between the scan and the open (a port comes or
// goes, or our own freshly registered ports move others), so the index of
// the scan is trusted only while it still carries the name that was matched.
int currentIndexOf(RtMidi& midi, int index, const std::string& name)
{
    const std::vector<std::string> names = portNames(midi);
    if (index >= 0 && std::size_t(index) < names.size() && names[std::size_t(index)] == name)
        return index;
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : int(found - names.begin());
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

QString pairText(const char* format, int a, int b)
{
    return QString::fromLatin1(format).arg(a).arg(b);
}

} // namespace

namespace detail {

struct ErrorSink
{
    void post(const QString& message) const
    {
        MiniLabDevice* target = device;
        QMetaObject::invokeMethod(
            target, [target, message] { target->reportProblem(message); }, Qt::QueuedConnection);
    }

    MiniLabDevice* device;
    // Set by the error callback; lets a send find out that the library
    // reported its failure through the callback instead of raising it.
    std::atomic<bool> failed{false};
};

template <typename Midi>
struct MidiPort
{
    explicit MidiPort(MiniLabDevice* owner) : sink{owner} {}

    ErrorSink sink;
    MiniLabDevice* device() const { return sink.device; }
    // Input only: what the input callback hands each message to. Set before
    // the callback is installed, but the library's thread already runs: the
    // store must be seen there before the first message.
    std::atomic<const MiniLabDevice::RealtimeRoute*> route{nullptr};
    std::unique_ptr<MiniLabDevice::RealtimeRoute> routeStorage;
    // Declared last so that it goes first: deleting it stops the library's
    // threads before the data its callbacks use is gone.
    std::unique_ptr<Midi> midi;
};

namespace {

void onMidiError(RtMidiError::Type type, const std::string& text, void* userData)
{
    if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING)
        return;
    auto* sink = static_cast<ErrorSink*>(userData);
    sink->failed.store(true);
    sink->post(fromUtf8(text));
}

template <typename Midi, typename... Args>
std::unique_ptr<MidiPort<Midi>> makePort(MiniLabDevice* device, QString* error, Args... args)
{
    auto port = std::make_unique<MidiPort<Midi>>(device);
    try {
        port->midi = std::make_unique<Midi>(args...);
    } catch (const RtMidiError& e) {
        if (error)
            *error = fromUtf8(e.getMessage());
        return nullptr;
    }
    port->midi->setErrorCallback(&onMidiError, &port->sink);
    return port;
}

} // namespace

} // namespace detail

using detail::makePort;

MiniLabDevice::MiniLabDevice(QObject* parent)
    : QObject(parent)
    , silenceLimitMs(silenceLimitMsDefault)
{
    scanTimer.setInterval(scanIntervalMs);
    connect(&scanTimer, &QTimer::timeout, this, &MiniLabDevice::scan);
    keepAliveTimer.setInterval(keepAliveIntervalMs);
    connect(&keepAliveTimer, &QTimer::timeout, this, &MiniLabDevice::keepAlive);
    greetingTimer.setSingleShot(true);
    connect(&greetingTimer, &QTimer::timeout, this, [this] {
        if (greetingPending)
            sendGreeting();
        else
            greetingUnanswered();
    });
    runClock.start();
    silenceClock.start();
}

MiniLabDevice::~MiniLabDevice()
{
    if (!dropDeadJack(false))
        disconnectLink(false);
    // Stops the scan objects' threads before anything they may call into.
    scanSets.clear();
    jackWatch.reset();
}

void MiniLabDevice::start()
{
    scan();
    scanTimer.start();
    keepAliveTimer.start();
}

void MiniLabDevice::reconnect()
{
    if (!dropDeadJack())
        disconnectLink(true);
    scan();
}

QStringList MiniLabDevice::compiledMidiApis()
{
    QStringList names;
    for (RtMidi::Api api : compiledApis())
        names << fromUtf8(RtMidi::getApiDisplayName(api));
    return names;
}

bool MiniLabDevice::isConnected() const
{
    return input != nullptr;
}

std::uint64_t MiniLabDevice::inputOverflowCount() const
{
    return inputQueue ? inputQueue->overflows() : 0;
}

QString MiniLabDevice::modelName() const
{
    return model ? QString::fromUtf8(model->name) : QString();
}

QString MiniLabDevice::inputPortName() const
{
    return fromUtf8(match.inputName);
}

QString MiniLabDevice::outputPortName() const
{
    return fromUtf8(match.outputName);
}

void MiniLabDevice::setKeepAliveTimingForTest(int intervalMs, int silenceMs)
{
    keepAliveTimer.setInterval(intervalMs);
    silenceLimitMs = silenceMs;
}

void MiniLabDevice::setSendFaultForTest(SendFault fault)
{
    sendFault = std::move(fault);
}

void MiniLabDevice::setMidiApisForTest(const QStringList& displayNames)
{
    apiNamesForTest = displayNames;
}

// ---------------------------------------------------------------------------
// Finding and opening the ports

// The same failure repeats at every scan (a port that will not open, a
// service that is missing) or every send: the user hears of it once, and
// again only after a connection worked or the failure changed.
void MiniLabDevice::reportProblem(const QString& text)
{
    if (text == lastProblemText)
        return;
    lastProblemText = text;
    emit problem(text);
}

// The MIDI library's default choice throws on Linux when the ALSA sequencer
// is missing (containers, headless machines) instead of trying JACK. So each
// compiled service gets its own pair of scan objects, created once and kept:
// the first service that lists ports is used, otherwise the first that has a
// pair. A service that cannot be opened yet (no ALSA sequencer, no JACK
// server) is tried again at every scan, so a JACK server started later is
// found, without creating and closing JACK clients every 1.5 s meanwhile.
MiniLabDevice::ScanSet* MiniLabDevice::chooseScanSet()
{
    if (isConnected())
        return findScanSet(connectedApi);

    ScanSet* firstSet = nullptr;
    bool anyService = false;
    QString firstError;
    for (int api : usableApis()) {
        // A JACK server that is not running counts as a service with no
        // ports, as RtMidi itself would have it: nothing to complain about.
        if (api == RtMidi::UNIX_JACK)
            anyService = true;
        ScanSet* set = findScanSet(api);
        if (!set)
            set = createScanSet(api, firstError);
        if (!set)
            continue;
        anyService = true;
        if (!ports(*set, true).empty() || !ports(*set, false).empty())
            return set;
        if (!firstSet)
            firstSet = set;
    }
    if (!anyService)
        reportProblem(firstError.isEmpty() ? QStringLiteral("No MIDI system available") : firstError);
    return firstSet;
}

MiniLabDevice::ScanSet* MiniLabDevice::findScanSet(int api)
{
    for (ScanSet& set : scanSets) {
        if (set.api == api)
            return &set;
    }
    return nullptr;
}

MiniLabDevice::ScanSet* MiniLabDevice::createScanSet(int api, QString& firstError)
{
    // JACK is listed by the watch, which the link's JACK objects need anyway:
    // without a server RtMidi's JACK output leaks at every attempt, and with
    // one that dies they must be retired, which only the watch can tell.
    if (api == RtMidi::UNIX_JACK) {
        if (!jackWatch)
            jackWatch = JackWatch::open(watchClientName);
        if (!jackWatch)
            return nullptr;
        scanSets.push_back(ScanSet{api, nullptr, nullptr});
        return &scanSets.back();
    }
    QString error;
    if (api == RtMidi::LINUX_ALSA && !alsaSequencerAnswers(error)) {
        if (firstError.isEmpty())
            firstError = error;
        return nullptr;
    }
    auto in = makePort<RtMidiIn>(this, &error, RtMidi::Api(api), std::string(scanClientName), scanQueueLimit);
    auto out = in ? makePort<RtMidiOut>(this, &error, RtMidi::Api(api), std::string(scanClientName)) : nullptr;
    if (!in || !out) {
        if (firstError.isEmpty())
            firstError = error;
        return nullptr;
    }
    scanSets.push_back(ScanSet{api, std::move(in), std::move(out)});
    return &scanSets.back();
}

std::vector<int> MiniLabDevice::usableApis() const
{
    std::vector<int> apis;
    for (RtMidi::Api api : compiledApis()) {
        if (apiNamesForTest.isEmpty() || apiNamesForTest.contains(fromUtf8(RtMidi::getApiDisplayName(api))))
            apis.push_back(api);
    }
    return apis;
}

std::vector<std::string> MiniLabDevice::ports(const ScanSet& set, bool sources) const
{
    if (set.api == RtMidi::UNIX_JACK)
        return jackWatch ? jackWatch->midiPorts(sources) : std::vector<std::string>{};
    return sources ? portNames(*set.in->midi) : portNames(*set.out->midi);
}

bool MiniLabDevice::dropDeadJack(bool withSignals)
{
    if (!jackWatch || !jackWatch->serverDied())
        return false;
    if (isConnected() && connectedApi == RtMidi::UNIX_JACK)
        disconnectLink(withSignals, PortsDead);
    scanSets.remove_if([](const ScanSet& set) { return set.api == RtMidi::UNIX_JACK; });
    jackWatch->abandon();
    jackWatch.reset();
    return true;
}

void MiniLabDevice::scan()
{
    // The objects of a dead JACK server are let go in a scan of their own:
    // new JACK clients come at the next one, once the rest of the program
    // (the audio output) has had time to let go of the old server as well.
    if (dropDeadJack())
        return;
    ScanSet* set = chooseScanSet();
    if (!set)
        return;
    const std::vector<std::string> inputs = ports(*set, true);
    const std::vector<std::string> outputs = ports(*set, false);
    const lab::PortMatch found = lab::findDevicePorts(inputs, outputs);

    if (isConnected()) {
        bool same = contains(inputs, match.inputName)
            && (match.outputName.empty() || contains(outputs, match.outputName));
        // A controller unplugged and plugged back between two scans is listed
        // under the same names, but our connections to it are gone.
        if (same && connectedApi == RtMidi::UNIX_JACK && jackWatch) {
            same = jackWatch->isConnectedTo(match.inputName, ownInputPort)
                && (match.outputName.empty() || jackWatch->isConnectedTo(match.outputName, ownOutputPort));
        }
        if (same) {
            if (!output && found.model == model && found.inputName == match.inputName && found.outputIndex >= 0)
                openLateOutput(found);
            return;
        }
        disconnectLink(true);
    }
    if (!isConnected() && found.model && found.inputIndex >= 0)
        open(found, set->api);
}

std::unique_ptr<MiniLabDevice::OutPort> MiniLabDevice::openOutputPort(const lab::PortMatch& found, int api,
                                                                      int& openedIndex)
{
    openedIndex = -1;
    QString error;
    auto port = makePort<RtMidiOut>(this, &error, RtMidi::Api(api), std::string(clientName));
    if (!port) {
        reportProblem(error);
        return nullptr;
    }
    const int index = currentIndexOf(*port->midi, found.outputIndex, found.outputName);
    if (index < 0)
        return nullptr;
    try {
        port->midi->openPort(unsigned(index), ownOutputPort);
    } catch (const RtMidiError& e) {
        reportProblem(fromUtf8(e.getMessage()));
    }
    if (!port->midi->isPortOpen())
        return nullptr;
    openedIndex = index;
    return port;
}

void MiniLabDevice::openLateOutput(const lab::PortMatch& found)
{
    int index = -1;
    output = openOutputPort(found, connectedApi, index);
    if (!output)
        return;
    match.outputIndex = index;
    match.outputName = found.outputName;
    greet();
}

void MiniLabDevice::open(const lab::PortMatch& found, int api)
{
    QString error;
    auto newInput = makePort<RtMidiIn>(this, &error, RtMidi::Api(api), std::string(clientName), inputQueueLimit);
    if (!newInput) {
        reportProblem(error);
        return;
    }
    const int inputIndex = currentIndexOf(*newInput->midi, found.inputIndex, found.inputName);
    if (inputIndex < 0)
        return;

    // Filter and callback go in before the port opens, so that nothing the
    // controller sends in between is lost or slips past the filter.
    auto* queue = new InputQueue([this](const QByteArray& message) { handleIncoming(message); }, this);
    newInput->routeStorage.reset(new RealtimeRoute{queue, realtimeTap, realtimeTapContext, found.model});
    newInput->route.store(newInput->routeStorage.get(), std::memory_order_release);
    try {
        newInput->midi->ignoreTypes(false, true, true);
        newInput->midi->setCallback(&MiniLabDevice::onMidiInput, newInput.get());
        newInput->midi->openPort(unsigned(inputIndex), ownInputPort);
    } catch (const RtMidiError& e) {
        reportProblem(fromUtf8(e.getMessage()));
    }
    if (!newInput->midi->isPortOpen()) {
        // Destroying the input stops its thread; only then may the queue it
        // pushes into go.
        newInput.reset();
        queue->close();
        return;
    }

    lab::PortMatch opened = found;
    opened.inputIndex = inputIndex;
    opened.outputIndex = -1;
    opened.outputName.clear();
    std::unique_ptr<OutPort> newOutput;
    if (found.outputIndex >= 0) {
        int outputIndex = -1;
        newOutput = openOutputPort(found, api, outputIndex);
        if (newOutput) {
            opened.outputIndex = outputIndex;
            opened.outputName = found.outputName;
        }
    }

    input.reset();
    if (inputQueue)
        inputQueue->close();
    output.reset();
    input = std::move(newInput);
    inputQueue = queue;
    output = std::move(newOutput);
    connectedApi = api;

    match = opened;
    model = found.model;
    decoder = lab::DecoderState{model};
    currentIdentity = lab::DeviceIdentity{};
    wrongMode = false;
    padBank = -1;
    lastProblemText.clear();
    // The display is about to be sent in full; the keep-alive counts from here.
    silenceClock.restart();

    holdSends = true;
    emit connectedChanged(true);
    holdSends = false;
    greet();
}

void MiniLabDevice::greet()
{
    greetingTimer.stop();
    greetingPending = false;
    greetingsLeft = 0;
    if (!output)
        return;
    if (connectedApi != RtMidi::UNIX_JACK || !jackWatch || !JackWatch::connectionsSettleLater()) {
        requestIdentity();
        takeDisplay();
        return;
    }
    // Both ends already list the new connection, but what is written now
    // would be lost: nothing on the JACK side tells when it carries data.
    const int cycle = jackWatch->cycleMs();
    greetingPending = true;
    greetingsLeft = greetingRepeats;
    greetingTimer.start(std::clamp(greetingSettleCycles * cycle, greetingSettleMinMs, greetingSettleMaxMs));
}

void MiniLabDevice::sendGreeting()
{
    greetingPending = false;
    if (!output || !model)
        return;
    // The display is about to be sent in full; the keep-alive counts from here.
    silenceClock.restart();
    requestIdentity();
    // In wrong mode the take-over waits for the DAW program.
    if (!wrongMode)
        takeDisplay();
    if (output && !currentIdentity.valid && greetingsLeft > 0) {
        const int cycle = jackWatch ? jackWatch->cycleMs() : 1;
        const int waitMs = std::max(greetingReplyMinMs, greetingSettleCycles * cycle);
        greetingTimer.start(waitMs * (greetingRepeats - greetingsLeft + 1));
    }
}

void MiniLabDevice::greetingUnanswered()
{
    if (!output || currentIdentity.valid || greetingsLeft <= 0)
        return;
    --greetingsLeft;
    sendGreeting();
}

void MiniLabDevice::disconnectLink(bool withSignals, PortState ports)
{
    if (!input && !output)
        return;
    greetingTimer.stop();
    greetingPending = false;
    greetingsLeft = 0;
    if (ports == PortsAlive) {
        if (output && model)
            giveBack();
        // The input goes first: destroying it stops its thread, after which
        // nothing pushes into the queue.
        input.reset();
        output.reset();
    } else {
        retire(input);
        retire(output);
    }
    // Queued messages of this connection die with its queue.
    if (inputQueue)
        inputQueue->close();
    inputQueue = nullptr;

    match = lab::PortMatch{};
    model = nullptr;
    currentIdentity = lab::DeviceIdentity{};
    const bool wasWrongMode = wrongMode;
    wrongMode = false;
    if (withSignals) {
        if (wasWrongMode)
            emit wrongModeChanged(false);
        emit connectedChanged(false);
    }
}

void MiniLabDevice::onMidiInput(double /*timeStamp*/, std::vector<unsigned char>* message, void* userData)
{
    if (!message || message->empty() || !userData)
        return;
    const RealtimeRoute* route = static_cast<InPort*>(userData)->route.load(std::memory_order_acquire);
    if (!route)
        return;
    if (route->tap)
        route->tap(route->tapContext, route->model, message->data(), message->size());
    route->queue->push(message->data(), message->size());
}

void MiniLabDevice::setRealtimeTap(RealtimeTap tap, void* context)
{
    realtimeTap = tap;
    realtimeTapContext = context;
}

// ---------------------------------------------------------------------------
// Incoming messages

void MiniLabDevice::handleIncoming(const QByteArray& bytes)
{
    // Split what RtMidi's JACK input joined onto a SysEx without its F7.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    std::size_t start = 0;
    while (input && start < std::size_t(bytes.size())) {
        const std::size_t end = lab::messageEnd(data, std::size_t(bytes.size()), start);
        const QByteArray message = bytes.mid(qsizetype(start), qsizetype(end - start));
        if (std::uint8_t(message[0]) == 0xF0)
            handleSystemExclusive(message);
        else
            handleChannelMessage(message);
        start = end;
    }
}

void MiniLabDevice::handleSystemExclusive(const QByteArray& bytes)
{
    const auto size = std::size_t(bytes.size());

    const lab::DeviceIdentity reply = lab::parseIdentityReply(bytes.constData(), size);
    if (reply.valid) {
        currentIdentity = reply;
        // The request goes first in its greeting, so a reply means that the
        // rest of that greeting got through behind it: no need to send again.
        if (!greetingPending)
            greetingTimer.stop();
        const std::string maker = lab::hexBytes(reply.makerId.data(), std::size_t(reply.makerIdLength));
        log(bytes, QStringLiteral("Identity: maker %1, family %2, model %3, version %4")
                       .arg(fromUtf8(maker))
                       .arg(reply.family)
                       .arg(reply.model)
                       .arg(fromUtf8(lab::versionText(reply))));
        emit identityReceived();
        return;
    }

    const lab::DeviceStatus status = lab::decodeDeviceStatus(bytes.constData(), size);
    if (status.kind == lab::DeviceStatusKind::PadBank) {
        log(bytes, QStringLiteral("Pad bank %1").arg(status.value == 0 ? QStringLiteral("A") : QStringLiteral("B")));
        if (status.value != padBank) {
            padBank = status.value;
            emit padBankChanged(status.value);
        }
        return;
    }
    if (status.kind == lab::DeviceStatusKind::Program) {
        QString program;
        switch (status.value) {
        case 2: program = QStringLiteral("DAW"); break;
        case 1: program = QStringLiteral("User"); break;
        case 0: program = QStringLiteral("Arturia"); break;
        default: program = QString::number(status.value); break;
        }
        log(bytes, QStringLiteral("Program %1").arg(program));
        setWrongMode(status.value != 2);
        return;
    }

    const lab::DeviceProfile* profile = lab::profileOf(model);
    if (profile && profile->transport) {
        const int button = lab::decodeTransport(model, bytes.constData(), size);
        if (button != 0) {
            log(bytes, QStringLiteral("%1 (MMC)").arg(fromUtf8(lab::buttonName(button))));
            emit buttonChanged(button, true);
            return;
        }
    }
    log(bytes, QStringLiteral("SysEx"));
}

void MiniLabDevice::handleChannelMessage(const QByteArray& bytes)
{
    const auto byteAt = [&bytes](int i) { return i < bytes.size() ? std::uint8_t(bytes[i]) : std::uint8_t(0); };
    const std::uint8_t status = byteAt(0);
    const std::uint8_t data1 = byteAt(1);
    const std::uint8_t data2 = byteAt(2);

    if (status < 0x80 || status >= 0xF0) {
        log(bytes, QStringLiteral("System message"));
        return;
    }
    silenceClock.restart();

    if (lab::isOtherProgramMessage(model, status, data1, data2)) {
        log(bytes, QStringLiteral("Control of another program (not DAW)"));
        setWrongMode(true);
        return;
    }

    lab::ControlEvent event;
    if (model)
        event = lab::decodeControl(decoder, status, data1, data2, runClock.elapsed());
    if (event.kind != lab::ControlKind::None)
        setWrongMode(false);

    switch (event.kind) {
    case lab::ControlKind::Control:
        log(bytes, QStringLiteral("Control (no event of its own)"));
        return;
    case lab::ControlKind::Pad:
        if (event.value != 0)
            log(bytes, pairText("Pad %1 pressed, velocity %2", event.index + 1, event.value));
        else
            log(bytes, QStringLiteral("Pad %1 released").arg(event.index + 1));
        emit padChanged(event.index, event.value);
        return;
    case lab::ControlKind::Knob:
        log(bytes, pairText("Knob %1 = %2", event.index + 1, event.value));
        emit knobChanged(event.index, event.value, event.delta);
        return;
    case lab::ControlKind::Fader:
        log(bytes, pairText("Fader %1 = %2", event.index + 1, event.value));
        emit faderChanged(event.index, event.value);
        return;
    case lab::ControlKind::Encoder:
        log(bytes, QStringLiteral("Main encoder %1%2")
                       .arg(event.delta >= 1 ? QStringLiteral("+") : QString())
                       .arg(event.delta));
        emit encoderTurned(event.delta);
        return;
    case lab::ControlKind::EncoderClick:
        log(bytes, event.value != 0 ? QStringLiteral("Main encoder pressed") : QStringLiteral("Main encoder released"));
        emit encoderClicked(event.value != 0);
        return;
    case lab::ControlKind::Button:
        log(bytes, QStringLiteral("%1 %2").arg(fromUtf8(lab::buttonName(event.index)),
                                                event.value != 0 ? QStringLiteral("down") : QStringLiteral("up")));
        emit buttonChanged(event.index, event.value != 0);
        return;
    case lab::ControlKind::None:
        break;
    }

    const int channel = (status & 0x0F) + 1;
    switch (status & 0xF0) {
    case 0xA0: {
        const int pads = model ? model->pads : 16;
        if (channel == 10 && data1 >= 36 && data1 < 36 + pads) {
            log(bytes, pairText("Pad %1 pressure %2", data1 - 35, data2));
            emit padPressure(data1 - 36, data2);
        } else {
            log(bytes, QStringLiteral("Key pressure %1 (%2) = %3")
                           .arg(data1)
                           .arg(fromUtf8(lab::noteName(data1)))
                           .arg(data2));
        }
        return;
    }
    case 0xB0:
        log(bytes, QStringLiteral("Control change %1 = %2, channel %3").arg(data1).arg(data2).arg(channel));
        emit controlChanged(channel, data1, data2);
        return;
    case 0xC0:
        log(bytes, pairText("Program change %1, channel %2", data1 + 1, channel));
        return;
    case 0xD0:
        log(bytes, QStringLiteral("Channel pressure %1").arg(data1));
        emit pressureChanged(data1);
        return;
    case 0xE0: {
        const int value = data1 + 128 * data2 - 8192;
        log(bytes, QStringLiteral("Pitch bend %1").arg(value));
        emit pitchBendChanged(value);
        return;
    }
    case 0x90:
        if (data2 != 0) {
            log(bytes, QStringLiteral("Note %1 (%2) on, velocity %3, channel %4")
                           .arg(data1)
                           .arg(fromUtf8(lab::noteName(data1)))
                           .arg(data2)
                           .arg(channel));
            emit noteChanged(data1, data2, channel);
            return;
        }
        [[fallthrough]];
    case 0x80:
        log(bytes, QStringLiteral("Note %1 (%2) off, channel %3")
                       .arg(data1)
                       .arg(fromUtf8(lab::noteName(data1)))
                       .arg(channel));
        emit noteChanged(data1, 0, channel);
        return;
    default:
        return;
    }
}

void MiniLabDevice::setWrongMode(bool on)
{
    if (wrongMode == on)
        return;
    wrongMode = on;
    emit wrongModeChanged(on);
    if (!on)
        takeDisplay();
}

// ---------------------------------------------------------------------------
// Outgoing messages

bool MiniLabDevice::canSend() const
{
    return output && model && !wrongMode && !holdSends && !greetingPending;
}

void MiniLabDevice::requestIdentity()
{
    const auto request = lab::identityRequest();
    sendBytes(request.data(), request.size(), QStringLiteral("Identity request"));
}

void MiniLabDevice::setDisplayText(const QString& line1, const QString& line2)
{
    displayLine1 = line1;
    displayLine2 = line2;
    if (!canSend())
        return;
    const std::string text1 = transliterated(line1);
    const std::string text2 = transliterated(line2);
    std::uint8_t buffer[lab::messageBufferSize];
    const std::size_t size = lab::buildDisplayText(model, buffer, sizeof buffer, text1.c_str(), text2.c_str());
    if (size != 0)
        sendBytes(buffer, size, QStringLiteral("Display: \"%1\" / \"%2\"").arg(fromUtf8(text1), fromUtf8(text2)));
}

void MiniLabDevice::showValue(int kind, int value, const QString& line1, const QString& line2)
{
    if (!canSend())
        return;
    const std::string text1 = transliterated(line1);
    const std::string text2 = transliterated(line2);
    std::uint8_t buffer[lab::messageBufferSize];
    const std::size_t size =
        lab::buildValuePopup(model, buffer, sizeof buffer, kind + 1, value, text1.c_str(), text2.c_str());
    if (size != 0) {
        sendBytes(buffer, size, QStringLiteral("Display: value %1 \"%2\" / \"%3\"")
                                    .arg(value)
                                    .arg(fromUtf8(text1), fromUtf8(text2)));
    }
}

void MiniLabDevice::setPadColor(int pad, const QColor& colour)
{
    if (pad < 0 || pad >= int(padColours.size()))
        return;
    padColours[std::size_t(pad)] = colour;
    if (!canSend())
        return;
    std::uint8_t buffer[lab::messageBufferSize];
    const std::size_t size = lab::buildPadColour(model, buffer, sizeof buffer, pad, colour.red() / 2,
                                                 colour.green() / 2, colour.blue() / 2);
    if (size != 0)
        sendBytes(buffer, size, QStringLiteral("Pad %1 light %2").arg(pad + 1).arg(colour.name()));
}

void MiniLabDevice::setButtonLight(int button, const QColor& colour)
{
    if (button < 0 || button >= int(buttonColours.size()))
        return;
    buttonColours[std::size_t(button)] = colour;
    if (!canSend())
        return;
    std::uint8_t buffer[lab::messageBufferSize];
    const std::size_t size = lab::buildButtonLight(model, buffer, sizeof buffer, button, colour.red() / 2,
                                                   colour.green() / 2, colour.blue() / 2);
    if (size != 0) {
        sendBytes(buffer, size, QStringLiteral("%1 light %2").arg(fromUtf8(lab::buttonName(button)), colour.name()));
    }
}

void MiniLabDevice::takeDisplay()
{
    // A greeting still to come takes the display itself.
    if (!output || !model || greetingPending)
        return;
    std::uint8_t buffer[lab::messageBufferSize];
    const std::size_t size = lab::buildConnect(model, buffer, sizeof buffer);
    if (size != 0)
        sendBytes(buffer, size, QStringLiteral("Display taken by Quavermint"));
    if (!displayLine1.isEmpty() || !displayLine2.isEmpty())
        setDisplayText(displayLine1, displayLine2);
    for (std::size_t pad = 0; pad < padColours.size(); ++pad) {
        if (padColours[pad].isValid())
            setPadColor(int(pad), padColours[pad]);
    }
    for (std::size_t button = 0; button < buttonColours.size(); ++button) {
        if (buttonColours[button].isValid())
            setButtonLight(int(button), buttonColours[button]);
    }
}

void MiniLabDevice::giveBack()
{
    std::uint8_t buffer[lab::messageBufferSize];
    const std::size_t size = lab::buildGiveBack(model, buffer, sizeof buffer);
    if (size != 0)
        sendBytes(buffer, size, QStringLiteral("Display given back to the device"));
}

void MiniLabDevice::keepAlive()
{
    if (!output || wrongMode || silenceClock.elapsed() < silenceLimitMs)
        return;
    silenceClock.restart();
    if (!displayLine1.isEmpty() || !displayLine2.isEmpty())
        setDisplayText(displayLine1, displayLine2);
}

void MiniLabDevice::sendBytes(const std::uint8_t* buffer, std::size_t size, const QString& meaning)
{
    std::size_t start = 0;
    while (output && start < size) {
        std::size_t end = size;
        if (buffer[start] == 0xF0) {
            end = start + 1;
            while (end < size && buffer[end] != 0xF7)
                ++end;
            if (end < size)
                ++end;
        }
        if (!sendOne(buffer + start, end - start))
            return;
        emit midiLogged(false, bytesOf(buffer + start, end - start), meaning);
        start = end;
    }
}

bool MiniLabDevice::sendOne(const std::uint8_t* message, std::size_t size)
{
    detail::ErrorSink& sink = output->sink;
    sink.failed.store(false);
    try {
        const std::string fault = sendFault ? sendFault(bytesOf(message, size)) : std::string();
        if (fault.empty())
            output->midi->sendMessage(message, size);
        else
            detail::onMidiError(RtMidiError::DRIVER_ERROR, fault, &sink);
    } catch (const RtMidiError& e) {
        reportProblem(fromUtf8(e.getMessage()));
        return false;
    }
    return !sink.failed.exchange(false);
}

} // namespace qv::device
