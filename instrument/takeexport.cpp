#include "instrument/takeexport.h"

#include "audio/playback.h"
#include "audio/synthesizer.h"

#include <QFile>
#include <QSaveFile>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::instrument {

namespace {

constexpr int drumChannel = 9;
constexpr unsigned blockFrames = 1024;
constexpr std::int64_t progressBlocks = 12;

// libsndfile writes through the QSaveFile, which keeps the file under a
// temporary name until it is committed. WAV and FLAC seek back to finish
// their headers; nothing is read.
sf_count_t fileLength(void* file)
{
    return static_cast<QSaveFile*>(file)->size();
}

sf_count_t fileSeek(sf_count_t offset, int whence, void* data)
{
    auto* file = static_cast<QSaveFile*>(data);
    qint64 to = offset;
    if (whence == SEEK_CUR)
        to += file->pos();
    else if (whence == SEEK_END)
        to += file->size();
    return file->seek(to) ? file->pos() : -1;
}

sf_count_t fileRead(void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t fileWrite(const void* data, sf_count_t count, void* file)
{
    return static_cast<QSaveFile*>(file)->write(static_cast<const char*>(data), count);
}

sf_count_t fileTell(void* file)
{
    return static_cast<QSaveFile*>(file)->pos();
}

} // namespace

bool exportTake(const Take& take, const QString& path, const TakeExportOptions& options, QString& error,
                const TakeExportProgress& progress)
{
    error.clear();
    audio::Synthesizer synth(options.sampleRate);
    QByteArray bankError;
    if (!synth.loadBank(QFile::encodeName(options.bankPath), bankError)) {
        error = QString::fromUtf8(bankError);
        return false;
    }
    audio::PlaybackScript script = take.script();
    script.loop = false; // one pass
    // A take recorded at another rate than the export's: its frames move
    // to the export's clock.
    if (take.sampleRate() > 0 && take.sampleRate() != synth.sampleRate()) {
        const double scale = synth.sampleRate() / take.sampleRate();
        for (audio::ScriptEvent& event : script.events)
            event.frame = std::llround(double(event.frame) * scale);
        script.length = std::llround(double(script.length) * scale);
    }
    synth.programSelect(drumChannel, audio::SoundEntry{options.kitBank, options.kitProgram, {}});
    for (const audio::ChannelProgram& sound : script.programs)
        synth.programSelect(sound.channel, audio::SoundEntry{sound.bank, sound.program, {}});
    for (int i = 0; i < audio::Engine::levelCount; ++i)
        audio::Engine::applyLevelTo(synth, audio::Engine::Level(i), options.levels[std::size_t(i)]);

    // The master gain moves to its level over one block; a block of silence
    // thrown away first puts it there, as it is in the running engine.
    std::vector<float> buffer(std::size_t(blockFrames) * 2);
    synth.render(buffer.data(), 64);

    SF_INFO info{};
    info.samplerate = int(std::lround(synth.sampleRate()));
    info.channels = 2;
    info.format = options.format == TakeExportOptions::Format::Flac ? (SF_FORMAT_FLAC | SF_FORMAT_PCM_24)
                                                                    : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    SF_VIRTUAL_IO io{fileLength, fileSeek, fileRead, fileWrite, fileTell};
    SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sound) {
        error = QString::fromUtf8(sf_strerror(nullptr));
        file.cancelWriting();
        return false;
    }
    // The synthesizer's soft clipper keeps samples within full scale; this
    // makes sure a stray one clips rather than wraps round.
    sf_command(sound, SFC_SET_CLIPPING, nullptr, SF_TRUE);

    const std::int64_t total = std::max<std::int64_t>(0, script.length) + std::llround(std::max(0.0, options.tailSeconds) * synth.sampleRate());
    audio::PlaybackCursor cursor;
    bool playing = script.length > 0;
    bool written = true;
    bool cancelled = false;
    for (std::int64_t at = 0; at < total; at += blockFrames) {
        const std::int64_t frames = std::min<std::int64_t>(blockFrames, total - at);
        float* out = buffer.data();
        const auto render = [&out, &synth](std::int64_t count) {
            if (count <= 0)
                return;
            synth.render(out, unsigned(count));
            out += count * 2;
        };
        const auto send = [&synth](std::uint32_t m) {
            synth.play(std::uint8_t(m >> 16), std::uint8_t(m >> 8), std::uint8_t(m));
        };
        if (playing)
            playing = cursor.play(script, 0, at, frames, send, render);
        else
            render(frames);
        if (sf_writef_float(sound, buffer.data(), frames) != frames) {
            written = false;
            break;
        }
        // A quarter of a second of sound at a time is plenty for a
        // progress bar, and lets a cancel in at once.
        const bool last = at + frames >= total;
        if (progress && (last || (at / blockFrames) % progressBlocks == progressBlocks - 1)
            && !progress(double(at + frames) / double(total))) {
            cancelled = true;
            break;
        }
    }
    if (!written || file.error() != QFileDevice::NoError) {
        error = file.error() != QFileDevice::NoError ? file.errorString() : QString::fromUtf8(sf_strerror(sound));
        written = false;
    }
    sf_close(sound);
    if (!written || cancelled) {
        file.cancelWriting();
        return false;
    }
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace qv::instrument
