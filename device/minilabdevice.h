#pragma once

#include "device/controllerstate.h"
#include "device/labsupport/catalogue.h"
#include "device/labsupport/decoding.h"
#include "device/labsupport/identity.h"
#include "device/problem.h"
#include "jacksupport/midiporthost.h"

#include <QByteArray>
#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RtMidiIn;
class RtMidiOut;

namespace qv::device {

class InputQueue;
class MidiServices;

namespace detail {
template <typename Midi>
struct MidiPort;
}

// The controller link: finds the controller among the MIDI ports, opens its
// input and output, reconnects when the ports change, and turns its messages
// into signals. It is the only object of the program that talks to MIDI ports.
// Its parts: MidiServices lists the MIDI services' ports and finds the
// controller among them; ControllerState keeps what the controller is to
// show, to be sent again; labsupport decodes the messages and describes them
// for midiLogged (describeMessage).
//
// Everything public runs on the thread that owns the object (the GUI thread),
// and every signal is emitted there. The parts run there too, called by the
// link only (labsupport's functions are pure and would be safe anywhere).
// Two callbacks of the MIDI library run elsewhere:
//
// - The input callback runs on the MIDI library's input thread (with JACK the
//   server's process thread, which is real-time), or, when the link's ports
//   are on the sound output's JACK client (setMidiPortHost), in that client's
//   process callback; then the messages to the controller leave from there
//   too, out of a lock-free queue this thread fills. It hands the message to the
//   real-time tap (the sound's path, which must not wait for this thread) and
//   copies it into the connection's lock-free InputQueue; nothing else. It
//   allocates nothing, takes no lock, touches no member and emits nothing.
//   The queue wakes the owning thread once per burst of the model's controls
//   and anything else it must act on, but lets what a player plays (keys,
//   bend, pressure, modulation, sustain: already sounding through the tap)
//   wait for the next frame (setFrameInterval), so that this thread does not
//   compete with the sound's threads in the cycle a note is rendered. Order
//   is kept either way. A message still queued when its connection (or the
//   whole device) is gone is dropped with the queue instead of being handled
//   as if it came from a later connection.
// - The error callback (ErrorSink's, for the link's ports and for the
//   listing objects of MidiServices alike) may run on any thread, and also
//   synchronously inside a call into the library (open, send). It ignores
//   warnings, marks the failure on that MIDI object (an atomic flag, so a send
//   can tell that it failed) and posts the report that ends in problem() to
//   the owning thread. It must not touch anything else.
//
// Both callbacks can only run while their MIDI object exists; the objects are
// deleted (which stops the library's threads) before the context objects and
// before the device itself.
class MiniLabDevice : public QObject
{
    Q_OBJECT

public:
    explicit MiniLabDevice(QObject* parent = nullptr);
    ~MiniLabDevice() override;

    // Scans once at once, then every 1500 ms; starts the display keep-alive.
    void start();
    // Drops the link (with signals) and scans at once.
    void reconnect();
    void scan();

    void requestIdentity();
    // Display and lights. Texts and colours are remembered and sent again
    // whenever the display is taken; they are sent at once only while
    // connected in DAW mode.
    void setDisplayText(const QString& line1, const QString& line2);
    // kind 0 knob look, 1 fader look. Not remembered.
    void showValue(int kind, int value, const QString& line1, const QString& line2);
    void setPadColor(int pad, const QColor& colour);
    void setButtonLight(int button, const QColor& colour);

    // Called on the MIDI library's input thread with every message from the
    // controller, before the message is queued for this object's thread, and
    // with the connected model (fixed while the port is open). It runs on a
    // real-time thread: no allocation, no lock, no Qt, nothing that waits.
    // The message may hold several joined together (see handleIncoming).
    using RealtimeTap = void (*)(void* context, const labsupport::DeviceModel* model, const std::uint8_t* message,
                                 std::size_t size);
    // Set before start(); it applies from the next connection on.
    void setRealtimeTap(RealtimeTap tap, void* context);

    // The sound output's JACK client while it runs, else null; called again
    // whenever that changes. On JACK the link's ports are then made on that
    // client rather than on clients of the MIDI library's own: a connection
    // made otherwise moves there (or back) at once, with the signals of a
    // reconnection.
    void setMidiPortHost(jacksupport::MidiPortHost* host);
    // Connected through the sound output's JACK client.
    bool sharesAudioClient() const { return viaHost; }

    // How long played keys and the like may wait before this thread handles
    // them: a frame of the screen they are drawn on (16.7 ms by default).
    void setFrameInterval(std::chrono::microseconds interval);

    // Display names of the MIDI services the MIDI library was built with, in
    // its order; empty when there is none.
    static QStringList compiledMidiApis();

    bool isConnected() const;
    bool isWrongMode() const { return wrongMode; }
    QString modelName() const;
    // Messages of the current connection lost because its queue to this
    // thread was full (0 when not connected).
    std::uint64_t inputOverflowCount() const;
    // The connected model's catalogue row, or null.
    const labsupport::DeviceModel* connectedModel() const { return model; }
    QString inputPortName() const;
    QString outputPortName() const;
    labsupport::DeviceIdentity identity() const { return currentIdentity; }
    // While a NoMidiSystem problem stands: the services that were tried and
    // did not answer (see MidiServices::silentServices()).
    QList<MidiService> silentMidiServices() const;

    // Test seams; the program never calls them, and a send without a fault
    // set pays one null check for them.
    // Shorter keep-alive period and silence limit than the real 1000 ms and
    // 10000 ms.
    void setKeepAliveTimingForTest(int intervalMs, int silenceMs);
    // Called inside each send just before the MIDI library's; a non-empty
    // result makes that send fail as if the library had reported that error
    // through its error callback (JACK never reports send errors).
    using SendFault = std::function<std::string(const QByteArray& message)>;
    void setSendFaultForTest(SendFault fault);
    // See MidiServices::setMidiApisForTest.
    void setMidiApisForTest(const QStringList& displayNames);

Q_SIGNALS:
    void connectedChanged(bool connected);
    void identityReceived();
    void wrongModeChanged(bool wrongMode);
    void padChanged(int pad, int velocity);
    void padBankChanged(int bank);
    void knobChanged(int knob, int value, int delta);
    void faderChanged(int fader, int value);
    void encoderTurned(int steps);
    void encoderClicked(bool down);
    void buttonChanged(int csButton, bool down);
    void noteChanged(int note, int velocity, int channel);
    void pitchBendChanged(int value);
    void controlChanged(int channel, int controller, int value);
    void midiLogged(bool incoming, const QByteArray& bytes, const QString& meaning);
    // Once for each problem, until a connection works or the problem
    // changes.
    void problem(qv::device::Problem kind, const QString& detail);
    // The NoMidiSystem problem last reported is over: a MIDI service
    // answers now (a JACK server was started, for one).
    void problemSolved();

private:
    template <typename Midi>
    friend struct detail::MidiPort;

    // What the input callback needs of one connection; immutable while the
    // input is open.
    struct RealtimeRoute
    {
        InputQueue* queue;
        RealtimeTap tap;
        void* tapContext;
        const labsupport::DeviceModel* model;
    };
    using InPort = detail::MidiPort<RtMidiIn>;
    using OutPort = detail::MidiPort<RtMidiOut>;
    using Light = ControllerState::Light;
    enum PortState { PortsAlive, PortsDead };

    // Lets go of everything of a JACK server that died; false when there is
    // nothing of the kind.
    bool dropDeadJack(bool withSignals = true);
    void open(const labsupport::PortMatch& found, int api);
    // A connection's queue to this thread, for the given model's messages.
    InputQueue* newInputQueue(const labsupport::DeviceModel* queueModel);
    // False when the host cannot take the link; nothing is left open then.
    bool openThroughHost(const labsupport::PortMatch& found);
    // The rest of an open, once the ports are there.
    void becomeConnected(const labsupport::PortMatch& opened, int api, InputQueue* queue);
    // Whether the connection can send to the controller.
    bool hasOutput() const { return output || (viaHost && !match.outputName.empty()); }
    // Lets what is queued for the host's output leave (at most a few cycles).
    void flushHostOutput();
    std::unique_ptr<OutPort> openOutputPort(const labsupport::PortMatch& found, int api, int& openedIndex);
    void openLateOutput(const labsupport::PortMatch& found);
    // PortsDead: the ports' server is gone; they are retired, not closed,
    // and nothing is sent.
    void disconnectLink(bool withSignals, PortState ports = PortsAlive);
    // The MIDI library's JACK output frees the buffer its process callback
    // reads before it closes its JACK client: destroyed at once, a callback
    // already under way may read freed memory. Such an output is closed at
    // once (its port leaves the graph; no later callback reads the buffer)
    // and destroyed once a callback under way has surely ended.
    void letGoOfOutput(std::unique_ptr<OutPort>& port);
    // The closed outputs whose time has come; with wait, all of them,
    // waiting as long as that takes.
    void destroyClosedOutputs(bool wait);
    void handleIncoming(const QByteArray& bytes);
    void handleOne(const QByteArray& message);
    void handleSystemExclusive(const QByteArray& bytes);
    void handleChannelMessage(const QByteArray& bytes);
    void logIncoming(const QByteArray& bytes, const labsupport::ControlEvent& control = {});
    // Whether anything listens to midiLogged; without a listener messages
    // are not described.
    bool logging() const;
    void setWrongMode(bool on);
    // The identity request and the display take-over of a new output, at
    // once where a connection carries data once made, else once it may.
    void greet();
    void sendGreeting();
    void greetingUnanswered();
    void takeDisplay();
    void giveBack();
    void keepAlive();
    void setLight(Light light, int index, const QColor& colour);
    // Each sends only while sending is allowed (canSend); what is to be sent
    // again is remembered in shown before.
    void sendDisplayText();
    void sendLight(Light light, int index, const QColor& colour);
    bool canSend() const;
    void sendBytes(const std::uint8_t* buffer, std::size_t size, const QString& meaning);
    bool sendOne(const std::uint8_t* message, std::size_t size);
    // True when the test's fault made this send fail.
    bool failForTest(const std::uint8_t* message, std::size_t size);
    void reportProblem(Problem kind, const QString& detail);

    // RtMidi's input callback and the host's receiver; see the class comment.
    static void onMidiInput(double timeStamp, std::vector<unsigned char>* message, void* userData);
    static void onHostInput(void* context, const std::uint8_t* message, std::size_t size);
    static void deliver(const RealtimeRoute& route, const std::uint8_t* message, std::size_t size);

    // Declared before the ports, so that it goes after them: the JACK watch
    // must outlive the link's JACK objects.
    std::unique_ptr<MidiServices> services;
    std::unique_ptr<InPort> input;
    std::unique_ptr<OutPort> output;
    // Where the input callback queues the current connection's messages.
    InputQueue* inputQueue = nullptr;
    RealtimeTap realtimeTap = nullptr;
    void* realtimeTapContext = nullptr;
    std::chrono::microseconds frameInterval;
    int connectedApi = 0;  // RtMidi::Api of the open ports
    // The sound output's JACK client (see setMidiPortHost), and, while the
    // link's ports are on it, what its process callback uses.
    jacksupport::MidiPortHost* portHost = nullptr;
    bool viaHost = false;
    std::unique_ptr<RealtimeRoute> hostRoute;
    std::unique_ptr<realtime::SpscMessageRing> hostOutgoing;

    labsupport::PortMatch match;
    const labsupport::DeviceModel* model = nullptr;
    labsupport::DecoderState decoder;
    labsupport::DeviceIdentity currentIdentity;

    QTimer scanTimer;
    QTimer keepAliveTimer;
    QElapsedTimer runClock;
    QElapsedTimer silenceClock;
    qint64 silenceLimitMs = 10000;

    bool wrongMode = false;
    // Set while connectedChanged(true) is being delivered: what its receivers
    // ask for is remembered and goes out with the display take-over that
    // follows, after the identity request and the connect message.
    bool holdSends = false;
    // The greeting of a connection whose ports' connections settle later
    // (PipeWire's JACK) waits on this timer; until it went out, what is asked
    // for is only remembered. Once it went out the timer waits for the
    // identity reply, which proves that the whole greeting got through, and
    // sends the greeting again a bounded number of times if none comes.
    QTimer greetingTimer;
    bool greetingPending = false;
    int greetingsLeft = 0;
    // What the controller is to show, sent again when the display is taken.
    ControllerState shown;
    int padBank = -1;
    struct ClosedOutput
    {
        std::unique_ptr<OutPort> port;
        qint64 dueMs; // on runClock
    };
    std::vector<ClosedOutput> closedOutputs;
    std::optional<Problem> lastProblem;
    QString lastProblemDetail;

    // Null unless a test set a fault.
    std::unique_ptr<const SendFault> sendFault;
};

} // namespace qv::device
