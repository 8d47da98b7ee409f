/*
 * Tests the JackServer helper: a private JACK server started at a chosen period, the
 * JACK_DEFAULT_SERVER variable it sets, a restart after a kill, and what its destructor undoes.
 * Each test opens a plain libjack Client against whatever server the environment names, so a
 * server that failed to start shows up as a client that cannot open. Shutdowns reach the client
 * through its shutDown flag.
 */
#include "tests/support/jackserver.h"

#include <QTest>

#include <jack/jack.h>

#include <atomic>
#include <csignal>

using qv::testsupport::JackServer;

namespace {

// A client of whatever server JACK_DEFAULT_SERVER names, as any program
// under test would open it.
class Client
{
public:
    Client()
    {
        jack_status_t status{};
        // JackNoStartServer keeps libjack from launching a server of its own, so with no server
        // running client stays null; noServerBeforeStart relies on this.
        client = jack_client_open("tst_jackserver", JackNoStartServer, &status);
        if (client) {
            // The callback runs on a libjack thread, which is why the flag is atomic; the lambda
            // captures nothing, so it converts to the plain function pointer libjack takes.
            jack_on_shutdown(client, [](void* arg) { static_cast<Client*>(arg)->shutDown = true; }, this);
            jack_activate(client);
        }
    }
    ~Client()
    {
        if (client)
            jack_client_close(client);
    }

    jack_client_t* client = nullptr;
    std::atomic<bool> shutDown{false};
};

bool processExists(pid_t pid)
{
    // Signal 0 delivers nothing; kill only reports whether the pid can still be signalled.
    return ::kill(pid, 0) == 0;
}

} // namespace

class TestJackServer : public QObject
{
    Q_OBJECT

private slots:
    void servesAtItsRateAndPeriod_data();
    void servesAtItsRateAndPeriod();
    void noServerBeforeStart();
    void killedServerComesBackUnderItsName();
    void destructorStopsServerAndRestoresEnvironment();
};

void TestJackServer::servesAtItsRateAndPeriod_data()
{
    QTest::addColumn<unsigned>("period");
    QTest::newRow("default period of 256 frames") << 256u;
    QTest::newRow("period of 64 frames") << 64u;
}

void TestJackServer::servesAtItsRateAndPeriod()
{
    QFETCH(unsigned, period);
    JackServer server(period);
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    QCOMPARE(qgetenv("JACK_DEFAULT_SERVER"), server.name().toUtf8());

    Client client;
    QVERIFY(client.client);
    QCOMPARE(jack_get_sample_rate(client.client), JackServer::sampleRate);
    QCOMPARE(jack_get_buffer_size(client.client), period);
}

void TestJackServer::noServerBeforeStart()
{
    JackServer server;
    QVERIFY(!server.isRunning());
    Client client;
    QVERIFY(!client.client);
}

void TestJackServer::killedServerComesBackUnderItsName()
{
    JackServer server;
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    const pid_t first = server.processId();
    {
        Client client;
        QVERIFY(client.client);
        server.kill();
        QVERIFY(!server.isRunning());
        QVERIFY(!processExists(first));
        // QTRY keeps the event loop running and polls the flag for up to 10 s; the client closes
        // at the end of the block, before the restart.
        QTRY_VERIFY_WITH_TIMEOUT(client.shutDown, 10000);
    }

    QVERIFY2(server.start(), qPrintable(server.errorText()));
    // A new process with the same name, which a fresh Client must still reach.
    QVERIFY(server.processId() != first);
    Client again;
    QVERIFY(again.client);
}

void TestJackServer::destructorStopsServerAndRestoresEnvironment()
{
    const QByteArray before = qgetenv("JACK_DEFAULT_SERVER");
    pid_t pid = 0;
    {
        JackServer server;
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        pid = server.processId();
        QVERIFY(processExists(pid));
    }
    QVERIFY(!processExists(pid));
    QCOMPARE(qgetenv("JACK_DEFAULT_SERVER"), before);
}

QTEST_GUILESS_MAIN(TestJackServer)
#include "tst_jackserver.moc"
