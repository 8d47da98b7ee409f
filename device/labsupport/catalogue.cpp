/*
 * Recognises the supported controllers from operating-system MIDI port names and holds their fixed
 * tables. The models table ends with an all-null row and gives each model a profile number and a
 * port stem. The profiles table is indexed by that number minus one and supplies the control map,
 * the port suffix patterns with their roles, and the message builders. A port name is split into
 * candidate forms, each normalised (spaces dropped, A-Z folded) and searched for the longest stem,
 * and the text after the stem is matched against the profile's suffixes to give the role.
 * findDevicePorts runs this over both port lists, input first, then an output of the same model.
 */
#include "device/labsupport/catalogue.h"

#include "device/labsupport/controlmaps.h"
#include "device/labsupport/messages.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace qv::labsupport {

namespace {

// clang-format off
constexpr DeviceModel models[] = {
    // name                     profile vendor  product second  portStem                        pads knobs faders lines columns colourPads valuePopup
    {"MiniLab 3",                     1, 0x1C75, 0x020B, 0x220B, "Minilab3",                      16,  8,    4,    2,    30,     true,      true},
    {"KeyLab 25",                     2, 0x1C75, 0x0205, 0,      "KeyLab 25",                      0, 10,    9,    2,    16,     false,     false},
    {"KeyLab 49",                     2, 0x1C75, 0x0245, 0,      "KeyLab 49",                     16, 10,    9,    2,    16,     false,     false},
    {"KeyLab 61",                     2, 0x1C75, 0x0285, 0,      "KeyLab 61",                     16, 10,    9,    2,    16,     false,     false},
    {"KeyLab 88",                     2, 0x1C75, 0x02CD, 0,      "KeyLab 88",                     16, 10,    9,    2,    16,     false,     false},
    {"KeyLab Essential 49",           3, 0x1C75, 0x024A, 0x224A, "Arturia KeyLab Essential 49",    8,  9,    9,    2,    16,     true,      false},
    {"KeyLab Essential 61",           3, 0x1C75, 0x028A, 0x228A, "Arturia KeyLab Essential 61",    8,  9,    9,    2,    16,     true,      false},
    {"KeyLab Essential 88",           3, 0x1C75, 0x02CA, 0x22CA, "Arturia KeyLab Essential 88",    8,  9,    9,    2,    16,     true,      false},
    {"KeyLab mkII 49",                4, 0x1C75, 0x024B, 0,      "KeyLab mkII 49",                16,  9,    9,    2,    16,     true,      false},
    {"KeyLab mkII 61",                4, 0x1C75, 0x028B, 0,      "KeyLab mkII 61",                16,  9,    9,    2,    16,     true,      false},
    {"KeyLab mkII 88",                4, 0x1C75, 0x02CB, 0,      "KeyLab mkII 88",                16,  9,    9,    2,    16,     true,      false},
    {"KeyLab Essential 49 mk3",       5, 0x1C75, 0x024C, 0,      "KL Essential 49 mk3",           16,  9,    9,    2,    18,     true,      true},
    {"KeyLab Essential 61 mk3",       5, 0x1C75, 0x028C, 0,      "KL Essential 61 mk3",           16,  9,    9,    2,    18,     true,      true},
    {"KeyLab Essential 88 mk3",       5, 0x1C75, 0x02CC, 0,      "KL Essential 88 mk3",           16,  9,    9,    2,    18,     true,      true},
    {"KeyLab 49 mk3",                 6, 0x1C75, 0x024E, 0,      "KeyLab 49 mk3",                 12,  9,    9,    2,    18,     true,      true},
    {"KeyLab 61 mk3",                 6, 0x1C75, 0x028E, 0,      "KeyLab 61 mk3",                 12,  9,    9,    2,    18,     true,      true},
    {"KeyLab 88 mk3",                 6, 0x1C75, 0x02CE, 0,      "KeyLab 88 mk3",                 12,  9,    9,    2,    18,     true,      true},
    {nullptr,                         0, 0,      0,      0,      nullptr,                          0,  0,    0,    0,     0,     false,     false},
};
// clang-format on
static_assert(std::size(models) == modelCount + 1, "the catalogue ends with an empty row");

// Takes the array by reference so N is deduced at compile time; each profile's controlCount
// therefore always equals the length of its map, and a row added in controlmaps.h needs no change
// here.
template <std::size_t N>
constexpr int rowCount(const ControlMapping (&)[N])
{
    return static_cast<int>(N);
}

// Row i is profile number i + 1, the number in each model's profile column. portPatterns[i] pairs
// with portRoles[i]: 7 is Recognised, Input and Output together, 6 is Input and Output without
// Recognised, 1 is recognised only and 0 a port left alone. A name with nothing after the stem
// takes portRoles[0].
constexpr DeviceProfile profiles[] = {
    {profile1ControlMap, rowCount(profile1ControlMap), DeviceProfile::EncoderAccelerated,
     {"midi|midi1", "dinthru|midi2", "mcu/hui|midi3", "alv|midi4"},
     {7, 0, 0, 0},
     profile1::connect, profile1::release, profile1::displayText, profile1::valuePopup,
     profile1::padColour,
     false,
     "Press Shift + Pad 3 until the display says DAW (the device cycles Arturia, DAW and User; "
     "the computer cannot switch it).",
     profile1::isForeignControl, profile1::buttonLight},
    {profile2ControlMap, rowCount(profile2ControlMap), DeviceProfile::EncoderDirect,
     {"midi|midi1", nullptr, nullptr, nullptr},
     {7, 0, 0, 0},
     profile2::connect, nullptr, profile2::displayText, nullptr, profile2::padColour,
     true,
     nullptr,
     nullptr, nullptr},
    {profile3ControlMap, rowCount(profile3ControlMap), DeviceProfile::EncoderDirect,
     {"midi|midi1|mid|midiin|midiout", "daw|midi2|dawin|dawout", nullptr, nullptr},
     {7, 0, 0, 0},
     nullptr, nullptr, profile2::displayText, nullptr, profile3::padColour,
     false,
     "Keep the default Analog Lab map of the unit.",
     nullptr, nullptr},
    {profile4ControlMap, rowCount(profile4ControlMap), DeviceProfile::EncoderDirect,
     {"midi|midi1", "daw|midi2", nullptr, nullptr},
     {7, 0, 0, 0},
     nullptr, nullptr, profile2::displayText, nullptr, profile3::padColour,
     false,
     "Keep the unit in Analog Lab mode; press the Analog Lab button if it was left.",
     nullptr, nullptr},
    {profile5ControlMap, rowCount(profile5ControlMap), DeviceProfile::EncoderDirect,
     {"midi", "dinthru", "mcu/hui", "alv"},
     {7, 0, 0, 0},
     profile5::connect, profile5::release, profile5::displayText, profile5::valuePopup,
     profile5::padColour,
     false,
     nullptr,
     nullptr, nullptr},
    // The MIDI port of these units only plays; the DAW port carries the
    // controls and takes the display messages.
    {profile6ControlMap, rowCount(profile6ControlMap), DeviceProfile::EncoderDirect,
     {"midi", "daw", nullptr, nullptr},
     {1, 6, 0, 0},
     profile6::connect, profile6::release, profile6::displayText, profile6::valuePopup,
     profile6::padColour,
     false,
     "If the display does not change, choose the DAW program with the Prog button.",
     nullptr, nullptr},
};
static_assert(std::size(profiles) == profileCount, "one profile per profile number");

// Port names are compared without spaces and with A-Z folded, in a fixed
// buffer: the port search runs on every scan and needs no allocation.
struct NormalisedName {
    // One byte more than the limit so the terminator that normalise writes fits even when the name
    // was cut.
    char text[normalisedNameLimit + 1];
    int length;

    std::string_view view() const { return {text, static_cast<std::size_t>(length)}; }
};

// Keeps at most normalisedNameLimit characters after dropping spaces, so a stem lying further into
// a very long name is not found. Only ASCII A-Z are folded; other bytes, tabs included, stay. A
// null name gives length 0 through the zero initialisation. Example: "KL Essential 49 mk3" becomes
// "klessential49mk3", length 16.
NormalisedName normalise(const char* name)
{
    NormalisedName n{};
    if (name != nullptr) {
        for (const char* p = name; *p != '\0' && n.length < normalisedNameLimit; ++p) {
            char c = *p;
            if (c == ' ')
                continue;
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            n.text[n.length++] = c;
        }
    }
    n.text[n.length] = '\0';
    return n;
}

// The C library's isspace and tolower depend on the locale and are undefined
// for bytes of 0x80 and more, which port names can carry.
bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Strips only the six ASCII whitespace characters and only at the ends. Empty or all-space text
// gives an empty string, because the second loop stops at begin.
std::string trimmed(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isAsciiSpace(text[begin]))
        ++begin;
    while (end > begin && isAsciiSpace(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

bool isDigits(std::string_view text)
{
    return !text.empty()
           && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Some MIDI systems append "client:port" numbers to the name.
bool isPortNumber(std::string_view text)
{
    const std::size_t colon = text.find(':');
    return colon != std::string_view::npos && isDigits(text.substr(0, colon))
           && isDigits(text.substr(colon + 1));
}

// "Minilab3 Minilab3 MIDI" -> "Minilab3 MIDI": some systems put the device
// name in front of a port name that already starts with it.
std::string withoutRepeatedFirstWord(const std::string& text)
{
    // Compares the first word with the start of the rest, ignoring ASCII case, and needs no word
    // break after it, so "Minilab3 Minilab3MIDI" also becomes "Minilab3MIDI". Text without a
    // space, or whose rest is shorter than the first word, comes back unchanged. The rest is
    // trimmed, so extra spaces between the words do not block the match.
    const std::size_t space = text.find(' ');
    if (space == std::string::npos)
        return text;
    const std::string_view word(text.data(), space);
    const std::string rest = trimmed(std::string_view(text).substr(space + 1));
    if (rest.size() < word.size())
        return text;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (asciiLower(rest[i]) != asciiLower(word[i]))
            return text;
    }
    return rest;
}

// Tests each alternative in order for an exact match. Once no bar is left, substr(0, npos) is the
// whole remainder, so the last alternative is compared before returning false. Example: suffix
// "midi2" against "daw|midi2" fails on "daw", drops "daw|", then matches.
bool suffixMatches(std::string_view suffix, const char* pattern)
{
    std::string_view alternatives(pattern);
    while (true) {
        const std::size_t bar = alternatives.find('|');
        if (alternatives.substr(0, bar) == suffix)
            return true;
        if (bar == std::string_view::npos)
            return false;
        alternatives.remove_prefix(bar + 1);
    }
}

}  // namespace

// Callers walk the pointer until the row whose name is nullptr; the static_assert above fixes the
// row count.
const DeviceModel* catalogue()
{
    return models;
}

const DeviceProfile* profileByNumber(int number)
{
    // Zero, negatives and numbers above profileCount give nullptr instead of indexing past the
    // array.
    return number >= 1 && number <= profileCount ? &profiles[number - 1] : nullptr;
}

const DeviceProfile* profileOf(const DeviceModel* model)
{
    return model != nullptr ? profileByNumber(model->profile) : nullptr;
}

// A stem must be strictly longer than the best so far to replace it, so the longer stem wins and
// the earlier row keeps a tie. Example: "KeyLab 49 mk3 MIDI" normalises to "keylab49mk3midi"; the
// KeyLab 49 row finds "keylab49" (length 8), then the KeyLab 49 mk3 row's "keylab49mk3" (length
// 11) replaces it, giving end 11. Only the first occurrence of a stem counts.
ModelInName findModelInName(const char* name)
{
    const NormalisedName normalised = normalise(name);
    ModelInName best{nullptr, 0};
    int bestLength = 0;
    for (const DeviceModel* model = models; model->name != nullptr; ++model) {
        const NormalisedName stem = normalise(model->portStem);
        if (stem.length == 0 || stem.length <= bestLength)
            continue;
        const std::size_t at = normalised.view().find(stem.view());
        if (at == std::string_view::npos)
            continue;
        best = {model, static_cast<int>(at) + stem.length};
        bestLength = stem.length;
    }
    return best;
}

// The name is looked up again, so a name whose longest stem belongs to another model gives 0.
// Patterns are tried in order and the first match wins. Example: "Arturia KeyLab Essential 49 MIDI
// In" normalises to "arturiakeylabessential49midiin"; the stem ends at 24, and the suffix "midiin"
// is an alternative in profile 3's first pattern, giving role 7.
int portRole(const DeviceModel* model, const char* name)
{
    const DeviceProfile* profile = profileOf(model);
    if (profile == nullptr)
        return 0;
    const ModelInName found = findModelInName(name);
    if (found.model != model)
        return 0;
    const NormalisedName normalised = normalise(name);
    const std::string_view suffix = normalised.view().substr(static_cast<std::size_t>(found.end));
    if (suffix.empty())
        return profile->portRoles[0];
    for (int i = 0; i < 4; ++i) {
        if (profile->portPatterns[i] != nullptr && suffixMatches(suffix, profile->portPatterns[i]))
            return profile->portRoles[i];
    }
    return 0;
}

// Cuts a trailing "client:port" word, then offers the text after the first colon ahead of the
// whole text, each followed by its form without a repeated first word; empty and duplicate forms
// are dropped. Example: "Minilab3 Minilab3 MIDI 20:0" gives "Minilab3 Minilab3 MIDI", then
// "Minilab3 MIDI". A null name gives an empty list.
std::vector<std::string> candidateNames(const char* name)
{
    std::string text = trimmed(name != nullptr ? std::string_view(name) : std::string_view());

    const std::size_t lastSpace = text.rfind(' ');
    // Only the last word is tested, so a number pair elsewhere in the name stays.
    if (lastSpace != std::string::npos && isPortNumber(std::string_view(text).substr(lastSpace + 1)))
        text = trimmed(std::string_view(text).substr(0, lastSpace));

    std::vector<std::string> forms;
    const std::size_t colon = text.find(':');
    if (colon != std::string::npos)
        forms.push_back(text.substr(colon + 1));
    forms.push_back(text);

    std::vector<std::string> result;
    const auto add = [&result](const std::string& candidate) {
        if (!candidate.empty() && std::find(result.begin(), result.end(), candidate) == result.end())
            result.push_back(candidate);
    };
    for (const std::string& form : forms) {
        const std::string entry = trimmed(form);
        add(entry);
        add(withoutRepeatedFirstWord(entry));
    }
    return result;
}

// The first candidate with a nonzero role decides. Otherwise the first model any candidate named
// comes back with role 0, so the fallback pass of findDevicePorts can still take the port. No stem
// in any candidate gives a null model.
RecognisedPort recognisePort(const char* name)
{
    const DeviceModel* firstModel = nullptr;
    for (const std::string& candidate : candidateNames(name)) {
        const DeviceModel* model = findModelInName(candidate.c_str()).model;
        if (model == nullptr)
            continue;
        const int role = portRole(model, candidate.c_str());
        if (role != 0)
            return {model, role};
        if (firstModel == nullptr)
            firstModel = model;
    }
    return {firstModel, 0};
}

// Searches the lower-cased name, spaces kept, for each mark as a substring. "Minilab3 DIN THRU" is
// auxiliary through "din"; "MIDI In" is not, because the space keeps "midiin" from appearing. A
// null name is not auxiliary.
bool isAuxiliaryPort(const char* name)
{
    if (name == nullptr)
        return false;
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), asciiLower);
    static constexpr const char* marks[] = {"din", "thru", "mcu", "hui", "alv", "midiin", "midiout"};
    return std::any_of(std::begin(marks), std::end(marks), [&lower](const char* mark) {
        return lower.find(mark) != std::string::npos;
    });
}

// Each list is scanned in its given order and the first fitting port is taken. The input search
// first demands the Input role bit, and only if no port has it accepts any non-auxiliary port of a
// known model. The chosen input's model then binds the output search, which also tries the Output
// bit before its fallback.
PortMatch findDevicePorts(const std::vector<std::string>& inputNames,
                          const std::vector<std::string>& outputNames)
{
    PortMatch match;

    const auto takeInput = [&](bool fallback) {
        for (std::size_t i = 0; i < inputNames.size(); ++i) {
            const RecognisedPort port = recognisePort(inputNames[i].c_str());
            if (port.model == nullptr)
                continue;
            const bool fits = fallback ? !isAuxiliaryPort(inputNames[i].c_str())
                                       : (port.role & PortRole::Input) != 0;
            if (fits) {
                match.model = port.model;
                match.inputIndex = static_cast<int>(i);
                match.inputName = inputNames[i];
                return true;
            }
        }
        return false;
    };
    // Without an input the match stays empty: null model, both indexes -1 and both names empty.
    if (!takeInput(false) && !takeInput(true))
        return match;

    const auto takeOutput = [&](bool fallback) {
        for (std::size_t i = 0; i < outputNames.size(); ++i) {
            const RecognisedPort port = recognisePort(outputNames[i].c_str());
            if (port.model != match.model)
                continue;
            const bool fits = fallback ? !isAuxiliaryPort(outputNames[i].c_str())
                                       : (port.role & PortRole::Output) != 0;
            if (fits) {
                match.outputIndex = static_cast<int>(i);
                match.outputName = outputNames[i];
                return true;
            }
        }
        return false;
    };
    // An input with no fitting output is still returned, with outputIndex -1 and an empty output
    // name.
    if (!takeOutput(false))
        takeOutput(true);
    return match;
}

}  // namespace qv::labsupport
