/*
 * Builds small SoundFont banks in memory for tests: one looped sine sample and, for each added
 * preset, a preset that plays its own instrument. build() assembles the RIFF file from three LIST
 * chunks: INFO, sdta with the sample, and pdta with the record tables from presetData(). data()
 * stores the sample as 16-bit integers, while dataSf3() makes a version-3 bank whose sample is an
 * Ogg Vorbis stream encoded into memory through libsndfile. damaged() derives broken files from a
 * valid one-preset bank.
 */
#include "tests/support/sf2writer.h"

#include <QFile>
#include <QtEndian>

#include <sndfile.h>

#include <cmath>
#include <vector>

namespace qv::testsupport {

namespace {

// One cycle of the test tone, in frames: 48000 / 109 is about 440 Hz, so
// the sample's root key is A4 and the loop holds whole cycles.
constexpr int cycleFrames = 109;
// Both loop points fall on cycle boundaries, at 436 and 436 + 4142 = 4578 frames, so the loop
// joins without a jump.
constexpr int loopStart = 4 * cycleFrames;
constexpr int loopEnd = loopStart + 38 * cycleFrames;
constexpr int rootKey = 69;
// The format wants at least 46 zero points after every sample.
constexpr int sampleGuard = 46;

// Generator numbers of the SoundFont 2.01 format.
constexpr quint16 genInstrument = 41;
constexpr quint16 genKeyRange = 43;
constexpr quint16 genVelRange = 44;
constexpr quint16 genSampleId = 53;
constexpr quint16 genSampleModes = 54;

class Bytes
{
public:
    void u8(quint8 v) { data.append(char(v)); }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        data.append(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        data.append(b, 4);
    }
    // Copies four characters only, dropping the literal's terminating zero.
    void tag(const char (&fourcc)[5]) { data.append(fourcc, 4); }
    // Names in the record tables take exactly 20 bytes: longer names are cut, and shorter ones are
    // padded with zeros.
    void fixedName(const QByteArray& name)
    {
        QByteArray field = name.left(20);
        field.resize(20, '\0');
        data.append(field);
    }
    void append(const QByteArray& bytes) { data.append(bytes); }

    QByteArray data;
};

// Writes the tag, the 32-bit body size and the body; an odd body gets one pad byte that the size
// does not count, so a 3-byte body takes 4 + 4 + 3 + 1 = 12 bytes.
QByteArray chunk(const char (&fourcc)[5], const QByteArray& body)
{
    Bytes out;
    out.tag(fourcc);
    out.u32(quint32(body.size()));
    out.append(body);
    if (body.size() % 2)
        out.u8(0);
    return out.data;
}

// A LIST chunk's body starts with its own four-character type, and the size includes it.
QByteArray listChunk(const char (&type)[5], const QByteArray& chunks)
{
    Bytes body;
    body.tag(type);
    body.append(chunks);
    return chunk("LIST", body.data);
}

// Zero-terminated and padded to an even length, as INFO strings must be.
QByteArray infoText(const QByteArray& text)
{
    QByteArray out = text;
    out.append('\0');
    if (out.size() % 2)
        out.append('\0');
    return out;
}

qint16 sampleAt(int i, bool silent)
{
    const double pi = std::acos(-1.0);
    const double phase = 2.0 * pi * (i % cycleFrames) / cycleFrames;
    // An amplitude of 26000 keeps the peak inside the qint16 range; the silent variant keeps the
    // same length, so only the content differs.
    return silent ? 0 : qint16(std::lround(26000.0 * std::sin(phase)));
}

QByteArray sampleData(bool silent)
{
    Bytes out;
    for (int i = 0; i < Sf2Writer::sampleFrames; ++i)
        out.u16(quint16(sampleAt(i, silent)));
    for (int i = 0; i < sampleGuard; ++i)
        out.u16(0);
    return out.data;
}

// libsndfile writes the Ogg stream through these into a byte array.
struct MemoryFile
{
    QByteArray bytes;
    sf_count_t position = 0;
};

QByteArray vorbisSample()
{
    SF_VIRTUAL_IO io{};
    // The callbacks are lambdas without captures, so they convert to the plain function pointers
    // SF_VIRTUAL_IO wants; all state lives in the MemoryFile passed as user data.
    io.get_filelen = [](void* user) -> sf_count_t { return static_cast<MemoryFile*>(user)->bytes.size(); };
    io.seek = [](sf_count_t offset, int whence, void* user) -> sf_count_t {
        auto* file = static_cast<MemoryFile*>(user);
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file->position
                                                                            : file->bytes.size();
        file->position = base + offset;
        return file->position;
    };
    io.read = [](void* ptr, sf_count_t count, void* user) -> sf_count_t {
        auto* file = static_cast<MemoryFile*>(user);
        // Clamped at zero, so a position past the end reads nothing instead of a negative count.
        const sf_count_t n = std::max<sf_count_t>(0, std::min<sf_count_t>(count, file->bytes.size() - file->position));
        memcpy(ptr, file->bytes.constData() + file->position, size_t(n));
        file->position += n;
        return n;
    };
    io.write = [](const void* ptr, sf_count_t count, void* user) -> sf_count_t {
        auto* file = static_cast<MemoryFile*>(user);
        // A write past the end grows the array to reach position + count.
        if (file->position + count > file->bytes.size())
            file->bytes.resize(qsizetype(file->position + count));
        memcpy(file->bytes.data() + file->position, ptr, size_t(count));
        file->position += count;
        return count;
    };
    io.tell = [](void* user) -> sf_count_t { return static_cast<MemoryFile*>(user)->position; };

    MemoryFile file;
    SF_INFO info{};
    info.samplerate = Sf2Writer::sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!out)
        return {};
    std::vector<short> frames(Sf2Writer::sampleFrames);
    for (int i = 0; i < Sf2Writer::sampleFrames; ++i)
        frames[size_t(i)] = sampleAt(i, false);
    const bool written = sf_write_short(out, frames.data(), sf_count_t(frames.size())) == sf_count_t(frames.size());
    sf_close(out);
    // An encoder failure yields an empty array, which dataSf3() passes on as an empty bank.
    return written ? file.bytes : QByteArray();
}

// `vorbis`: the compressed sample of a SoundFont 3 bank, or empty.
QByteArray presetData(const QList<Sf2Writer::Preset>& presets, const QByteArray& vorbis)
{
    const auto count = quint16(presets.size());

    // Preset i has one zone that plays instrument i; instrument i has one
    // zone that loops the sample over all keys and velocities.
    Bytes phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
    for (quint16 i = 0; i < count; ++i) {
        const Sf2Writer::Preset& preset = presets[i];
        // Each record holds a 20-byte name, program, bank, first zone index and three unused
        // 32-bit fields, 38 bytes in all.
        phdr.fixedName(preset.name);
        phdr.u16(quint16(preset.program));
        phdr.u16(quint16(preset.bank));
        phdr.u16(i); // first preset zone
        phdr.u32(0);
        phdr.u32(0);
        phdr.u32(0);

        pbag.u16(i); // first generator of the zone
        pbag.u16(0);
        pgen.u16(genInstrument);
        pgen.u16(i);

        inst.fixedName("Inst " + QByteArray::number(i));
        inst.u16(i);

        // Each instrument zone holds four generators, so zone i starts at generator 4 * i; with 3
        // presets the zones start at 0, 4 and 8, and the terminal record at 12.
        ibag.u16(quint16(i * 4));
        ibag.u16(0);
        igen.u16(genKeyRange);
        igen.u16(0x7f00); // low byte 0, high byte 127
        igen.u16(genVelRange);
        igen.u16(0x7f00);
        igen.u16(genSampleModes);
        igen.u16(1); // loop continuously
        igen.u16(genSampleId);
        // Every instrument uses sample 0, the only one in shdr.
        igen.u16(0);
    }

    // Terminal records: each index points one past the last real entry.
    phdr.fixedName("EOP");
    phdr.u16(0);
    phdr.u16(0);
    phdr.u16(count);
    phdr.u32(0);
    phdr.u32(0);
    phdr.u32(0);
    pbag.u16(count);
    pbag.u16(0);
    for (int i = 0; i < 5; ++i)
        pmod.u16(0);
    // A terminal generator record of four bytes: operator and amount, both zero.
    pgen.u32(0);
    inst.fixedName("EOI");
    inst.u16(count);
    ibag.u16(quint16(count * 4));
    ibag.u16(0);
    for (int i = 0; i < 5; ++i)
        imod.u16(0);
    igen.u32(0);

    // A compressed sample's start and end count bytes of the Ogg stream;
    // its loop counts frames of the decoded sample.
    shdr.fixedName("Sine");
    shdr.u32(0);
    shdr.u32(vorbis.isEmpty() ? Sf2Writer::sampleFrames : quint32(vorbis.size()));
    shdr.u32(loopStart);
    shdr.u32(loopEnd);
    shdr.u32(Sf2Writer::sampleRate);
    // Root key, then a pitch correction and a sample link, both zero.
    shdr.u8(rootKey);
    shdr.u8(0);
    shdr.u16(0);
    shdr.u16(vorbis.isEmpty() ? 1 : 0x11); // mono sample, Ogg Vorbis when compressed
    // The terminal sample record fills the same 46 bytes as a real one: name, five 32-bit values,
    // two bytes and two 16-bit fields.
    shdr.fixedName("EOS");
    for (int i = 0; i < 5; ++i)
        shdr.u32(0);
    shdr.u8(0);
    shdr.u8(0);
    shdr.u16(0);
    shdr.u16(0);

    return chunk("phdr", phdr.data) + chunk("pbag", pbag.data) + chunk("pmod", pmod.data)
        + chunk("pgen", pgen.data) + chunk("inst", inst.data) + chunk("ibag", ibag.data)
        + chunk("imod", imod.data) + chunk("igen", igen.data) + chunk("shdr", shdr.data);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
        && file.flush();
}

} // namespace

Sf2Writer& Sf2Writer::addPreset(int bank, int program, const QByteArray& name)
{
    list.append({bank, program, name});
    return *this;
}

Sf2Writer& Sf2Writer::setName(const QByteArray& name)
{
    bankName = name;
    return *this;
}

QByteArray Sf2Writer::data() const
{
    // silent is false here; only damaged() builds a bank with a zeroed sample.
    return build(list, false, bankName);
}

QByteArray Sf2Writer::dataSf3() const
{
    const QByteArray vorbis = vorbisSample();
    // When the encoder fails, returns an empty array rather than a bank without a sample.
    return vorbis.isEmpty() ? QByteArray() : build(list, false, bankName, vorbis);
}

QByteArray Sf2Writer::build(const QList<Preset>& presets, bool silent, const QByteArray& name,
                            const QByteArray& vorbis)
{
    Bytes ifil;
    // Version 2.1 for a plain bank and 3.1 when the sample is compressed.
    ifil.u16(vorbis.isEmpty() ? 2 : 3);
    ifil.u16(1);
    // Every bank gets the sound-engine string, and the name only when one was set.
    QByteArray info = chunk("ifil", ifil.data) + chunk("isng", infoText("EMU8000"));
    if (!name.isEmpty())
        info += chunk("INAM", infoText(name));

    Bytes body;
    body.tag("sfbk");
    body.append(listChunk("INFO", info));
    body.append(listChunk("sdta", chunk("smpl", vorbis.isEmpty() ? sampleData(silent) : vorbis)));
    body.append(listChunk("pdta", presetData(presets, vorbis)));
    return chunk("RIFF", body.data);
}

bool Sf2Writer::write(const QString& path) const
{
    return writeFile(path, data());
}

QByteArray Sf2Writer::damaged(Damage damage)
{
    Sf2Writer writer;
    writer.addPreset(0, 0, "Damaged");
    // Every variant except Empty and NotRiff starts from this valid one-preset bank.
    QByteArray bytes = writer.data();
    switch (damage) {
    case Damage::Empty:
        return {};
    case Damage::NotRiff:
        return QByteArrayLiteral("This is a text file, not a sound bank.\n");
    case Damage::Truncated:
        // Keeps the smpl tag, its size field and the first 1000 sample bytes, which are 500
        // frames, and cuts the rest, so the stated size runs past the end of the data.
        return bytes.left(bytes.indexOf("smpl") + 8 + 1000);
    case Damage::SilentSample:
        return build(writer.presets(), true);
    case Damage::CorruptPresetTable: {
        // 37 bytes cannot hold a whole number of 38-byte preset records.
        const qsizetype at = bytes.indexOf("phdr") + 4;
        // at points at the phdr size field, four bytes after its tag; with one preset plus the
        // terminal record it reads 2 × 38 = 76 and becomes 75.
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at);
        char field[4];
        qToLittleEndian(size - 1, field);
        bytes.replace(at, 4, field, 4);
        return bytes;
    }
    }
    return bytes;
}

bool Sf2Writer::writeDamaged(Damage damage, const QString& path)
{
    return writeFile(path, damaged(damage));
}

} // namespace qv::testsupport
