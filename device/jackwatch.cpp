#include "device/jackwatch.h"

#ifdef QV_HAVE_JACK
#include <jack/jack.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qv::device {

struct JackWatch::State
{
    std::atomic<bool> died{false};
};

#ifdef QV_HAVE_JACK

namespace {

// libjack's thread; the state is never freed once a client may call back
// into it (see abandon()). jackd2 calls the first one when both are set,
// PipeWire's libjack only the second.
void onInfoShutdown(jack_status_t, const char*, void* arg)
{
    static_cast<JackWatch::State*>(arg)->died.store(true);
}

void onShutdown(void* arg)
{
    static_cast<JackWatch::State*>(arg)->died.store(true);
}

bool endsWithShortName(const char* fullName, const std::string& shortName)
{
    const char* colon = std::strchr(fullName, ':');
    return colon && shortName == colon + 1;
}

} // namespace

std::unique_ptr<JackWatch> JackWatch::open(const char* clientName)
{
    jack_status_t status{};
    jack_client_t* client = jack_client_open(clientName, JackNoStartServer, &status);
    if (!client)
        return nullptr;
    std::unique_ptr<JackWatch> watch(new JackWatch);
    watch->client = client;
    watch->state = new State;
    jack_on_info_shutdown(client, &onInfoShutdown, watch->state);
    jack_on_shutdown(client, &onShutdown, watch->state);
    // Without activation PipeWire's libjack would never tell of the death.
    // A watch that fails to activate still lists ports, and on jackd2 still
    // hears of the death.
    jack_activate(client);
    return watch;
}

JackWatch::~JackWatch()
{
    if (!client)
        return;
    if (serverDied()) {
        abandon();
        return;
    }
    jack_client_close(client);
    delete state;
}

bool JackWatch::serverDied() const
{
    return !state || state->died.load();
}

bool JackWatch::isConnectedTo(const std::string& portName, const std::string& portShortName) const
{
    if (!client || serverDied())
        return false;
    const jack_port_t* port = jack_port_by_name(client, portName.c_str());
    if (!port)
        return false;
    const char** connections = jack_port_get_all_connections(client, port);
    bool found = false;
    for (const char** name = connections; name && *name && !found; ++name)
        found = endsWithShortName(*name, portShortName);
    jack_free(connections);
    return found;
}

std::vector<std::string> JackWatch::midiPorts(bool sources) const
{
    std::vector<std::string> names;
    if (!client || serverDied())
        return names;
    const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE,
                                        sources ? JackPortIsOutput : JackPortIsInput);
    for (const char** name = ports; name && *name; ++name)
        names.emplace_back(*name);
    jack_free(ports);
    return names;
}

bool JackWatch::connectionsSettleLater()
{
    return jacksupport::isPipeWireLibrary();
}

int JackWatch::cycleMs() const
{
    if (!client || serverDied())
        return 1;
    const jack_nframes_t rate = jack_get_sample_rate(client);
    const jack_nframes_t frames = jack_get_buffer_size(client);
    if (rate == 0)
        return 1;
    return std::max(1, int((std::uint64_t(frames) * 1000 + rate - 1) / rate));
}

void JackWatch::abandon()
{
    if (!client)
        return;
    // The state stays until the process ends, for a late notification;
    // libjack deletes the client itself when the next one opens.
    jacksupport::retireObject(std::shared_ptr<State>(state));
    client = nullptr;
    state = nullptr;
}

#else

// Without JACK there is no server to watch.
std::unique_ptr<JackWatch> JackWatch::open(const char*)
{
    return nullptr;
}
JackWatch::~JackWatch() = default;
bool JackWatch::serverDied() const
{
    return true;
}
bool JackWatch::isConnectedTo(const std::string&, const std::string&) const
{
    return false;
}
std::vector<std::string> JackWatch::midiPorts(bool) const
{
    return {};
}
bool JackWatch::connectionsSettleLater()
{
    return false;
}
int JackWatch::cycleMs() const
{
    return 1;
}
void JackWatch::abandon() {}

#endif

} // namespace qv::device
