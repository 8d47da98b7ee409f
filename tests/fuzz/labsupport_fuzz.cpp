// libFuzzer target for the device-support kit: everything in it takes bytes
// from a USB device or from the operating system. The first input byte picks
// the area; the rest is the material. Besides the sanitizers, each area
// checks the properties callers rely on and traps when one breaks.
//
// Built and run by scripts/fuzz-labsupport, not by the normal test run.

#include "device/labsupport/catalogue.h"
#include "device/labsupport/decoding.h"
#include "device/labsupport/identity.h"
#include "device/labsupport/meaning.h"
#include "device/labsupport/messages.h"
#include "device/labsupport/transliteration.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace qv::labsupport;

namespace {

// Prints which property broke and aborts; libFuzzer treats the abort as a crash and keeps the
// input that caused it.
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "labsupport fuzz: %s\n", what);
    std::abort();
}

void check(bool condition, const char* what)
{
    if (!condition)
        fail(what);
}

// Reads the input front to back; past the end it yields zeros.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    // A read advances `at` only while bytes remain, so a short input keeps yielding zeros and each
    // area can read its fixed fields from input of any length.
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    int u16()
    {
        // Little-endian: the first byte is the low half, so bytes 34 12 give 0x1234.
        const int low = byte();
        return low | byte() << 8;
    }
    std::int64_t i64()
    {
        // Big-endian, unlike u16: bytes 01 00 00 00 00 00 00 00 give 1 << 56, and eight FF bytes
        // give -1 after the cast.
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v = v << 8 | byte();
        return static_cast<std::int64_t>(v);
    }
    int anyInt()
    {
        // Also big-endian; with the top bit set the value becomes a negative int, so the builders
        // also see the most negative numbers.
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | byte();
        return static_cast<int>(v);
    }
    // The next bytes up to a zero byte (or the end), as a zero-terminated text.
    std::string text()
    {
        std::string s;
        while (at < size && data[at] != 0)
            s += static_cast<char>(data[at++]);
        // Skips the terminating zero so the next text() starts after it; at the end there is
        // nothing to skip.
        if (at < size)
            ++at;
        return s;
    }
    std::vector<std::uint8_t> rest()
    {
        // Hands over everything left and moves `at` to the end, so done() is true afterwards.
        std::vector<std::uint8_t> r(data + at, data + size);
        at = size;
        return r;
    }
    bool done() const { return at >= size; }
};

const DeviceModel* pickModel(std::uint8_t b)
{
    // One value in 18 is no model at all.
    return b % (modelCount + 1) == modelCount ? nullptr : &catalogue()[b % (modelCount + 1)];
}

// ------------------------------------------------------------------ decoding

void fuzzDecodeControl(Input& in)
{
    // One decoder state lasts across all messages of this input, so encoder accumulation and
    // timing are exercised over whole sequences.
    DecoderState state{pickModel(in.byte())};
    // The low bit of the next byte chooses a clock starting at zero or at any 64-bit value,
    // negative ones included.
    std::int64_t now = in.byte() & 1 ? in.i64() : 0;
    while (!in.done()) {
        const std::uint8_t status = in.byte();
        const std::uint8_t data1 = in.byte();
        const std::uint8_t data2 = in.byte();
        const std::uint8_t step = in.byte();
        // Mostly small steps to reach the bursts; sometimes any clock value.
        // A step past the largest value wraps round: a clock that jumps back.
        if (step == 0xFF)
            now = in.i64();
        else
            now = static_cast<std::int64_t>(static_cast<std::uint64_t>(now) + step);

        const ControlEvent event = decodeControl(state, status, data1, data2, now);
        // The kind is compared as an integer so that a value outside the eight kinds this test
        // accepts is caught.
        check(static_cast<int>(event.kind) >= 0 && static_cast<int>(event.kind) <= 7, "event kind");
        if (state.model == nullptr)
            check(event.kind == ControlKind::None, "event without a model");
        if (event.kind == ControlKind::Encoder)
            check(event.delta != 0, "encoder turn of 0 steps");
        if (event.kind == ControlKind::Pad)
            check(event.index >= 0 && event.index < 16, "pad index");
        if (event.kind == ControlKind::Button || event.kind == ControlKind::EncoderClick)
            check(event.value == 0 || event.value == 1, "button value");
        // Whatever the turns, the remainder left in the state stays in [0, encoderUnitsPerStep)
        // between calls.
        check(state.accumulator >= 0 && state.accumulator < encoderUnitsPerStep,
              "encoder accumulator out of range");
        (void)noteName(data1);

        // Also cut short: the log describes whatever arrives.
        const std::uint8_t message[] = {status, data1, data2};
        // Cuts the three bytes to 1, 2 or 3: step 5 keeps 3 bytes, step 6 keeps 1.
        const std::size_t length = 1 + step % 3;
        check(!describeMessage(state.model, message, length, event).empty(), "message without a meaning");
    }
}

void fuzzSysEx(Input& in)
{
    const DeviceModel* model = pickModel(in.byte());
    const std::vector<std::uint8_t> bytes = in.rest();
    // An empty input is passed as a null pointer with length 0, so each parser below also meets
    // null data.
    const std::uint8_t* p = bytes.empty() ? nullptr : bytes.data();

    const DeviceIdentity identity = parseIdentityReply(p, bytes.size());
    if (identity.valid) {
        // A valid reply has exactly 15 bytes with a one-byte maker id or 17 bytes with a
        // three-byte one.
        check(bytes.size() == 15 || bytes.size() == 17, "identity reply length");
        check(identity.makerIdLength == (bytes.size() == 17 ? 3 : 1), "maker id length");
        check(identity.family >= 0 && identity.family < 128 * 128, "family code");
        check(identity.model >= 0 && identity.model < 128 * 128, "model code");
    } else {
        // A rejected reply must leave its fields at zero, so a caller reading one sees no partial
        // values.
        check(identity.deviceId == 0 && identity.makerIdLength == 0 && identity.family == 0
                  && identity.model == 0 && identity.version[0] == 0 && identity.version[3] == 0,
              "invalid identity with data");
    }
    check(versionText(identity).size() <= 15, "version text length");
    // Hex text is two digits per byte with one separator between bytes: n bytes give 3n-1
    // characters, e.g. a three-byte maker id gives 8.
    check(hexBytes(identity.makerId.data(), std::size_t(identity.makerIdLength)).size()
              == (identity.makerIdLength ? std::size_t(identity.makerIdLength) * 3 - 1 : 0),
          "maker id text length");

    const std::string hex = hexBytes(p, bytes.size());
    check(hex.size() == (bytes.empty() ? 0 : bytes.size() * 3 - 1), "hex text length");

    const DeviceStatus status = decodeDeviceStatus(p, bytes.size());
    // Only a 12-byte message may read as a device status, and its value must be 7-bit.
    if (status.kind != DeviceStatusKind::None)
        check(bytes.size() == 12 && status.value >= 0 && status.value < 0x80, "device status");

    const int button = decodeTransport(model, p, bytes.size());
    // 0 means no transport command; anything else must lie between buttonPlay and buttonForward.
    check(button == 0 || (button >= buttonPlay && button <= buttonForward), "transport button");
    if (button != 0)
        check(bytes.size() == 6 && profileOf(model)->transport, "transport from that model");
    (void)buttonName(button);

    const std::string meaning = describeMessage(model, p, bytes.size());
    check(!meaning.empty(), "message without a meaning");
    // rfind from position 0 tests only whether the text starts with the prefix.
    if (identity.valid)
        check(meaning.rfind("Identity: ", 0) == 0, "identity reply not described as one");
    else if (button != 0 && status.kind == DeviceStatusKind::None)
        check(meaning == buttonName(button) + " (MMC)", "transport command not described as one");
}

// ---------------------------------------------------------------- port names

void fuzzPortNames(Input& in)
{
    std::vector<std::string> names;
    // At most 16 names; each text() also takes its zero byte, so two zeros in a row give an empty
    // name.
    while (!in.done() && names.size() < 16)
        names.push_back(in.text());

    for (const std::string& name : names) {
        const char* c = name.c_str();
        const std::vector<std::string> candidates = candidateNames(c);
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            check(!candidates[i].empty(), "empty candidate");
            for (std::size_t j = 0; j < i; ++j)
                check(candidates[i] != candidates[j], "duplicate candidate");
        }
        const ModelInName found = findModelInName(c);
        check(found.end >= 0 && found.end <= normalisedNameLimit, "stem end position");
        const RecognisedPort port = recognisePort(c);
        check(port.role >= 0 && port.role <= 7, "port role");
        if (port.model == nullptr)
            check(port.role == 0, "role without a model");
        (void)isAuxiliaryPort(c);
        // The catalogue ends with an entry whose name is null.
        for (const DeviceModel* m = catalogue(); m->name != nullptr; ++m) {
            const int role = portRole(m, c);
            check(role >= 0 && role <= 7, "role of a model");
        }
    }

    // Outputs are the inputs in reverse, so a matching pair sits at different indexes: with 3
    // names, input 0 faces output 2.
    const std::vector<std::string> outputs(names.rbegin(), names.rend());
    const PortMatch match = findDevicePorts(names, outputs);
    if (match.model == nullptr) {
        check(match.inputIndex == -1 && match.outputIndex == -1, "indexes without a model");
        return;
    }
    check(match.inputIndex >= 0 && std::size_t(match.inputIndex) < names.size(), "input index");
    check(match.inputName == names[std::size_t(match.inputIndex)], "input name");
    // The matched name, recognised again on its own, must give the same model.
    check(recognisePort(match.inputName.c_str()).model == match.model, "input model");
    if (match.outputIndex >= 0) {
        check(std::size_t(match.outputIndex) < outputs.size(), "output index");
        check(match.outputName == outputs[std::size_t(match.outputIndex)], "output name");
        check(recognisePort(match.outputName.c_str()).model == match.model, "output model");
    } else {
        // A match with an input and no output is allowed, shown by -1 and an empty name.
        check(match.outputIndex == -1 && match.outputName.empty(), "missing output");
    }
}

// ----------------------------------------------------------- transliteration

void fuzzTransliteration(Input& in)
{
    const std::string text = in.text();
    // Starts at -1 so a transliterate that never writes the counter fails the range check below.
    int unrendered = -1;
    const std::string out = transliterate(text.c_str(), &unrendered);
    for (char c : out)
        check(c >= 0x20 && c <= 0x7E, "unprintable output");
    check(unrendered >= 0 && std::size_t(unrendered) <= text.size(), "unrendered count");
    // No replacement is more than twice as long as the bytes it replaces.
    check(out.size() <= 2 * text.size(), "output length");
    // A text is displayable exactly when nothing was left unrendered.
    check(isDisplayable(text.c_str()) == (unrendered == 0), "isDisplayable disagrees");
    // The overload without a counter must give the same text as the one that counts.
    check(transliterate(text.c_str()) == out, "result depends on the counter");
}

// ------------------------------------------------------------------ builders

constexpr std::size_t guardSize = 64;
// Fills the bytes after the capacity; any of them changed means a write past the end.
constexpr std::uint8_t guardByte = 0xA5;

// Builds into a buffer of exactly capacity + guard bytes, checks the guard,
// the result's shape, and that the result does not depend on the capacity
// except for "does not fit".
template <typename Build>
void checkBuilder(Build&& build, std::size_t capacity, bool mustFit512)
{
    // Sized capacity plus guard, so a small overrun lands in the guard where the loop below finds
    // it.
    std::vector<std::uint8_t> small(capacity + guardSize, guardByte);
    // A return of 0 stands for "does not fit"; otherwise it is the number of bytes written.
    const std::size_t length = build(small.data(), capacity);
    check(length <= capacity, "length beyond capacity");
    for (std::size_t i = capacity; i < small.size(); ++i)
        check(small[i] == guardByte, "builder wrote past its buffer");

    std::vector<std::uint8_t> large(messageBufferSize + guardSize, guardByte);
    // The same build at messageBufferSize, the 512 bytes the messages are held to.
    const std::size_t full = build(large.data(), messageBufferSize);
    for (std::size_t i = messageBufferSize; i < large.size(); ++i)
        check(large[i] == guardByte, "builder wrote past its 512-byte buffer");
    if (mustFit512)
        check(full > 0, "message does not fit 512 bytes");

    // A build that fits the small buffer must equal the large one byte for byte; one that does not
    // may only be longer than the capacity, e.g. capacity 10 with full 14 passes, with full 8
    // fails.
    if (length > 0)
        check(length == full && std::memcmp(small.data(), large.data(), length) == 0,
              "result depends on the capacity");
    else if (full > 0)
        check(full > capacity, "fitting message built as nothing");

    // One or more System Exclusive messages with 7-bit data in between.
    bool inside = false;
    // F0 opens a message and F7 closes it; no nesting, only 7-bit bytes inside, nothing outside.
    for (std::size_t i = 0; i < full; ++i) {
        const std::uint8_t b = large[i];
        if (b == 0xF0) {
            check(!inside, "F0 inside a message");
            inside = true;
        } else if (b == 0xF7) {
            check(inside, "F7 outside a message");
            inside = false;
        } else {
            check(inside && b < 0x80, "stray or 8-bit byte in a message");
        }
    }
    // An empty result passes, as no message was left open.
    check(!inside, "message without F7");
}

void fuzzBuilders(Input& in)
{
    const DeviceModel* model = pickModel(in.byte());
    // Profile numbers start at 1, so 1 + b % profileCount gives 1 to profileCount.
    const DeviceProfile* profile = profileByNumber(1 + in.byte() % profileCount);
    // Capacities from 0 to 599 fall both below and above messageBufferSize.
    const std::size_t capacity = std::size_t(in.u16() % 600);
    const bool extreme = in.byte() & 1;
    // Either small values from -64 to 191 or any 32-bit int, extremes included.
    const auto number = [&in, extreme]() { return extreme ? in.anyInt() : int(in.byte()) - 64; };
    const int style = number();
    const int value = number();
    const int index = number();
    const int red = number();
    const int green = number();
    const int blue = number();
    const std::string line1 = in.text();
    const std::string line2 = in.text();
    // A byte of FF makes the first line null, so the builders also meet a missing line.
    const char* l1 = in.byte() == 0xFF ? nullptr : line1.c_str();
    const char* l2 = line2.c_str();

    // Every builder of the chosen profile, called directly.
    if (profile->connect)
        checkBuilder(profile->connect, capacity, true);
    if (profile->release)
        checkBuilder(profile->release, capacity, true);
    if (profile->displayText)
        checkBuilder([&](std::uint8_t* b, std::size_t n) { return profile->displayText(b, n, l1, l2); },
                     capacity, true);
    if (profile->valuePopup)
        checkBuilder([&](std::uint8_t* b, std::size_t n) {
            return profile->valuePopup(b, n, style, value, l1, l2);
        }, capacity, true);
    if (profile->padColour)
        checkBuilder([&](std::uint8_t* b, std::size_t n) {
            return profile->padColour(b, n, index, red, green, blue);
        }, capacity, index >= 0 && index < 16);
    if (profile->buttonLight)
        checkBuilder([&](std::uint8_t* b, std::size_t n) {
            return profile->buttonLight(b, n, index, red, green, blue);
        }, capacity, false);
    if (profile->isForeignControl)
        (void)profile->isForeignControl(std::uint8_t(style), std::uint8_t(value), std::uint8_t(index));

    // The builder calls by model, as the controller link makes them.
    const DeviceProfile* own = profileOf(model);
    checkBuilder([&](std::uint8_t* b, std::size_t n) { return buildConnect(model, b, n); },
                 capacity, own && own->connect);
    checkBuilder([&](std::uint8_t* b, std::size_t n) { return buildRelease(model, b, n); },
                 capacity, own && own->release);
    checkBuilder([&](std::uint8_t* b, std::size_t n) { return buildDisplayText(model, b, n, l1, l2); },
                 capacity, own != nullptr);
    checkBuilder([&](std::uint8_t* b, std::size_t n) {
        return buildValuePopup(model, b, n, style, value, l1, l2);
    }, capacity, own != nullptr);
    checkBuilder([&](std::uint8_t* b, std::size_t n) {
        return buildPadColour(model, b, n, index, red, green, blue);
    }, capacity, own && index >= 0 && index < model->pads);
    checkBuilder([&](std::uint8_t* b, std::size_t n) {
        return buildButtonLight(model, b, n, index, red, green, blue);
    }, capacity, false);
    checkBuilder([&](std::uint8_t* b, std::size_t n) { return buildGiveBack(model, b, n); },
                 capacity, own != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty input has no byte to choose an area.
    if (size == 0)
        return 0;
    // The selector byte is skipped; the chosen area reads the rest.
    Input in{data + 1, size - 1};
    // The first byte modulo 5 picks the area, e.g. 7 picks port names.
    switch (data[0] % 5) {
    case 0: fuzzDecodeControl(in); break;
    case 1: fuzzSysEx(in); break;
    case 2: fuzzPortNames(in); break;
    case 3: fuzzTransliteration(in); break;
    case 4: fuzzBuilders(in); break;
    }
    return 0;
}
