/*
 * Checks the banks Sf2Writer makes by loading them straight into FluidSynth. The presets
 * FluidSynth lists must match those that were added. Each preset must sound on a note, keep
 * sounding past the sample's end, and fall silent after note-off. The damaged files must be
 * refused by sfload, and the silent bank must load with one preset yet render zeros. Each Fluid
 * owns its own settings and synth and renders blocks whose peak the tests compare; all files go
 * into one QTemporaryDir shared by the tests.
 */
#include "tests/support/sf2writer.h"

#include <QTemporaryDir>
#include <QTest>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using qv::testsupport::Sf2Writer;

namespace {

struct FluidDeleter
{
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

// A bare FluidSynth, so that the writer is checked against the library
// itself and not against the program's own wrapper.
class Fluid
{
public:
    Fluid()
        : settings(new_fluid_settings())
    {
        // The synth runs at the writer's 48000 Hz, so frame counts here are sample frames: 4800 is
        // one pass of the sample, 0.1 s.
        fluid_settings_setnum(settings.get(), "synth.sample-rate", 48000.0);
        synth.reset(new_fluid_synth(settings.get()));
    }

    // Returns the font id, or FLUID_FAILED when the file is refused; the 1 asks FluidSynth to
    // reassign presets on its channels after loading.
    int load(const QString& path) { return fluid_synth_sfload(synth.get(), QFile::encodeName(path).constData(), 1); }

    QList<Sf2Writer::Preset> presets(int id) const
    {
        QList<Sf2Writer::Preset> out;
        fluid_sfont_t* font = fluid_synth_get_sfont_by_id(synth.get(), id);
        // Walks every preset of the font; FluidSynth's C-string names become the QByteArray name
        // of each Preset.
        fluid_sfont_iteration_start(font);
        while (fluid_preset_t* preset = fluid_sfont_iteration_next(font))
            out.append({fluid_preset_get_banknum(preset), fluid_preset_get_num(preset), fluid_preset_get_name(preset)});
        return out;
    }

    float peak(int frames)
    {
        std::vector<float> buffer(size_t(frames) * 2);
        // Left goes to offset 0 and right to offset 1, each with stride 2, in one buffer, so
        // buffer holds interleaved stereo. Each call also moves the synth forward by frames.
        fluid_synth_write_float(synth.get(), frames, buffer.data(), 0, 2, buffer.data(), 1, 2);
        float peak = 0.0f;
        for (float v : buffer)
            peak = std::max(peak, std::fabs(v));
        return peak;
    }

    std::unique_ptr<fluid_settings_t, FluidDeleter> settings;
    // Declared after settings, so it is destroyed first, while the settings it was built from
    // still exist.
    std::unique_ptr<fluid_synth_t, FluidDeleter> synth;
};

// Takes both lists by value, so sorting leaves the callers' lists as they were.
bool samePresets(QList<Sf2Writer::Preset> a, QList<Sf2Writer::Preset> b)
{
    // FluidSynth lists presets in its own order.
    const auto key = [](const Sf2Writer::Preset& p) { return std::make_tuple(p.bank, p.program, p.name); };
    const auto less = [&](const Sf2Writer::Preset& x, const Sf2Writer::Preset& y) { return key(x) < key(y); };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    // The four-iterator form also compares lengths, so lists of different sizes never match; two
    // empty lists match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](const auto& x, const auto& y) { return key(x) == key(y); });
}

} // namespace

class TestSf2Writer : public QObject
{
    Q_OBJECT

private slots:
    void presetsLoadAsWritten_data();
    void presetsLoadAsWritten();
    void everyPresetSoundsUntilReleased();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void silentBankLoadsButStaysSilent();

private:
    QTemporaryDir dir;
};

void TestSf2Writer::presetsLoadAsWritten_data()
{
    QTest::addColumn<QList<Sf2Writer::Preset>>("presets");
    QTest::newRow("one melodic preset") << QList<Sf2Writer::Preset>{{0, 0, "Piano"}};
    QTest::newRow("melodic, variation and drum banks")
        << QList<Sf2Writer::Preset>{{8, 4, "Var"}, {0, 5, "Five"}, {0, 4, "Four"}, {128, 0, "Kit"}};
    QTest::newRow("drum kits only") << QList<Sf2Writer::Preset>{{128, 0, "Standard"}, {128, 25, "Electronic"}};
    // Two 2-byte UTF-8 sequences: 8 + 4 + 8 bytes, exactly the 20 a preset name keeps.
    QTest::newRow("UTF-8 name of exactly 20 bytes")
        << QList<Sf2Writer::Preset>{{0, 127, QByteArray("Gunshot \xc3\xa9\xc3\xa9 twelve1")}};
    QTest::newRow("no presets") << QList<Sf2Writer::Preset>{};
}

void TestSf2Writer::presetsLoadAsWritten()
{
    QFETCH(QList<Sf2Writer::Preset>, presets);

    Sf2Writer writer;
    for (const auto& p : presets)
        writer.addPreset(p.bank, p.program, p.name);
    // The data tag names the file, so each row writes its own bank into the shared folder.
    const QString path = dir.filePath(QStringLiteral("%1.sf2").arg(QTest::currentDataTag()));
    QVERIFY(writer.write(path));

    Fluid fluid;
    const int id = fluid.load(path);
    QVERIFY(id >= 0);
    QVERIFY(samePresets(fluid.presets(id), presets));
}

void TestSf2Writer::everyPresetSoundsUntilReleased()
{
    Sf2Writer writer;
    writer.addPreset(0, 0, "Piano").addPreset(8, 4, "Var").addPreset(128, 0, "Kit");
    const QString path = dir.filePath(QStringLiteral("sounding.sf2"));
    QVERIFY(writer.write(path));

    for (const auto& preset : writer.presets()) {
        Fluid fluid;
        const int id = fluid.load(path);
        QVERIFY(id >= 0);
        // FluidSynth treats channel 9 as its drum channel by default, so bank 128 presets are
        // selected there and melodic ones on channel 0.
        const int channel = preset.bank >= 128 ? 9 : 0;
        QCOMPARE(fluid_synth_program_select(fluid.synth.get(), channel, id, preset.bank, preset.program), FLUID_OK);
        // Before any note the output must be exactly zero, so the later peak comes from the note
        // alone.
        QCOMPARE(fluid.peak(4800), 0.0f);

        fluid_synth_noteon(fluid.synth.get(), channel, 60, 100);
        QVERIFY2(fluid.peak(4800) > 0.01f, preset.name.constData());
        // Well after the sample's end the loop keeps the note going.
        fluid.peak(9600);
        QVERIFY2(fluid.peak(4800) > 0.01f, preset.name.constData());

        fluid_synth_noteoff(fluid.synth.get(), channel, 60);
        // 24000 frames (0.5 s) give the release time to finish before the next block is held under
        // 0.001.
        fluid.peak(24000);
        QVERIFY2(fluid.peak(4800) < 0.001f, preset.name.constData());
    }
}

void TestSf2Writer::damagedFilesAreRefused_data()
{
    QTest::addColumn<Sf2Writer::Damage>("damage");
    QTest::newRow("empty file") << Sf2Writer::Damage::Empty;
    QTest::newRow("not a RIFF file") << Sf2Writer::Damage::NotRiff;
    QTest::newRow("cut off in the sample data") << Sf2Writer::Damage::Truncated;
    QTest::newRow("preset table of impossible size") << Sf2Writer::Damage::CorruptPresetTable;
}

void TestSf2Writer::damagedFilesAreRefused()
{
    QFETCH(Sf2Writer::Damage, damage);
    const QString path = dir.filePath(QStringLiteral("%1.sf2").arg(QTest::currentDataTag()));
    QVERIFY(Sf2Writer::writeDamaged(damage, path));

    Fluid fluid;
    // All four rows must fail to load; SilentSample is left out because it loads.
    QCOMPARE(fluid.load(path), FLUID_FAILED);
}

void TestSf2Writer::silentBankLoadsButStaysSilent()
{
    const QString path = dir.filePath(QStringLiteral("silent.sf2"));
    QVERIFY(Sf2Writer::writeDamaged(Sf2Writer::Damage::SilentSample, path));

    Fluid fluid;
    const int id = fluid.load(path);
    QVERIFY(id >= 0);
    QCOMPARE(fluid.presets(id).size(), 1);
    fluid_synth_noteon(fluid.synth.get(), 0, 60, 127);
    // Velocity 127 is the loudest note, so a zero peak shows the sample is silent and not merely
    // quiet.
    QCOMPARE(fluid.peak(4800), 0.0f);
}

QTEST_APPLESS_MAIN(TestSf2Writer)
#include "tst_sf2writer.moc"
