#include "device/minilabdevice.h"

#include "device/errorsink.h"
#include "device/inputqueue.h"
#include "device/jackwatch.h"
#include "device/labsupport/meaning.h"
#include "device/labsupport/messages.h"
#include "device/labsupport/transliteration.h"
#include "device/midiservices.h"

#include <rtmidi/RtMidi.h>

#include <QMetaMethod>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace qv::device {

namespace lab = qv::labsupport;

namespace {

constexpr int scanIntervalMs = 1500;
constexpr int keepAliveIntervalMs = 1000;
constexpr qint64 silenceLimitMsDefault = 10000;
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
const char* const clientName = "Quavermint";
// On JACK the sound output's client is "Quavermint" and normally carries the
// link's ports too. The MIDI library's own clients serve only while it
// cannot (no output on JACK yet, after a server restart say); under the same
// name, whichever registered first would take it, and a patchbay's saved
// connections to "Quavermint" would find the other.
const char* const jackClientName = "Quavermint MIDI";
// Our own ports' names, whichever client carries them.
const std::string ownInputPort = jacksupport::MidiPortHost::inputPortName;
const std::string ownOutputPort = jacksupport::MidiPortHost::outputPortName;
// Room for the display's whole take-over many times over.
constexpr std::size_t hostOutgoingBytes = 64 * 1024;

std::string clientNameFor(int api)
{
    return api == RtMidi::UNIX_JACK ? jackClientName : clientName;
}

std::string transliterated(const QString& text)
{
    return lab::transliterate(text.toUtf8().constData());
}

QByteArray bytesOf(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

namespace detail {

template <typename Midi>
struct MidiPort
{
    explicit MidiPort(MiniLabDevice* owner)
        : sink(owner, [owner](Problem kind, const QString& message) { owner->reportProblem(kind, message); })
    {
    }

    ErrorSink sink;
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

template <typename Midi, typename... Args>
std::unique_ptr<MidiPort<Midi>> makePort(MiniLabDevice* device, QString* error, Args... args)
{
    auto port = std::make_unique<MidiPort<Midi>>(device);
    port->midi = port->sink.template make<Midi>(error, args...);
    if (!port->midi)
        return nullptr;
    return port;
}

} // namespace

} // namespace detail

using detail::makePort;

MiniLabDevice::MiniLabDevice(QObject* parent)
    : QObject(parent)
    , services(std::make_unique<MidiServices>())
    , frameInterval(InputQueue::defaultFrameInterval)
    , silenceLimitMs(silenceLimitMsDefault)
{
    connect(services.get(), &MidiServices::problem, this, &MiniLabDevice::reportProblem);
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
    destroyClosedOutputs(true);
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

QList<MidiService> MiniLabDevice::silentMidiServices() const
{
    return lastProblem == Problem::NoMidiSystem ? services->silentServices() : QList<MidiService>();
}

QStringList MiniLabDevice::compiledMidiApis()
{
    return MidiServices::compiledMidiApis();
}

bool MiniLabDevice::isConnected() const
{
    return input != nullptr || viaHost;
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
    return QString::fromStdString(match.inputName);
}

QString MiniLabDevice::outputPortName() const
{
    return QString::fromStdString(match.outputName);
}

void MiniLabDevice::setKeepAliveTimingForTest(int intervalMs, int silenceMs)
{
    keepAliveTimer.setInterval(intervalMs);
    silenceLimitMs = silenceMs;
}

void MiniLabDevice::setSendFaultForTest(SendFault fault)
{
    sendFault = fault ? std::make_unique<const SendFault>(std::move(fault)) : nullptr;
}

void MiniLabDevice::setMidiApisForTest(const QStringList& displayNames)
{
    services->setMidiApisForTest(displayNames);
}

// ---------------------------------------------------------------------------
// Finding and opening the ports

// The same failure repeats at every scan (a port that will not open, a
// service that is missing) or every send: the user hears of it once, and
// again only after a connection worked or the failure changed.
void MiniLabDevice::reportProblem(Problem kind, const QString& detail)
{
    if (lastProblem == kind && detail == lastProblemDetail)
        return;
    lastProblem = kind;
    lastProblemDetail = detail;
    emit problem(kind, detail);
}

bool MiniLabDevice::dropDeadJack(bool withSignals)
{
    if (!services->jackServerDied())
        return false;
    if (isConnected() && connectedApi == RtMidi::UNIX_JACK)
        disconnectLink(withSignals, PortsDead);
    for (ClosedOutput& closed : closedOutputs)
        retire(closed.port);
    closedOutputs.clear();
    services->dropJack();
    return true;
}

void MiniLabDevice::scan()
{
    // The objects of a dead JACK server are let go in a scan of their own:
    // new JACK clients come at the next one, once the rest of the program
    // (the audio output) has had time to let go of the old server as well.
    if (dropDeadJack())
        return;
    destroyClosedOutputs(false);
    const std::optional<MidiServices::Listing> listing =
        services->listPorts(isConnected() ? connectedApi : MidiServices::anyService);
    if (!listing)
        return;
    if (lastProblem == Problem::NoMidiSystem) {
        lastProblem.reset();
        lastProblemDetail.clear();
        emit problemSolved();
    }
    const lab::PortMatch& found = listing->found;

    if (isConnected()) {
        bool same = contains(listing->inputs, match.inputName)
            && (match.outputName.empty() || contains(listing->outputs, match.outputName));
        // A controller unplugged and plugged back between two scans is listed
        // under the same names, but our connections to it are gone.
        const JackWatch* jack = services->jackWatch();
        // The output that carried the ports closed.
        if (viaHost && !portHost->hasLink())
            same = false;
        if (same && connectedApi == RtMidi::UNIX_JACK && jack) {
            same = jack->isConnectedTo(match.inputName, ownInputPort)
                && (match.outputName.empty() || jack->isConnectedTo(match.outputName, ownOutputPort));
        }
        if (same) {
            if (!hasOutput() && found.model == model && found.inputName == match.inputName && found.outputIndex >= 0)
                openLateOutput(found);
            return;
        }
        disconnectLink(true);
    }
    if (!isConnected() && found.model && found.inputIndex >= 0)
        open(found, listing->api);
}

std::unique_ptr<MiniLabDevice::OutPort> MiniLabDevice::openOutputPort(const lab::PortMatch& found, int api,
                                                                      int& openedIndex)
{
    openedIndex = -1;
    // Their clients' names are free again for the new one.
    destroyClosedOutputs(true);
    QString error;
    auto port = makePort<RtMidiOut>(this, &error, RtMidi::Api(api), clientNameFor(api));
    if (!port) {
        reportProblem(Problem::Library, error);
        return nullptr;
    }
    const int index = MidiServices::currentIndexOf(*port->midi, found.outputIndex, found.outputName);
    if (index < 0)
        return nullptr;
    try {
        const ErrorSink::Opening opening(port->sink);
        port->midi->openPort(unsigned(index), ownOutputPort);
    } catch (const RtMidiError& e) {
        reportProblem(Problem::PortUnavailable, QString::fromStdString(e.getMessage()));
    }
    if (!port->midi->isPortOpen())
        return nullptr;
    openedIndex = index;
    return port;
}

void MiniLabDevice::letGoOfOutput(std::unique_ptr<OutPort>& port)
{
    if (!port)
        return;
    if (port->midi->getCurrentApi() != RtMidi::UNIX_JACK) {
        port.reset();
        return;
    }
    // Waits until what was sent has left, then takes the port away.
    port->midi->closePort();
    // A callback is done within a cycle when the server is not starved;
    // this leaves it several, and never less than the scheduler's worst.
    const JackWatch* jack = services->jackWatch();
    const int graceMs = std::clamp(4 * (jack ? jack->cycleMs() : 0), 50, 250);
    closedOutputs.push_back(ClosedOutput{std::move(port), runClock.elapsed() + graceMs});
}

void MiniLabDevice::destroyClosedOutputs(bool wait)
{
    while (!closedOutputs.empty()) {
        const qint64 left = closedOutputs.front().dueMs - runClock.elapsed();
        if (left > 0) {
            if (!wait)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(left));
        }
        closedOutputs.erase(closedOutputs.begin());
    }
}

void MiniLabDevice::openLateOutput(const lab::PortMatch& found)
{
    if (viaHost) {
        jacksupport::MidiLink link{match.inputName, found.outputName, &MiniLabDevice::onHostInput, hostRoute.get(),
                                   hostOutgoing.get()};
        if (!portHost->attachLink(link)) {
            // The host let go of the whole link: the next scan starts anew.
            disconnectLink(true);
            return;
        }
        match.outputIndex = found.outputIndex;
        match.outputName = found.outputName;
        greet();
        return;
    }
    int index = -1;
    output = openOutputPort(found, connectedApi, index);
    if (!output)
        return;
    match.outputIndex = index;
    match.outputName = found.outputName;
    greet();
}

void MiniLabDevice::setMidiPortHost(jacksupport::MidiPortHost* host)
{
    // A link on a host that is gone or changed, or a JACK link on the MIDI
    // library's clients that the host can now carry: opened again at once.
    const bool lost = viaHost && (host != portHost || !host || !host->hasLink());
    const bool better = !viaHost && host && input && connectedApi == RtMidi::UNIX_JACK;
    if (lost)
        disconnectLink(true);
    portHost = host;
    if (lost || better) {
        if (better)
            disconnectLink(true);
        scan();
    }
}

InputQueue* MiniLabDevice::newInputQueue(const lab::DeviceModel* queueModel)
{
    auto* queue = new InputQueue([this](const QByteArray& message) { handleIncoming(message); }, this,
                                 [queueModel](std::uint8_t status, std::uint8_t data1) {
                                     return lab::isPerformanceMessage(queueModel, status, data1);
                                 });
    queue->setFrameInterval(frameInterval);
    return queue;
}

bool MiniLabDevice::openThroughHost(const lab::PortMatch& found)
{
    InputQueue* queue = newInputQueue(found.model);
    auto route = std::make_unique<RealtimeRoute>(RealtimeRoute{queue, realtimeTap, realtimeTapContext, found.model});
    auto outgoing = std::make_unique<realtime::SpscMessageRing>(hostOutgoingBytes);
    const jacksupport::MidiLink link{found.inputName, found.outputIndex >= 0 ? found.outputName : std::string(),
                                     &MiniLabDevice::onHostInput, route.get(), outgoing.get()};
    if (!portHost->attachLink(link)) {
        queue->close();
        return false;
    }
    hostRoute = std::move(route);
    hostOutgoing = std::move(outgoing);
    viaHost = true;
    lab::PortMatch opened = found;
    if (found.outputIndex < 0)
        opened.outputName.clear();
    becomeConnected(opened, RtMidi::UNIX_JACK, queue);
    return true;
}

void MiniLabDevice::open(const lab::PortMatch& found, int api)
{
    if (api == RtMidi::UNIX_JACK && portHost && openThroughHost(found))
        return;
    QString error;
    auto newInput = makePort<RtMidiIn>(this, &error, RtMidi::Api(api), clientNameFor(api), inputQueueLimit);
    if (!newInput) {
        reportProblem(Problem::Library, error);
        return;
    }
    const int inputIndex = MidiServices::currentIndexOf(*newInput->midi, found.inputIndex, found.inputName);
    if (inputIndex < 0)
        return;

    // Filter and callback go in before the port opens, so that nothing the
    // controller sends in between is lost or slips past the filter.
    InputQueue* queue = newInputQueue(found.model);
    newInput->routeStorage.reset(new RealtimeRoute{queue, realtimeTap, realtimeTapContext, found.model});
    newInput->route.store(newInput->routeStorage.get(), std::memory_order_release);
    try {
        newInput->midi->ignoreTypes(false, true, true);
        newInput->midi->setCallback(&MiniLabDevice::onMidiInput, newInput.get());
        const ErrorSink::Opening opening(newInput->sink);
        newInput->midi->openPort(unsigned(inputIndex), ownInputPort);
    } catch (const RtMidiError& e) {
        reportProblem(Problem::PortUnavailable, QString::fromStdString(e.getMessage()));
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

    input = std::move(newInput);
    output = std::move(newOutput);
    becomeConnected(opened, api, queue);
}

void MiniLabDevice::becomeConnected(const lab::PortMatch& opened, int api, InputQueue* queue)
{
    inputQueue = queue;
    connectedApi = api;
    match = opened;
    model = opened.model;
    decoder = lab::DecoderState{model};
    currentIdentity = lab::DeviceIdentity{};
    wrongMode = false;
    padBank = -1;
    lastProblem.reset();
    lastProblemDetail.clear();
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
    if (!hasOutput())
        return;
    const JackWatch* jack = services->jackWatch();
    if (connectedApi != RtMidi::UNIX_JACK || !jack || !JackWatch::connectionsSettleLater()) {
        requestIdentity();
        takeDisplay();
        return;
    }
    // Both ends already list the new connection, but what is written now
    // would be lost: nothing on the JACK side tells when it carries data.
    const int cycle = jack->cycleMs();
    greetingPending = true;
    greetingsLeft = greetingRepeats;
    greetingTimer.start(std::clamp(greetingSettleCycles * cycle, greetingSettleMinMs, greetingSettleMaxMs));
}

void MiniLabDevice::sendGreeting()
{
    greetingPending = false;
    if (!hasOutput() || !model)
        return;
    // The display is about to be sent in full; the keep-alive counts from here.
    silenceClock.restart();
    requestIdentity();
    // In wrong mode the take-over waits for the DAW program.
    if (!wrongMode)
        takeDisplay();
    if (hasOutput() && !currentIdentity.valid && greetingsLeft > 0) {
        const JackWatch* jack = services->jackWatch();
        const int cycle = jack ? jack->cycleMs() : 1;
        const int waitMs = std::max(greetingReplyMinMs, greetingSettleCycles * cycle);
        greetingTimer.start(waitMs * (greetingRepeats - greetingsLeft + 1));
    }
}

void MiniLabDevice::greetingUnanswered()
{
    if (!hasOutput() || currentIdentity.valid || greetingsLeft <= 0)
        return;
    --greetingsLeft;
    sendGreeting();
}

void MiniLabDevice::disconnectLink(bool withSignals, PortState ports)
{
    if (!input && !output && !viaHost)
        return;
    greetingTimer.stop();
    greetingPending = false;
    greetingsLeft = 0;
    if (viaHost) {
        // A host that lost the link (its output closed) carries nothing more.
        const bool carries = ports == PortsAlive && portHost->hasLink();
        if (carries && hasOutput() && model) {
            giveBack();
            flushHostOutput();
        }
        // Once detached, no callback reaches the route or the queue.
        portHost->detachLink(ports == PortsDead);
        viaHost = false;
        hostRoute.reset();
        hostOutgoing.reset();
    } else if (ports == PortsAlive) {
        if (output && model)
            giveBack();
        // The input goes first: destroying it stops its thread, after which
        // nothing pushes into the queue.
        input.reset();
        letGoOfOutput(output);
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
    if (const RealtimeRoute* route = static_cast<InPort*>(userData)->route.load(std::memory_order_acquire))
        deliver(*route, message->data(), message->size());
}

void MiniLabDevice::onHostInput(void* context, const std::uint8_t* message, std::size_t size)
{
    deliver(*static_cast<const RealtimeRoute*>(context), message, size);
}

void MiniLabDevice::deliver(const RealtimeRoute& route, const std::uint8_t* message, std::size_t size)
{
    if (route.tap)
        route.tap(route.tapContext, route.model, message, size);
    route.queue->push(message, size);
}

void MiniLabDevice::flushHostOutput()
{
    const JackWatch* jack = services->jackWatch();
    const int limitMs = std::clamp(4 * (jack ? jack->cycleMs() : 0), 50, 250);
    QElapsedTimer waited;
    waited.start();
    while (!hostOutgoing->empty() && waited.elapsed() < limitMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void MiniLabDevice::setRealtimeTap(RealtimeTap tap, void* context)
{
    realtimeTap = tap;
    realtimeTapContext = context;
}

void MiniLabDevice::setFrameInterval(std::chrono::microseconds interval)
{
    frameInterval = interval;
    if (inputQueue)
        inputQueue->setFrameInterval(interval);
}

// ---------------------------------------------------------------------------
// Incoming messages

void MiniLabDevice::handleIncoming(const QByteArray& bytes)
{
    // Split what RtMidi's JACK input joined onto a SysEx without its F7.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto size = std::size_t(bytes.size());
    std::size_t start = 0;
    while (isConnected() && start < size) {
        const std::size_t end = lab::messageEnd(data, size, start);
        // Nearly always the whole: no copy then.
        if (start == 0 && end == size)
            handleOne(bytes);
        else
            handleOne(bytes.mid(qsizetype(start), qsizetype(end - start)));
        start = end;
    }
}

void MiniLabDevice::handleOne(const QByteArray& message)
{
    if (std::uint8_t(message[0]) == 0xF0)
        handleSystemExclusive(message);
    else
        handleChannelMessage(message);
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
        logIncoming(bytes);
        emit identityReceived();
        return;
    }

    const lab::DeviceStatus status = lab::decodeDeviceStatus(bytes.constData(), size);
    if (status.kind == lab::DeviceStatusKind::PadBank) {
        logIncoming(bytes);
        if (status.value != padBank) {
            padBank = status.value;
            emit padBankChanged(status.value);
        }
        return;
    }
    if (status.kind == lab::DeviceStatusKind::Program) {
        logIncoming(bytes);
        setWrongMode(status.value != lab::programDaw);
        return;
    }

    const int button = lab::decodeTransport(model, bytes.constData(), size);
    logIncoming(bytes);
    if (button != 0)
        emit buttonChanged(button, true);
}

void MiniLabDevice::handleChannelMessage(const QByteArray& bytes)
{
    const auto byteAt = [&bytes](int i) { return i < bytes.size() ? std::uint8_t(bytes[i]) : std::uint8_t(0); };
    const std::uint8_t status = byteAt(0);
    const std::uint8_t data1 = byteAt(1);
    const std::uint8_t data2 = byteAt(2);

    if (status < 0x80 || status >= 0xF0) {
        logIncoming(bytes);
        return;
    }
    silenceClock.restart();

    if (lab::isOtherProgramMessage(model, status, data1, data2)) {
        logIncoming(bytes);
        setWrongMode(true);
        return;
    }

    lab::ControlEvent event;
    if (model)
        event = lab::decodeControl(decoder, status, data1, data2, runClock.elapsed());
    if (event.kind != lab::ControlKind::None)
        setWrongMode(false);
    logIncoming(bytes, event);

    switch (event.kind) {
    case lab::ControlKind::Control:
        return;
    case lab::ControlKind::Pad:
        emit padChanged(event.index, event.value);
        return;
    case lab::ControlKind::Knob:
        emit knobChanged(event.index, event.value, event.delta);
        return;
    case lab::ControlKind::Fader:
        emit faderChanged(event.index, event.value);
        return;
    case lab::ControlKind::Encoder:
        emit encoderTurned(event.delta);
        return;
    case lab::ControlKind::EncoderClick:
        emit encoderClicked(event.value != 0);
        return;
    case lab::ControlKind::Button:
        emit buttonChanged(event.index, event.value != 0);
        return;
    case lab::ControlKind::None:
        break;
    }

    const int channel = (status & 0x0F) + 1;
    switch (status & 0xF0) {
    case 0xB0:
        emit controlChanged(channel, data1, data2);
        return;
    case 0xE0:
        emit pitchBendChanged(lab::pitchBendValue(data1, data2));
        return;
    case 0x90:
        emit noteChanged(data1, data2, channel);
        return;
    case 0x80:
        emit noteChanged(data1, 0, channel);
        return;
    default:  // program change: only logged
        return;
    }
}

bool MiniLabDevice::logging() const
{
    static const QMetaMethod logged = QMetaMethod::fromSignal(&MiniLabDevice::midiLogged);
    return isSignalConnected(logged);
}

void MiniLabDevice::logIncoming(const QByteArray& bytes, const lab::ControlEvent& control)
{
    // Describing every key costs more than handling it; only worth it for
    // a log that is open.
    if (!logging())
        return;
    const std::string meaning = lab::describeMessage(model, bytes.constData(), std::size_t(bytes.size()), control);
    emit midiLogged(true, bytes, QString::fromStdString(meaning));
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
    return hasOutput() && model && !wrongMode && !holdSends && !greetingPending;
}

void MiniLabDevice::requestIdentity()
{
    const auto request = lab::identityRequest();
    sendBytes(request.data(), request.size(), QStringLiteral("Identity request"));
}

void MiniLabDevice::setDisplayText(const QString& line1, const QString& line2)
{
    shown.setDisplayText(line1, line2);
    sendDisplayText();
}

void MiniLabDevice::sendDisplayText()
{
    if (!canSend())
        return;
    const std::string text1 = transliterated(shown.line1());
    const std::string text2 = transliterated(shown.line2());
    std::uint8_t buffer[lab::messageBufferSize];
    const std::size_t size = lab::buildDisplayText(model, buffer, sizeof buffer, text1.c_str(), text2.c_str());
    if (size != 0) {
        sendBytes(buffer, size,
                  logging() ? QStringLiteral("Display: \"%1\" / \"%2\"")
                                  .arg(QString::fromStdString(text1), QString::fromStdString(text2))
                            : QString());
    }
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
        sendBytes(buffer, size,
                  logging() ? QStringLiteral("Display: value %1 \"%2\" / \"%3\"")
                                  .arg(value)
                                  .arg(QString::fromStdString(text1), QString::fromStdString(text2))
                            : QString());
    }
}

void MiniLabDevice::setPadColor(int pad, const QColor& colour)
{
    setLight(Light::Pad, pad, colour);
}

void MiniLabDevice::setButtonLight(int button, const QColor& colour)
{
    setLight(Light::Button, button, colour);
}

void MiniLabDevice::setLight(Light light, int index, const QColor& colour)
{
    if (shown.setLight(light, index, colour))
        sendLight(light, index, colour);
}

void MiniLabDevice::sendLight(Light light, int index, const QColor& colour)
{
    if (!canSend())
        return;
    const auto build = light == Light::Pad ? &lab::buildPadColour : &lab::buildButtonLight;
    std::uint8_t buffer[lab::messageBufferSize];
    const std::size_t size =
        build(model, buffer, sizeof buffer, index, colour.red() / 2, colour.green() / 2, colour.blue() / 2);
    if (size == 0)
        return;
    if (!logging()) {
        sendBytes(buffer, size, QString());
        return;
    }
    const QString name = light == Light::Pad ? QStringLiteral("Pad %1").arg(index + 1)
                                             : QString::fromStdString(lab::buttonName(index));
    sendBytes(buffer, size, QStringLiteral("%1 light %2").arg(name, colour.name()));
}

void MiniLabDevice::takeDisplay()
{
    // A greeting still to come takes the display itself.
    if (!hasOutput() || !model || greetingPending)
        return;
    std::uint8_t buffer[lab::messageBufferSize];
    const std::size_t size = lab::buildConnect(model, buffer, sizeof buffer);
    if (size != 0)
        sendBytes(buffer, size, QStringLiteral("Display taken by Quavermint"));
    if (shown.hasDisplayText())
        sendDisplayText();
    shown.forEachLight([this](Light light, int index, const QColor& colour) { sendLight(light, index, colour); });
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
    if (!hasOutput() || wrongMode || silenceClock.elapsed() < silenceLimitMs)
        return;
    silenceClock.restart();
    if (shown.hasDisplayText())
        sendDisplayText();
}

void MiniLabDevice::sendBytes(const std::uint8_t* buffer, std::size_t size, const QString& meaning)
{
    std::size_t start = 0;
    while (hasOutput() && start < size) {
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
    if (viaHost) {
        if (sendFault && failForTest(message, size))
            return false;
        // Full only while the host's callbacks do not run: the output is
        // going, and the link with it.
        return hostOutgoing->push(message, std::uint32_t(size));
    }
    ErrorSink& sink = output->sink;
    sink.failed.store(false);
    try {
        if (!sendFault || !failForTest(message, size))
            output->midi->sendMessage(message, size);
    } catch (const RtMidiError& e) {
        reportProblem(Problem::Library, QString::fromStdString(e.getMessage()));
        return false;
    }
    return !sink.failed.exchange(false);
}

bool MiniLabDevice::failForTest(const std::uint8_t* message, std::size_t size)
{
    const std::string fault = (*sendFault)(bytesOf(message, size));
    if (fault.empty())
        return false;
    if (output) {
        output->sink.fail(fault);
    } else {
        // As the library's error callback would report it: afterwards.
        QMetaObject::invokeMethod(
            this, [this, message = QString::fromStdString(fault)] { reportProblem(Problem::Library, message); },
            Qt::QueuedConnection);
    }
    return true;
}

} // namespace qv::device
