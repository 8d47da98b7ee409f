#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace qv::testsupport {

// Writes tiny SoundFont 2 banks so that sound tests control exactly which
// presets a bank holds.
//
//     Sf2Writer bank;
//     bank.addPreset(0, 0, "Test Piano").addPreset(128, 0, "Test Kit");
//     QVERIFY(bank.write(dir.filePath("test.sf2")));
//
// Every preset plays the same sample: a looped sine of 440 Hz at 48000 Hz,
// 4800 frames long, loud enough to be plainly audible, over the whole key
// and velocity range; a note sounds until it is released. Presets appear
// in the file in the order they were added. A writer without presets gives
// a well-formed bank that holds no preset at all.
//
// damaged() gives files that a SoundFont loader must refuse, and a bank
// that loads but cannot sound.
class Sf2Writer
{
public:
    struct Preset
    {
        int bank;
        int program;
        QByteArray name; // at most 20 bytes are stored
    };

    Sf2Writer& addPreset(int bank, int program, const QByteArray& name);
    const QList<Preset>& presets() const { return list; }
    // The bank's own name (its INAM entry), "Test bank" unless set; an
    // empty one leaves the entry out.
    Sf2Writer& setName(const QByteArray& name);

    QByteArray data() const;
    bool write(const QString& path) const;
    // The same bank as a SoundFont 3 file: its sample compressed with Ogg
    // Vorbis (by libsndfile), as .sf3 banks are. Empty if encoding fails.
    QByteArray dataSf3() const;

    enum class Damage {
        Empty,              // a file of 0 bytes
        NotRiff,            // plain text
        Truncated,          // a valid bank cut off inside its sample data
        CorruptPresetTable, // preset header chunk of an impossible size
        SilentSample,       // well-formed, one preset (0, 0), but its sample is all zeros
    };
    static QByteArray damaged(Damage damage);
    static bool writeDamaged(Damage damage, const QString& path);

    static constexpr int sampleRate = 48000;
    static constexpr int sampleFrames = 4800;

private:
    static QByteArray build(const QList<Preset>& presets, bool silent, const QByteArray& name = "Test bank",
                            const QByteArray& vorbis = QByteArray());
    QList<Preset> list;
    QByteArray bankName = "Test bank";
};

} // namespace qv::testsupport
