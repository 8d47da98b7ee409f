#include "device/labsupport/transliteration.h"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace qv::labsupport {

namespace {

// Replacements are ASCII; "" makes the character vanish, nullptr means no
// rendering.

// U+00A0-U+017F: Latin-1 Supplement and Latin Extended-A. Letters lose their
// accents (the first character of the canonical decomposition); letters
// without a decomposition get their usual ASCII spelling.
// clang-format off
constexpr const char* latin[] = {
    " ", "!", "c", "L", "$", "Y", "|", "S", "\"", "(c)", "a", "\"", "-", "", "(R)", "-",  // U+00A0
    "o", "+-", "2", "3", "'", "u", "P", ".", ",", "1", "o", "\"", "1/4", "1/2", "3/4", "?",  // U+00B0
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",  // U+00C0
    "D", "N", "O", "O", "O", "O", "O", "x", "O", "U", "U", "U", "U", "Y", "TH", "ss",  // U+00D0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",  // U+00E0
    "d", "n", "o", "o", "o", "o", "o", "/", "o", "u", "u", "u", "u", "y", "th", "y",  // U+00F0
    "A", "a", "A", "a", "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",  // U+0100
    "D", "d", "E", "e", "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",  // U+0110
    "G", "g", "G", "g", "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",  // U+0120
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",  // U+0130
    "l", "L", "l", "N", "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",  // U+0140
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",  // U+0150
    "S", "s", "T", "t", "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",  // U+0160
    "U", "u", "U", "u", "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s",  // U+0170
};
// clang-format on
constexpr char32_t latinFirst = 0x00A0;
static_assert(std::size(latin) == 0x0180 - latinFirst, "one entry per code point");

// U+0410-U+042F; the small letters U+0430-U+044F use the same entries in
// lower case.
constexpr const char* cyrillic[] = {
    "A", "B", "V",  "G",  "D",  "E",    "Zh", "Z", "I", "Y", "K",  "L",  "M",  "N", "O", "P",
    "R", "S", "T",  "U",  "F",  "Kh",   "Ts", "Ch", "Sh", "Shch", "", "Y", "",  "E", "Yu", "Ya",
};
constexpr char32_t cyrillicFirst = 0x0410;
static_assert(std::size(cyrillic) == 32, "one entry per capital letter");

struct Range {
    char32_t first;
    char32_t last;
    const char* replacement;
};

// Everything else that has a rendering, sorted by code point.
constexpr Range others[] = {
    {0x0218, 0x0218, "S"},  {0x0219, 0x0219, "s"},  {0x021A, 0x021A, "T"},
    {0x021B, 0x021B, "t"},  {0x0401, 0x0401, "Yo"}, {0x0404, 0x0404, "Ye"},
    {0x0406, 0x0406, "I"},  {0x0407, 0x0407, "Yi"}, {0x0451, 0x0451, "yo"},
    {0x0454, 0x0454, "ye"}, {0x0456, 0x0456, "i"},  {0x0457, 0x0457, "yi"},
    {0x0490, 0x0490, "G"},  {0x0491, 0x0491, "g"},  {0x2002, 0x200A, " "},
    {0x200B, 0x200D, ""},   {0x2010, 0x2015, "-"},  {0x2018, 0x201B, "'"},
    {0x201C, 0x201F, "\""}, {0x2022, 0x2023, "*"},  {0x2026, 0x2026, "..."},
    {0x202F, 0x202F, " "},  {0x2032, 0x2032, "'"},  {0x2033, 0x2033, "\""},
    {0x2039, 0x2039, "<"},  {0x203A, 0x203A, ">"},  {0x20AC, 0x20AC, "EUR"},
    {0x2122, 0x2122, "TM"}, {0x2190, 0x2190, "<-"}, {0x2191, 0x2191, "^"},
    {0x2192, 0x2192, "->"}, {0x2193, 0x2193, "v"},  {0x2212, 0x2212, "-"},
    {0x25CF, 0x25CF, "*"},  {0x266D, 0x266D, "b"},  {0x266E, 0x266E, ""},
    {0x266F, 0x266F, "#"},  {0x3000, 0x3000, " "},  {0x3001, 0x3001, ","},
    {0x3002, 0x3002, "."},  {0xFEFF, 0xFEFF, ""},
};

constexpr bool isSorted(const Range* ranges, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (ranges[i].first > ranges[i].last)
            return false;
        if (i > 0 && ranges[i - 1].last >= ranges[i].first)
            return false;
    }
    return true;
}
static_assert(isSorted(others, std::size(others)), "ranges sorted and disjoint");

const char* replacementOf(char32_t cp)
{
    if (cp >= latinFirst && cp < latinFirst + std::size(latin))
        return latin[cp - latinFirst];
    if (cp >= cyrillicFirst && cp < cyrillicFirst + 2 * std::size(cyrillic))
        return cyrillic[(cp - cyrillicFirst) % std::size(cyrillic)];
    for (const Range& range : others) {
        if (cp < range.first)
            break;
        if (cp <= range.last)
            return range.replacement;
    }
    return nullptr;
}

// Decodes one UTF-8 character at p (zero-terminated text). Returns the number
// of bytes it takes, or 0 when the byte at p does not start a valid sequence:
// over-long forms, surrogates and code points beyond U+10FFFF are invalid.
int decodeUtf8(const unsigned char* p, char32_t& cp)
{
    const unsigned char lead = p[0];
    int length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // The terminating zero fails the continuation test, so this never reads
    // past the end of the text.
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < minimum || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return 0;
    return length;
}

// Walks the text and hands every piece of output to append (a string and
// whether to lower-case it). Returns the number of unrendered characters.
template <typename Append>
int walk(const char* text, Append&& append)
{
    int unrendered = 0;
    if (text == nullptr)
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        char32_t cp = 0;
        const int length = decodeUtf8(p, cp);
        if (length == 0) {
            append("?", false);
            ++unrendered;
            ++p;
            continue;
        }
        p += length;
        if (cp < 0x80) {
            const char c = cp < 0x20 || cp == 0x7F ? ' ' : static_cast<char>(cp);
            const char single[2] = {c, '\0'};
            append(single, false);
        } else if (cp >= 0xFF01 && cp <= 0xFF5E) {
            const char single[2] = {static_cast<char>(cp - 0xFEE0), '\0'};
            append(single, false);
        } else if (const char* replacement = replacementOf(cp)) {
            append(replacement, cp >= cyrillicFirst + 0x20 && cp < cyrillicFirst + 0x40);
        } else {
            append("?", false);
            ++unrendered;
        }
    }
    return unrendered;
}

}  // namespace

std::string transliterate(const char* utf8Text, int* unrendered)
{
    std::string out;
    if (utf8Text != nullptr)
        out.reserve(std::strlen(utf8Text));
    const int count = walk(utf8Text, [&out](const char* piece, bool lower) {
        for (const char* c = piece; *c != '\0'; ++c)
            out += lower && *c >= 'A' && *c <= 'Z' ? static_cast<char>(*c - 'A' + 'a') : *c;
    });
    if (unrendered != nullptr)
        *unrendered = count;
    return out;
}

bool isDisplayable(const char* utf8Text)
{
    return walk(utf8Text, [](const char*, bool) {}) == 0;
}

}  // namespace qv::labsupport
