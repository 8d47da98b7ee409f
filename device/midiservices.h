#pragma once

#include "device/errorsink.h"
#include "device/labsupport/catalogue.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::device {

class JackWatch;

// The MIDI services the MIDI library was built with (ALSA, JACK, ...): which
// of them answer, their port lists, and the controller among those ports.
//
// The library's default choice throws on Linux when the ALSA sequencer is
// missing (containers, headless machines) instead of trying JACK. So each
// service gets listing objects of its own, created once and kept; a service
// that cannot be opened yet (no ALSA sequencer, no JACK server) is tried
// again at every listing, so that a JACK server started later is found
// without creating and closing JACK clients every scan meanwhile.
//
// Everything runs on the thread that owns the object, the link's. The error
// callbacks of the listing objects follow ErrorSink: they post problem() to
// that thread and do nothing else.
class MidiServices : public QObject
{
    Q_OBJECT

public:
    explicit MidiServices(QObject* parent = nullptr);
    ~MidiServices() override;

    // Display names of the services the MIDI library was built with, in its
    // order; empty when there is none.
    static QStringList compiledMidiApis();

    struct Listing
    {
        int api = 0;                       // RtMidi::Api of the service listed
        std::vector<std::string> inputs;   // the ports that send: inputs to open
        std::vector<std::string> outputs;  // the ports that receive
        labsupport::PortMatch found;       // the controller among them
    };
    static constexpr int anyService = 0;  // the library's "no service", never a connection's
    // The ports of service api (a connection's), or, with anyService, of the
    // first service that lists ports, else of the first that answers.
    // Nothing when that service has no listing objects, or when no service
    // answers: the latter is reported as Problem::NoMidiSystem (the detail:
    // the first service's own reason, else "No MIDI system available").
    std::optional<Listing> listPorts(int api = anyService);
    // After a listing of anyService that no service answered: the ALSA
    // sequencer and JACK, as far as they were tried, in that order. Empty
    // once one answers, and for services that are neither.
    QList<MidiService> silentServices() const { return silent; }

    // The port lists can change between a listing and an open (a port comes
    // or goes, or the link's freshly registered ports move others): the
    // index of the listing is trusted only while the library object about
    // to open still lists the name there. -1 when the name is gone.
    static int currentIndexOf(RtMidi& midi, int index, const std::string& name);

    // Null until JACK was listed with a server running.
    const JackWatch* jackWatch() const { return watch.get(); }
    bool jackServerDied() const;
    // Lets go of everything of a JACK server that died. The link's own
    // objects of that server must be retired first.
    void dropJack();

    // Only these services (display names) are considered, so that a test on
    // a desktop with a working ALSA sequencer still finds its JACK ports.
    void setMidiApisForTest(const QStringList& displayNames);

Q_SIGNALS:
    void problem(qv::device::Problem kind, const QString& detail);

private:
    // What lists one service's ports: the watch for JACK (in and out stay
    // null), else a pair of the library's objects.
    struct ScanSet
    {
        int api;  // RtMidi::Api
        std::unique_ptr<RtMidiIn> in;
        std::unique_ptr<RtMidiOut> out;
    };

    std::vector<int> usableApis() const;
    ScanSet* findScanSet(int api);
    ScanSet* createScanSet(int api, QString& firstError);
    Listing list(const ScanSet& set) const;

    // Declared first, so that it goes after the listing objects that report
    // into it.
    ErrorSink sink;
    std::unique_ptr<JackWatch> watch;
    std::list<ScanSet> scanSets;  // in the library's order of services; pointers stay valid
    QStringList apiNamesForTest;
    QList<MidiService> silent;
};

} // namespace qv::device
