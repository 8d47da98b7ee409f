/*
 * Tests for qv::labsupport::transliterate and isDisplayable. A data table pairs UTF-8 input with
 * its expected printable-ASCII output and the number of characters that got no rendering; each row
 * is checked with and without the count pointer, and against isDisplayable. Null input is tested
 * on its own. A sweep over every Unicode scalar value checks that each one becomes printable ASCII
 * or exactly one counted "?", and tallies how many non-ASCII code points have a rendering.
 */
#include "device/labsupport/transliteration.h"
#include "testbytes.h"

#include <QtTest>

using namespace qv::labsupport;
using testbytes::hex;

namespace {

// An empty string passes. A byte of 0x80 or more fails whether char is signed (it is negative, so
// below 0x20) or unsigned (above 0x7E).
bool isPrintableAscii(const std::string& text)
{
    for (char c : text) {
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

// Encodes one code point as UTF-8. everyCodePoint skips surrogates, so each argument is a Unicode
// scalar value.
QByteArray utf8(char32_t cp)
{
    return QString::fromUcs4(&cp, 1).toUtf8();
}

}  // namespace

class TestTransliteration : public QObject {
    Q_OBJECT

private slots:
    void transliterate_data();
    void transliterate();
    void absentText();
    void everyCodePoint();
};

void TestTransliteration::transliterate_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    // How many "?" stand for input with no rendering; transliterate must report the same number
    // through its count pointer.
    QTest::addColumn<int>("unrendered");

    QTest::newRow("self-test text") << QByteArray("Привет Réglages") << QByteArray("Privet Reglages")
                                    << 0;
    QTest::newRow("plain ASCII") << QByteArray("Grand Piano 1") << QByteArray("Grand Piano 1")
                                 << 0;
    QTest::newRow("empty") << QByteArray() << QByteArray() << 0;
    // Tab, newline, DEL (0x7F) and 0x01 each become one space and are not counted as unrendered.
    QTest::newRow("control characters become spaces")
        << QByteArray("a\tb\nc\x7F" "d\x01") << QByteArray("a b c d ") << 0;

    // Cyrillic
    QTest::newRow("Russian capitals") << QByteArray("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ")
                                      << QByteArray("ABVGDEZhZIYKLMNOPRSTUFKhTsChShShchYEYuYa")
                                      << 0;
    QTest::newRow("Russian small letters") << QByteArray("абвгдежзийклмнопрстуфхцчшщъыьэюя")
                                           << QByteArray("abvgdezhziyklmnoprstufkhtschshshchyeyuya")
                                           << 0;
    // Longer in characters: four Cyrillic letters give seven ASCII letters, because Щ alone
    // becomes "Shch".
    QTest::newRow("output longer than input") << QByteArray("Щука") << QByteArray("Shchuka") << 0;
    QTest::newRow("hard sign vanishes, yo") << QByteArray("объём") << QByteArray("obyom") << 0;
    QTest::newRow("Ukrainian letters") << QByteArray("Їжак Євген ґава Ґ Іі їє Ёё")
                                       << QByteArray("Yizhak Yevgen gava G Ii yiye Yoyo") << 0;

    // Latin-1 Supplement and Latin Extended-A/B
    QTest::newRow("ligature AE") << QByteArray("Æsop æ") << QByteArray("AEsop ae") << 0;
    QTest::newRow("sharp s") << QByteArray("Straße") << QByteArray("Strasse") << 0;
    QTest::newRow("Polish") << QByteArray("Łódź") << QByteArray("Lodz") << 0;
    QTest::newRow("accented vowels") << QByteArray("ÀÁÂÃÄÅ àáâãäå ÈÉÊË ÌÍÎÏ ÒÓÔÕÖ ÙÚÛÜ Ýÿý Ññ Çç")
                                     << QByteArray("AAAAAA aaaaaa EEEE IIII OOOOO UUUU Yyy Nn Cc")
                                     << 0;
    QTest::newRow("letters without decomposition")
        << QByteArray("ÐðØøÞþ×÷ Đđ Ħħ ı Ĳĳ ĸ Ŀŀ Łł ŉ Ŋŋ Œœ Ŧŧ ſ")
        << QByteArray("DdOoTHthx/ Dd Hh i IJij k Ll Ll n Nn OEoe Tt s") << 0;
    QTest::newRow("Extended-A decompositions") << QByteArray("ĆčĎěĞİķĹňŐřŠšŤůŸŹž")
                                               << QByteArray("CcDeGIkLnOrSsTuYZz") << 0;
    QTest::newRow("Romanian comma below") << QByteArray("ȘșȚț") << QByteArray("SsTt") << 0;
    QTest::newRow("Latin-1 symbols")
        << QByteArray("\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯°±²³´µ¶·¸¹º»¼½¾")
        << QByteArray(" !cL$Y|S\"(c)a\"-(R)-o+-23'uP.,1o\"1/41/23/4") << 0;
    // ¿ maps to a rendered "?", so the count stays 0; only "?" written for missing renderings is
    // counted.
    QTest::newRow("inverted question mark is rendered") << QByteArray("¿Qué?")
                                                        << QByteArray("?Que?") << 0;

    // Punctuation, symbols, full-width forms
    QTest::newRow("quotes and dashes") << QByteArray("“Hi” ‘x’ ‚y‛ „z‟ – — ‐ ― − ′″")
                                       << QByteArray("\"Hi\" 'x' 'y' \"z\" - - - - - '\"") << 0;
    QTest::newRow("spaces and invisible characters")
        << QByteArray("a\u2002b\u200Ac\u202Fd\u3000e\u200Bf\u200Dg\uFEFFh")
        << QByteArray("a b c d efgh") << 0;
    QTest::newRow("symbols") << QByteArray("• ‣ ● … ‹› € ™ ←↑→↓ ♭♮♯ 、。")
                             << QByteArray("* * * ... <> EUR TM <-^->v b# ,.") << 0;
    QTest::newRow("full-width forms") << QByteArray("ＡＢＣ！～ｚ") << QByteArray("ABC!~z") << 0;
    // U+FF00 and U+FF5F sit just outside FF01 (！) to FF5E (～), the full-width range rendered in
    // the row above.
    QTest::newRow("just outside full-width forms") << QByteArray("\uFF00\uFF5F")
                                                   << QByteArray("??") << 2;
    // Neighbouring U+2002 is rendered as a space in the row above, but U+2000 and U+2001 are not.
    QTest::newRow("spaces without rendering") << QByteArray("\u2000\u2001")
                                              << QByteArray("??") << 2;

    // No rendering
    QTest::newRow("Japanese") << QByteArray("ピアノ") << QByteArray("???") << 3;
    QTest::newRow("Chinese mixed") << QByteArray("钢琴 Piano") << QByteArray("?? Piano") << 2;
    QTest::newRow("Greek") << QByteArray("Ωμέγα") << QByteArray("?????") << 5;
    QTest::newRow("four-byte character") << hex("F0 9F 8E B9") << QByteArray("?") << 1;
    QTest::newRow("highest code point") << hex("F4 8F BF BF") << QByteArray("?") << 1;
    QTest::newRow("private use") << hex("EE 80 80") << QByteArray("?") << 1;

    // Invalid UTF-8: each byte of a broken sequence is its own "?".
    QTest::newRow("broken two-byte sequence") << hex("C3 28") << QByteArray("?(") << 1;
    QTest::newRow("lone continuation byte") << hex("80") << QByteArray("?") << 1;
    // A UTF-16 surrogate encoded in UTF-8 is rejected byte by byte: three bytes give three "?".
    QTest::newRow("encoded surrogate") << hex("ED A0 80") << QByteArray("???") << 3;
    QTest::newRow("over-long two bytes") << hex("C0 AF") << QByteArray("??") << 2;
    QTest::newRow("over-long three bytes") << hex("E0 80 AF") << QByteArray("???") << 3;
    QTest::newRow("over-long four bytes") << hex("F0 80 80 AF") << QByteArray("????") << 4;
    QTest::newRow("beyond U+10FFFF") << hex("F4 90 80 80") << QByteArray("????") << 4;
    QTest::newRow("five-byte form") << hex("F8 88 80 80 80") << QByteArray("?????") << 5;
    QTest::newRow("bytes FE FF") << hex("FE FF") << QByteArray("??") << 2;
    // The input is a C string cut after two of E2's three bytes, so both bytes are left over and
    // each becomes "?".
    QTest::newRow("sequence cut by the end") << QByteArray("abc\xE2\x82") << QByteArray("abc??")
                                             << 2;
    QTest::newRow("sequence cut by a new one") << hex("E2 82 C3 A9") << QByteArray("??e") << 2;
}

void TestTransliteration::transliterate()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(int, unrendered);

    // Starts at -1 so that a call that never writes the count fails the comparison against 0.
    int count = -1;
    const std::string text = qv::labsupport::transliterate(input.constData(), &count);
    QCOMPARE(QByteArray::fromStdString(text), output);
    QCOMPARE(count, unrendered);
    // Without a count pointer the text must be the same.
    QCOMPARE(qv::labsupport::transliterate(input.constData()), text);
    // isDisplayable must be true exactly when nothing went unrendered.
    QCOMPARE(isDisplayable(input.constData()), unrendered == 0);
}

void TestTransliteration::absentText()
{
    int count = -1;
    // A null pointer gives an empty string and sets the count to 0 instead of leaving it at -1.
    QCOMPARE(qv::labsupport::transliterate(nullptr, &count), std::string());
    QCOMPARE(count, 0);
    QVERIFY(isDisplayable(nullptr));
}

// Every Unicode scalar value comes out as printable ASCII; only characters
// without a rendering are counted, and each of them is one "?".
void TestTransliteration::everyCodePoint()
{
    int rendered = 0;
    // Starts at 1 because a zero code point would end the C string that constData passes, so the
    // input would be empty.
    for (char32_t cp = 1; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        const QByteArray input = utf8(cp);
        int count = -1;
        const std::string text = qv::labsupport::transliterate(input.constData(), &count);
        // Each single code point must give printable ASCII and a count of 0 or 1. A count of 1
        // means the whole output is exactly "?".
        if (!isPrintableAscii(text) || count < 0 || count > 1 || (count == 1 && text != "?"))
            QFAIL(qPrintable(QStringLiteral("U+%1 gives \"%2\", count %3")
                                 .arg(quint32(cp), 4, 16, QLatin1Char('0'))
                                 .arg(QString::fromStdString(text))
                                 .arg(count)));
        // Only non-ASCII code points are tallied, so the total below covers the mapping tables
        // alone.
        if (cp >= 0x80 && count == 0)
            ++rendered;
    }
    // Latin-1 (96) and Extended-A (128), 4 of Extended-B, 64 + 10 Cyrillic,
    // 49 punctuation and symbol code points, 94 full-width forms.
    QCOMPARE(rendered, 96 + 128 + 4 + 74 + 49 + 94);
}

// No QApplication instance is created; these tests need no event loop.
QTEST_APPLESS_MAIN(TestTransliteration)
#include "tst_transliteration.moc"
