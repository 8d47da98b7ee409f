#include "app/headless.h"
#include "app/selftest.h"
#include "app/startup.h"
#include "audio/engine.h"
#include "device/librarymessages.h"

int main(int argc, char** argv)
{
    // Before the MIDI link or the engine opens a JACK client: under
    // PipeWire's JACK library each client asks the graph for its period then.
    qv::audio::Engine::askServerForPeriod();
    // Before any MIDI or audio library is used: their error texts belong to
    // the program, not to the terminal.
    qv::device::takeLibraryMessages();
    // The self-test is decided before anything else exists: it must be able
    // to report a broken installation without creating a window.
    if (qv::app::hasArgument(argc, argv, "--selftest"))
        return qv::app::runSelfTest(argc, argv);
    // Answered like any command-line tool: no window, no settings touched.
    if (qv::app::printInformation(argc, argv))
        return 0;
    // Without a display the instrument plays all the same.
    if (qv::app::hasArgument(argc, argv, "--headless") || !qv::app::canShowWindows())
        return qv::app::runHeadless(argc, argv);
    return qv::app::runApplication(argc, argv);
}
