// A take exported to WAV and FLAC, read back with libsndfile: its format,
// its length with the tail, its notes where the take has them, and the same
// notes as the fluidsynth program plays from the take saved as a MIDI file;
// and the exports that fail or are cancelled, which leave no file.

#include "instrument/midifile.h"
#include "instrument/take.h"
#include "instrument/takeexport.h"
#include "tests/support/sf2writer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using qv::instrument::Take;
using qv::instrument::TakeExportOptions;
using qv::instrument::TakeLayer;
using qv::testsupport::Sf2Writer;

using Onsets = QList<qint64>;

namespace {

constexpr double rate = 48000.0;
constexpr qint64 takeLength = 96000;
// An event sounds at FluidSynth's next 64-frame step; onsets within one
// period of 256 frames count as the same.
constexpr qint64 tolerance = 256;

// Notes apart, each ending well before the next, at frames off FluidSynth's
// 64-frame grid: keys on the first sound, a sound change, drums, and an
// overdub with more of both. Frames are given at 48 kHz and placed at the
// take's rate.
Take separateNotes(double takeRate = rate)
{
    Take take(takeRate);
    const auto at = [takeRate](std::int64_t frame) { return std::int64_t(std::llround(frame * takeRate / rate)); };
    take.setLength(at(takeLength));
    take.setTempo(120);
    TakeLayer first;
    first.events = {
        {at(4810), 0x90, 60, 100},
        {at(9600), 0x80, 60, 0},
        {at(19250), 0x90, 64, 100},
        {at(24000), 0x80, 64, 0},
        {at(28000), 0xC0, 5, 0},
        {at(33630), 0x90, 67, 100},
        {at(38400), 0x80, 67, 0},
        {at(48020), 0x99, 36, 100},
        {at(52800), 0x89, 36, 0},
    };
    take.addLayer(first, take.length());
    TakeLayer second;
    second.events = {
        {at(62410), 0x90, 62, 100},
        {at(67200), 0x80, 62, 0},
        {at(76830), 0x99, 38, 100},
        {at(81600), 0x89, 38, 0},
    };
    take.addLayer(second, take.length());
    return take;
}

const Onsets keyOnsets = {4810, 19250, 33630, 62410};
const Onsets drumOnsets = {48020, 76830};

QString writeBank(const QTemporaryDir& dir)
{
    Sf2Writer bank;
    bank.addPreset(0, 0, "Test Piano").addPreset(0, 5, "Test Strings").addPreset(128, 0, "Test Kit");
    const QString path = dir.filePath(QStringLiteral("bank.sf2"));
    return bank.write(path) ? path : QString();
}

TakeExportOptions dryOptions(const QString& bank)
{
    TakeExportOptions options;
    options.bankPath = bank;
    options.levels = {90, 0, 0, 100, 100, 64}; // no reverb, no chorus
    return options;
}

struct Sound
{
    SF_INFO info{};
    std::vector<float> samples; // interleaved
};

Sound readSound(const QString& path)
{
    Sound sound;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &sound.info);
    if (!file)
        return sound;
    sound.samples.resize(std::size_t(sound.info.frames * sound.info.channels));
    sf_readf_float(file, sound.samples.data(), sound.info.frames);
    sf_close(file);
    return sound;
}

// Where notes begin: the first sample at a fifth of the loudest after a
// stretch of 64 frames below a fiftieth of it. The bank's sine starts at
// once and ends within milliseconds of its note-off.
Onsets onsetsOf(const Sound& sound)
{
    const int channels = std::max(1, sound.info.channels);
    const qint64 frames = qint64(sound.samples.size()) / channels;
    std::vector<float> level(std::size_t(frames), 0.0f);
    float peak = 0.0f;
    for (qint64 i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c)
            level[std::size_t(i)] = std::max(level[std::size_t(i)], std::fabs(sound.samples[std::size_t(i * channels + c)]));
        peak = std::max(peak, level[std::size_t(i)]);
    }
    Onsets onsets;
    if (peak <= 0.0f)
        return onsets;
    bool quiet = true;
    for (qint64 start = 0; start < frames; start += 64) {
        const qint64 end = std::min(frames, start + 64);
        const float loudest = *std::max_element(level.begin() + start, level.begin() + end);
        if (loudest < peak / 50) {
            quiet = true;
            continue;
        }
        if (!quiet)
            continue;
        for (qint64 i = start; i < end; ++i) {
            if (level[std::size_t(i)] >= peak / 5) {
                onsets << i;
                quiet = false;
                break;
            }
        }
    }
    return onsets;
}

QString describe(const Onsets& onsets)
{
    QStringList list;
    for (qint64 onset : onsets)
        list << QString::number(onset);
    return list.join(QLatin1Char(' '));
}

bool sameOnsets(const Onsets& found, const Onsets& wanted)
{
    if (found.size() != wanted.size())
        return false;
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (std::abs(found[i] - wanted[i]) > tolerance)
            return false;
    }
    return true;
}

QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TakeExportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exported_data();
    void exported();
    void asTheMidiFileSounds();
    void fails_data();
    void fails();
    void cancelled();
};

void TakeExportTest::exported_data()
{
    QTest::addColumn<TakeExportOptions::Format>("format");
    QTest::addColumn<int>("fileFormat");
    QTest::addColumn<int>("drums"); // the drums' level
    QTest::addColumn<double>("takeRate");
    QTest::addColumn<Onsets>("onsets");

    Onsets all = keyOnsets + drumOnsets;
    std::sort(all.begin(), all.end());
    const int wav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const int flac = SF_FORMAT_FLAC | SF_FORMAT_PCM_24;
    QTest::newRow("WAV, 16-bit") << TakeExportOptions::Format::Wav << wav << 100 << rate << all;
    QTest::newRow("FLAC, 24-bit") << TakeExportOptions::Format::Flac << flac << 100 << rate << all;
    QTest::newRow("drums' level at 0: keys alone") << TakeExportOptions::Format::Wav << wav << 0 << rate << keyOnsets;
    QTest::newRow("take recorded at 44.1 kHz") << TakeExportOptions::Format::Wav << wav << 100 << 44100.0 << all;
}

void TakeExportTest::exported()
{
    QFETCH(TakeExportOptions::Format, format);
    QFETCH(int, fileFormat);
    QFETCH(int, drums);
    QFETCH(double, takeRate);
    QFETCH(Onsets, onsets);

    QTemporaryDir dir;
    const QString bank = writeBank(dir);
    QVERIFY(!bank.isEmpty());
    TakeExportOptions options = dryOptions(bank);
    options.format = format;
    options.levels[qv::audio::Engine::Drums] = drums;
    const QString path = dir.filePath(QStringLiteral("take.out"));
    QList<double> progress;
    QString error;
    QVERIFY2(qv::instrument::exportTake(separateNotes(takeRate), path, options, error,
                                        [&progress](double done) {
                                            progress << done;
                                            return true;
                                        }),
             qPrintable(error));
    QVERIFY(error.isEmpty());
    // Nothing beside it: the temporary file took its name.
    QCOMPARE(entries(dir), QStringList({"bank.sf2", "take.out"}));

    const Sound sound = readSound(path);
    QCOMPARE(sound.info.format, fileFormat);
    QCOMPARE(sound.info.channels, 2);
    QCOMPARE(sound.info.samplerate, 48000);
    QCOMPARE(sound.info.frames, takeLength + 2 * 48000); // the take and its tail
    const Onsets found = onsetsOf(sound);
    QVERIFY2(sameOnsets(found, onsets), qPrintable(describe(found) + QStringLiteral(" / ") + describe(onsets)));

    QVERIFY(!progress.isEmpty());
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
    QVERIFY(progress.first() > 0.0);
    QCOMPARE(progress.last(), 1.0);
}

// The export sounds note for note as what another program makes of the
// take saved as a MIDI file: the fluidsynth program with the same bank.
void TakeExportTest::asTheMidiFileSounds()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("fluidsynth"));
    if (program.isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL("the fluidsynth program is missing (scripts/install-deps installs it)");
        QSKIP("the fluidsynth program is not installed");
    }
    QTemporaryDir dir;
    const QString bank = writeBank(dir);
    QVERIFY(!bank.isEmpty());
    const Take take = separateNotes();
    QString error;
    const QString exported = dir.filePath(QStringLiteral("take.wav"));
    QVERIFY2(qv::instrument::exportTake(take, exported, dryOptions(bank), error), qPrintable(error));
    const QString midi = dir.filePath(QStringLiteral("take.mid"));
    QVERIFY2(qv::instrument::saveMidiFile(take, midi, error), qPrintable(error));

    const QString rendered = dir.filePath(QStringLiteral("fluidsynth.wav"));
    QProcess fluidsynth;
    fluidsynth.setProcessChannelMode(QProcess::MergedChannels);
    fluidsynth.start(program, {"-n", "-i", "-q", "-R", "0", "-C", "0", "-r", "48000", "-g", "0.5", "-F", rendered,
                               bank, midi});
    QVERIFY2(fluidsynth.waitForFinished(60000), qPrintable(fluidsynth.errorString()));
    QVERIFY2(fluidsynth.exitStatus() == QProcess::NormalExit && fluidsynth.exitCode() == 0,
             fluidsynth.readAll().constData());

    const Onsets ours = onsetsOf(readSound(exported));
    const Onsets theirs = onsetsOf(readSound(rendered));
    QCOMPARE(theirs.size(), keyOnsets.size() + drumOnsets.size());
    QVERIFY2(sameOnsets(ours, theirs), qPrintable(describe(ours) + QStringLiteral(" / ") + describe(theirs)));
}

void TakeExportTest::fails_data()
{
    QTest::addColumn<bool>("bankThere");
    QTest::addColumn<QString>("relative");

    QTest::newRow("bank missing") << false << QStringLiteral("take.wav");
    QTest::newRow("folder missing") << true << QStringLiteral("missing/take.wav");
    QTest::newRow("path is a folder") << true << QStringLiteral("folder");
}

void TakeExportTest::fails()
{
    QFETCH(bool, bankThere);
    QFETCH(QString, relative);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString bank = bankThere ? writeBank(dir) : dir.filePath(QStringLiteral("nowhere.sf2"));
    const QStringList before = entries(dir);
    QString error;
    QVERIFY(!qv::instrument::exportTake(separateNotes(), dir.filePath(relative), dryOptions(bank), error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(entries(dir), before);
}

// Cancelled halfway, the export leaves no file, and one already at its path
// as it was.
void TakeExportTest::cancelled()
{
    QTemporaryDir dir;
    const QString bank = writeBank(dir);
    const QString path = dir.filePath(QStringLiteral("take.flac"));
    {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier export");
    }
    TakeExportOptions options = dryOptions(bank);
    options.format = TakeExportOptions::Format::Flac;
    QString error = QStringLiteral("stale");
    int calls = 0;
    QVERIFY(!qv::instrument::exportTake(separateNotes(), path, options, error, [&calls](double done) {
        ++calls;
        return done < 0.5;
    }));
    QVERIFY(error.isEmpty());
    QVERIFY(calls > 1);
    QCOMPARE(entries(dir), QStringList({"bank.sf2", "take.flac"}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier export"));
}

QTEST_GUILESS_MAIN(TakeExportTest)
#include "tst_takeexport.moc"
