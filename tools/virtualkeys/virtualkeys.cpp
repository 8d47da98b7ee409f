// A controller keyboard played from the command line: opens JACK MIDI ports
// named like a MiniLab 3's ("Minilab3 MIDI"), so Quavermint finds it, and
// plays what it reads from standard input, one command a line:
//
//   90 3c 64      send these bytes as one message (hexadecimal)
//   sleep 250     wait 250 ms
//   unplug        remove both ports, as when the cable is pulled
//   plug          bring them back
//   quit          leave (so does the end of the input)
//
// Empty lines and lines starting with '#' are skipped. With --print, every
// message the program sends back (display text, pad lights) is printed as
// "< f0 00 20 6b ... f7". JACK_DEFAULT_SERVER picks the server.
//
//   printf '90 3c 64\nsleep 500\n80 3c 00\n' | quavermint-virtualkeys --print
#include <rtmidi/RtMidi.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Options
{
    std::string client = "virtualkeys";
    std::string port = "Minilab3 MIDI";
    bool print = false;
};

class Unit
{
public:
    explicit Unit(const Options& options) : options(options) {}

    bool plug()
    {
        if (source)
            return true;
        try {
            auto in = std::make_unique<RtMidiIn>(RtMidi::UNIX_JACK, options.client);
            in->ignoreTypes(false, false, false);
            in->setCallback(&Unit::onMessage, this);
            in->openVirtualPort(options.port);
            auto out = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, options.client);
            out->openVirtualPort(options.port);
            sink = std::move(in);
            source = std::move(out);
        } catch (const RtMidiError& e) {
            std::cerr << "virtualkeys: cannot open the JACK ports: " << e.getMessage() << '\n';
            return false;
        }
        return true;
    }

    void unplug()
    {
        if (sink)
            sink->cancelCallback();
        sink.reset();
        // The MIDI library's JACK output frees the buffer its process
        // callback reads before it closes its client: the port goes first,
        // the object once a callback under way has ended.
        if (source) {
            source->closePort();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        source.reset();
    }

    bool isPlugged() const { return source != nullptr; }

    void send(const std::vector<unsigned char>& message)
    {
        try {
            source->sendMessage(&message);
        } catch (const RtMidiError& e) {
            std::cerr << "virtualkeys: cannot send: " << e.getMessage() << '\n';
        }
    }

private:
    // Runs on the MIDI library's JACK thread.
    static void onMessage(double, std::vector<unsigned char>* message, void* userData)
    {
        const auto* self = static_cast<Unit*>(userData);
        if (!self->options.print)
            return;
        std::string line = "<";
        char byte[4];
        for (unsigned char b : *message) {
            std::snprintf(byte, sizeof byte, " %02x", b);
            line += byte;
        }
        line += '\n';
        static std::mutex outputLock;
        std::lock_guard<std::mutex> guard(outputLock);
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
    }

    const Options& options;
    std::unique_ptr<RtMidiIn> sink;
    std::unique_ptr<RtMidiOut> source;
};

// "90 3c 64" or "903c64"; false when anything but hex digits and blanks is
// found or a digit is left over.
bool parseBytes(const std::string& text, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    int high = -1;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
        const int digit = std::isdigit(static_cast<unsigned char>(c))
            ? c - '0'
            : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<unsigned char>(high * 16 + digit));
            high = -1;
        }
    }
    return high < 0 && !bytes.empty();
}

int usage(int code)
{
    std::fprintf(code ? stderr : stdout,
                 "usage: quavermint-virtualkeys [--print] [--client NAME] [--port NAME]\n"
                 "Commands on standard input: hex bytes (90 3c 64), sleep MS, unplug, plug, quit.\n");
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--print")
            options.print = true;
        else if (arg == "--client" && i + 1 < argc)
            options.client = argv[++i];
        else if (arg == "--port" && i + 1 < argc)
            options.port = argv[++i];
        else if (arg == "--help" || arg == "-h")
            return usage(0);
        else
            return usage(2);
    }

    Unit unit(options);
    if (!unit.plug())
        return 1;

    std::string line;
    int lineNumber = 0;
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command[0] == '#')
            continue;
        if (command == "quit") {
            break;
        } else if (command == "sleep") {
            long ms = -1;
            if (!(words >> ms) || ms < 0) {
                std::cerr << "virtualkeys: line " << lineNumber << ": sleep needs milliseconds\n";
                continue;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        } else if (command == "unplug") {
            unit.unplug();
        } else if (command == "plug") {
            if (!unit.plug())
                return 1;
        } else {
            std::vector<unsigned char> bytes;
            if (!parseBytes(line, bytes)) {
                std::cerr << "virtualkeys: line " << lineNumber << ": not a command or hex bytes: " << line << '\n';
                continue;
            }
            if (unit.isPlugged())
                unit.send(bytes);
            else
                std::cerr << "virtualkeys: line " << lineNumber << ": unplugged, not sent\n";
        }
    }
    unit.unplug();
    return 0;
}
