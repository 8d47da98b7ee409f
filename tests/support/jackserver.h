#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace qv::testsupport {

// A private JACK server with the dummy driver, for tests that need real MIDI
// or audio on a machine without sound hardware.
//
//     JackServer server;                     // points this process at it
//     QVERIFY2(server.start(), qPrintable(server.errorText()));
//     ...                                    // open JACK clients, MIDI ports, audio
//     server.kill();                         // the server vanishes, as in a crash
//     QVERIFY(server.start());               // and comes back under the same name
//
// The constructor takes a name from a small fixed pool ("qvtest-0" to
// "qvtest-3") and points the process at it (JACK_DEFAULT_SERVER, plus
// JACK_NO_AUDIO_RESERVATION and JACK_NO_START_SERVER so that nothing needs
// D-Bus or starts a server behind the test's back) and away from a desktop's
// PulseAudio server and ALSA devices (PULSE_SERVER, ALSA_CONFIG_PATH), which
// the audio output would try first; until start() there is
// no server of that name, which is also how a test gets "no audio server at
// all". The destructor stops the server with SIGTERM, waits for it to exit,
// and restores the environment as it found it. JACK reclaims the table entry
// of a server that died only when one of the same name starts: the pool
// keeps a hard kill from using an entry up for good.
//
// libjack names the socket of a client's handshake after the client alone,
// not after its server: two processes that open clients of the same name at
// the same moment can break each other's open, even on different servers.
// So the first JackServer of a process takes a lock file that it keeps until
// the process exits: test programs with JACK servers run one after another
// even when started by separate ctest runs, and within one run tests marked
// JACK in qv_add_test are not even started at the same time. A test run
// with a /dev/shm of its own (QV_OWN_SHM=1) shares no socket or server
// table with others and takes no lock.
//
// Not copyable; one object per server. Use it from one thread (the test's).
class JackServer
{
public:
    static constexpr unsigned sampleRate = 48000;

    // How the server runs its cycles. Synchronous (jackd -S) waits for
    // every client in every cycle: on a loaded test machine a late client
    // delays the cycle instead of missing the MIDI that another client
    // wrote in it. Asynchronous is jackd's default, what users run and what
    // the benchmarks measure.
    enum class Mode { Synchronous, Asynchronous };

    explicit JackServer(unsigned periodFrames = 256, Mode mode = Mode::Synchronous);
    ~JackServer();

    JackServer(const JackServer&) = delete;
    JackServer& operator=(const JackServer&) = delete;

    // Starts jackd and waits (up to 20 s) until it accepts clients. False,
    // with errorText(), when jackd is missing, exits or never answers.
    // Calling it while the server runs does nothing and returns true.
    bool start();

    // SIGTERM, then SIGKILL when it is still there after 10 s.
    void stop();

    // SIGKILL at once: clients see the server die. start() brings up a new
    // server under the same name.
    void kill();

    bool isRunning() const { return pid > 0; }
    const QString& name() const { return serverName; }
    unsigned periodFrames() const { return period; }
    pid_t processId() const { return pid; }
    QString errorText() const { return error; }

    // jackd's own output since the last start().
    QByteArray log() const;

private:
    bool startOnce();
    bool waitUntilAccepting(int timeoutMs);
    bool reapIfExited();
    void removeLeftovers() const;

    int slot = -1;
    Mode mode;
    QString serverName;
    QString logPath;
    QString error;
    unsigned period;
    pid_t pid = 0;

    struct SavedVariable
    {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    SavedVariable saved[5];
};

} // namespace qv::testsupport
