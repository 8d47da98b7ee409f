#pragma once

// The controllers the program knows: one DeviceModel row per model, one
// DeviceProfile per protocol family, and the search that picks a
// controller's ports out of the operating system's port lists.
//
// Everything here is constant tables and pure functions over 8-bit,
// zero-terminated text (port names exactly as the MIDI library delivers
// them). Safe to call from any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::labsupport {

enum class ControlKind : std::uint8_t {
    None = 0,
    Control = 1,       // mapped, but raises no event of its own
    Pad = 2,
    Knob = 3,
    Fader = 4,
    Encoder = 5,       // main encoder turn
    EncoderClick = 6,  // main encoder push
    Button = 7,
};

// One row of a control map, seven bytes as in the tables of controlmaps.h.
struct ControlMapping {
    std::uint8_t status;   // 0x90 note or 0xB0 control change
    std::uint8_t channel;  // 0-15, or anyChannel
    std::uint8_t first;    // first note or controller number
    std::uint8_t count;
    ControlKind kind;
    std::uint8_t base;     // index of the first number
    std::uint8_t flags;    // ControlMapping::Packed, ControlMapping::Relative

    static constexpr std::uint8_t anyChannel = 0xFF;
    static constexpr std::uint8_t Packed = 1;    // one controller carries several buttons
    static constexpr std::uint8_t Relative = 2;  // knob sends offsets from 64
};
static_assert(sizeof(ControlMapping) == 7, "a control-map row is seven bytes");

// Bits of a port's role for its model. 0: a port of a known model that the
// program does not use.
struct PortRole {
    static constexpr int Recognised = 1;
    static constexpr int Input = 2;
    static constexpr int Output = 4;
};

// Message builders write one or more complete System Exclusive messages into
// the caller's buffer and return the number of bytes written; 0 means there is
// nothing to send (including: the message did not fit). Lines are 8-bit,
// zero-terminated text, nullptr counting as empty.
using MessageBuilder = std::size_t (*)(std::uint8_t* buffer, std::size_t capacity);
using DisplayTextBuilder = std::size_t (*)(std::uint8_t* buffer, std::size_t capacity,
                                           const char* line1, const char* line2);
// style 2 is the fader look, anything else the knob look.
using ValuePopupBuilder = std::size_t (*)(std::uint8_t* buffer, std::size_t capacity, int style,
                                          int value, const char* line1, const char* line2);
// Colour components 0-127 (out-of-range values are clamped).
using LightBuilder = std::size_t (*)(std::uint8_t* buffer, std::size_t capacity, int index,
                                     int red, int green, int blue);
using ControlTest = bool (*)(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);

struct DeviceProfile {
    const ControlMapping* controlMap;
    int controlCount;
    int encoderMode;  // EncoderAccelerated or EncoderDirect
    const char* portPatterns[4];  // "|"-separated suffixes; nullptr = absent
    int portRoles[4];
    MessageBuilder connect;           // each builder may be nullptr
    MessageBuilder release;
    DisplayTextBuilder displayText;
    ValuePopupBuilder valuePopup;
    LightBuilder padColour;
    bool transport;                   // MIDI Machine Control becomes button events
    const char* modeInstruction;      // nullptr = none
    ControlTest isForeignControl;     // message from the unit's own program
    LightBuilder buttonLight;

    static constexpr int EncoderAccelerated = 1;
    static constexpr int EncoderDirect = 2;
};

struct DeviceModel {
    const char* name;  // display name; nullptr ends the catalogue
    int profile;       // 1-6
    std::uint16_t usbVendorId;
    std::uint16_t usbProductId;
    int secondProductId;  // 0 = none
    const char* portStem;
    int pads;
    int knobs;
    int faders;
    int displayLines;
    int displayColumns;
    bool colourPads;
    bool valuePopup;
};

// The catalogue rows in their fixed order, ended by a row whose name is nullptr.
const DeviceModel* catalogue();
constexpr int modelCount = 17;
constexpr int profileCount = 6;

// nullptr for numbers other than 1-6.
const DeviceProfile* profileByNumber(int number);
// nullptr for a null model.
const DeviceProfile* profileOf(const DeviceModel* model);

// Normalised names are at most this long (longer text is cut).
constexpr int normalisedNameLimit = 127;

struct ModelInName {
    const DeviceModel* model;  // nullptr: no stem found
    int end;                   // position in the normalised name just after the stem
};

// The model whose port stem occurs in the name (spaces dropped, A-Z folded);
// the longest stem wins, the earlier row on a tie.
ModelInName findModelInName(const char* name);

// The PortRole bits of the name for that model; 0 when the name belongs to
// another model or its suffix matches none of the profile's patterns.
int portRole(const DeviceModel* model, const char* name);

// The forms under which a port name is tried, best first, without duplicates.
std::vector<std::string> candidateNames(const char* name);

struct RecognisedPort {
    const DeviceModel* model;  // nullptr: not a known controller
    int role;
};
RecognisedPort recognisePort(const char* name);

// True for ports that the fallback passes never choose (thru, DAW-control
// and similar secondary ports).
bool isAuxiliaryPort(const char* name);

struct PortMatch {
    const DeviceModel* model = nullptr;
    int inputIndex = -1;
    int outputIndex = -1;
    std::string inputName;
    std::string outputName;  // empty when there is no output
};

// Chooses the controller's input and, from the same model, its output.
// Indexes refer to the positions in the two lists.
PortMatch findDevicePorts(const std::vector<std::string>& inputNames,
                          const std::vector<std::string>& outputNames);

}  // namespace qv::labsupport
