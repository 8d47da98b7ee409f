#pragma once

namespace qv::app {

// Whether this process can open windows: on X11 and Wayland desktops only
// when the display server named (WAYLAND_DISPLAY, DISPLAY) answers on its
// local socket (one on another host is trusted), or when a platform was
// chosen (QT_QPA_PLATFORM). Elsewhere always.
bool canShowWindows();

// The player without a screen: the controller's display and pads are the
// whole interface. No window and no GUI platform plugin; it says what
// happens (keyboard, sound output, sound chosen) in lines on standard error
// and stops cleanly on SIGINT or SIGTERM: the controller gets its display
// back and the settings are saved. Returns the exit code.
int runHeadless(int& argc, char** argv);

} // namespace qv::app
