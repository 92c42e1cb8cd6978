/*
 * Plays an Ogg Vorbis track by adding its samples to an interleaved stereo float mix, from the
 * file or, once the whole track is decoded, from memory. Open checks the file and may take a ready
 * DecodedTrack; otherwise DecodeInBackground can make one on a worker, which publishes it through
 * the Job. Render looks for it at the start of each buffer and goes on from the same _position,
 * counted in frames. The ready flag is stored with release and loaded with acquire, so whoever
 * sees it set also sees the track.
 */
#include "engine/audio/music_stream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>

#include "engine/core/log.h"

namespace Engine {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool HaveThreads = false;
#else
constexpr bool HaveThreads = true;
#endif

constexpr int ReadFrames = 4096;
constexpr int BigEndian = std::endian::native == std::endian::big ? 1 : 0;
// Brings 16-bit samples into -1..1: 16384 becomes 0.5 and -32768 becomes -1.
constexpr float FromSample = 1.0f / 32768.0f;

// Up to `frames` frames of 16-bit samples; what ov_read returns, in frames.
long ReadSamples(OggVorbis_File& vf, std::int16_t* out, int frames, int channels, int& bitstream) {
    // ov_read counts in bytes and may give less than asked: 4096 stereo frames ask for 16384
    // bytes, and 4608 bytes back are 1152 frames. Zero is the end of the track, and a negative
    // error code is passed on as it is.
    const long bytes = ov_read(&vf, reinterpret_cast<char*>(out), frames * channels * 2, BigEndian, 2, 1, &bitstream);
    return bytes > 0 ? bytes / (2 * channels) : bytes;
}
// The decoded samples into the mix, the same sums as one sample at a time:
// in fixed steps of a few frames, which vectorise at -O2 too, then the rest.
constexpr int Step = 8;

void AddStereo(float* out, const std::int16_t* in, int frames, float scale) {
    const int count = 2 * frames;
    int i = 0;
    // With 10 stereo frames count is 20: two steps take 16 samples and the loop below takes the
    // last 4.
    for (; i + Step <= count; i += Step) {
        for (int l = 0; l < Step; ++l) out[i + l] += static_cast<float>(in[i + l]) * scale;
    }
    for (; i < count; ++i) out[i] += static_cast<float>(in[i]) * scale;
}

void AddMono(float* out, const std::int16_t* in, int frames, float scale) {
    int i = 0;
    for (; i + Step <= frames; i += Step) {
        float s[Step];
        for (int l = 0; l < Step; ++l) s[l] = static_cast<float>(in[i + l]) * scale;
        for (int l = 0; l < Step; ++l) {
            // One mono sample goes to both sides: sample 5 is added to out[10] and out[11].
            out[2 * (i + l)] += s[l];
            out[2 * (i + l) + 1] += s[l];
        }
    }
    for (; i < frames; ++i) {
        const float s = static_cast<float>(in[i]) * scale;
        out[2 * i] += s;
        out[2 * i + 1] += s;
    }
}

// Read errors in a row after which a buffer is left silent rather than retried.
constexpr int MaxReadErrors = 8;

std::string VorbisError(int code) {
    switch (code) {
        case OV_ENOTVORBIS: return "not Ogg Vorbis";
        case OV_EBADHEADER: return "a damaged header";
        case OV_EVERSION: return "an unknown Vorbis version";
        case OV_EREAD: return "a read error";
        case OV_EFAULT:
        case OV_EIMPL:
        case OV_EINVAL: return "a decoder fault";
        case OV_HOLE: return "a gap in the data";
        case OV_EBADLINK: return "a damaged link";
        default: return "error " + std::to_string(code);
    }
}

}  // namespace

// ov_clear runs only after an ov_fopen that succeeded, which Open marks with `open`. A File
// dropped by an early return there still closes its handle.
struct MusicStream::File {
    OggVorbis_File vf{};
    bool open = false;
    ~File() {
        if (open) ov_clear(&vf);
    }
};

// Shared by the stream and its worker. Until ready is set, track belongs to the worker alone;
// afterwards it is only read.
struct MusicStream::Job {
    std::filesystem::path file;
    std::atomic<bool> cancel{false};
    std::atomic<bool> ready{false};             // track is set and no longer written
    std::shared_ptr<const DecodedTrack> track;  // nullptr when the decode failed
};

std::shared_ptr<const DecodedTrack> DecodeTrack(const std::filesystem::path& file, std::string* error,
                                                const std::atomic<bool>* cancel) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<const DecodedTrack> {
        if (error) *error = why;
        return nullptr;
    };
    OggVorbis_File vf{};
    if (int code = ov_fopen(file.string().c_str(), &vf); code != 0) {
        return fail(code == OV_EREAD ? "cannot be read" : VorbisError(code));
    }
    auto track = std::make_shared<DecodedTrack>();
    track->file = file;
    const vorbis_info* info = ov_info(&vf, -1);
    // For ov_pcm_total -1 means the whole file, all links together. It gives a negative code when
    // the file cannot be seeked, which the test for total <= 0 catches.
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    std::string why;
    if (!info || info->channels < 1 || info->channels > 2) {
        why = "not mono or stereo";
    } else if (total <= 0) {
        why = "no length in its header";
    } else {
        track->channels = info->channels;
        track->samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(info->channels));
    }
    int bitstream = 0;
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(ReadFrames) * 2);
    // A reason set above keeps the loop from running, so those failures also pass the ov_clear
    // below.
    while (why.empty()) {
        // A cancel returns without setting the error, which is how the worker tells it from a
        // failure and logs nothing.
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            ov_clear(&vf);
            return nullptr;
        }
        const long n = ReadSamples(vf, buffer.data(), ReadFrames, track->channels, bitstream);
        if (n == 0) break;
        // Any error ends the decode, where playing from the file tries to go on: with samples left
        // out, all later frames would sit at the wrong index.
        if (n < 0) {
            why = VorbisError(static_cast<int>(n)) + " at frame " + std::to_string(track->Frames());
            break;
        }
        // A chained file can change its format from one link to the next, while the samples are
        // stored with one channel count throughout.
        const vorbis_info* now = ov_info(&vf, bitstream);
        if (!now || now->channels != track->channels) {
            why = "its channel count changes at frame " + std::to_string(track->Frames());
            break;
        }
        track->samples.insert(track->samples.end(), buffer.begin(), buffer.begin() + n * track->channels);
    }
    ov_clear(&vf);
    // Decoding can end short without an error. The frame count has to match, as positions in the
    // file and in the samples are used interchangeably.
    if (why.empty() && track->Frames() != total) {
        why = "damaged: " + std::to_string(track->Frames()) + " of its " + std::to_string(total) + " frames decode";
    }
    if (!why.empty()) return fail(why);
    return track;
}

std::unique_ptr<MusicStream> MusicStream::Open(const std::filesystem::path& file, int rate, bool loop,
                                               std::shared_ptr<const DecodedTrack> decoded, std::string* error) {
    std::unique_ptr<MusicStream> stream(new MusicStream());
    stream->_path = file;
    stream->_loop = loop;
    stream->_job = std::make_shared<Job>();
    stream->_job->file = file;
    auto opened = std::make_unique<File>();
    if (int code = ov_fopen(file.string().c_str(), &opened->vf); code != 0) {
        if (error) *error = code == OV_EREAD ? "cannot be read" : VorbisError(code);
        return nullptr;
    }
    opened->open = true;
    const vorbis_info* info = ov_info(&opened->vf, -1);
    const ogg_int64_t total = ov_pcm_total(&opened->vf, -1);
    // Frames go into the mix one for one, without resampling, so a file at another rate would play
    // at the wrong speed and pitch.
    if (!info || info->channels < 1 || info->channels > 2 || info->rate != rate || total <= 0) {
        if (error) *error = "not mono or stereo at " + std::to_string(rate) + " Hz with a known length";
        return nullptr;
    }
    stream->_channels = info->channels;
    stream->_frames = total;
    // Samples that differ from the opened file in path, channels or length are ignored, and the
    // stream reads the file instead.
    if (decoded && decoded->file == file && decoded->channels == info->channels && decoded->Frames() == total) {
        // Played from the decoded samples from the first buffer on: the file is not needed.
        stream->_job->track = std::move(decoded);
        stream->_job->ready.store(true, std::memory_order_release);
    } else {
        stream->_file = std::move(opened);
    }
    return stream;
}

MusicStream::~MusicStream() {
    // Set before the join: the worker checks the flag before each read of at most 4096 frames, so
    // the join need not wait for the whole track.
    if (_job) _job->cancel.store(true, std::memory_order_relaxed);
    if (_worker.joinable()) _worker.join();
}

void MusicStream::DecodeInBackground() {
    // A thread stays joinable after it has run until it is joined, so a stream starts one worker
    // at most, even when the decode failed.
    if (!HaveThreads || _worker.joinable() || _job->ready.load(std::memory_order_acquire)) return;
    _worker = std::thread([job = _job] {
        std::string error;
        std::shared_ptr<const DecodedTrack> track = DecodeTrack(job->file, &error, &job->cancel);
        if (!track && !error.empty()) {
            Log::Error("Audio: cannot decode \"" + job->file.string() + "\" whole (" + error +
                       "); it goes on playing from the file");
        }
        // Has to come before the store to ready, which publishes it. A failed or cancelled decode
        // sets ready as well, with a null track: DecodeFinished is then true and Decoded gives
        // nullptr.
        job->track = std::move(track);
        job->ready.store(true, std::memory_order_release);
    });
}

std::shared_ptr<const DecodedTrack> MusicStream::Decoded() const {
    return _job->ready.load(std::memory_order_acquire) ? _job->track : nullptr;
}

bool MusicStream::DecodeFinished() const { return _job->ready.load(std::memory_order_acquire); }

void MusicStream::TakeDecoded() {
    if (_decoded || !_job->ready.load(std::memory_order_acquire) || !_job->track) return;
    _decoded = _job->track;
    // _position is the next frame due from the file, so the decoded samples go on there with no
    // gap or repeat.
    _switchedAt.store(_position.load(std::memory_order_relaxed), std::memory_order_release);
    _file.reset();
}

void MusicStream::Render(float* out, int frames) {
    if (_paused.load(std::memory_order_relaxed) || Finished()) return;
    TakeDecoded();
    const float gain = Gain();
    int done = 0;
    int errors = 0;
    // One call may give fewer frames than asked, and 0 when a looping track wraps. With 100
    // decoded frames left and a buffer of 512, the calls give 100, 0 and 412, so the loop closes
    // within the buffer.
    while (done < frames && !Finished() && errors < MaxReadErrors) {
        const int n = _decoded ? RenderDecoded(out + 2 * done, frames - done, gain)
                               : RenderFromFile(out + 2 * done, frames - done, gain);
        if (n < 0) {
            ++errors;
            continue;
        }
        errors = 0;
        done += n;
    }
}

// Frames rendered; 0 at the end of the track (then it wraps or finishes); -1 on a read error.
int MusicStream::RenderFromFile(float* out, int frames, float gain) {
    if (!_file) {
        _finished.store(true, std::memory_order_release);
        return 0;
    }
    std::int16_t pcm[ReadFrames * 2];
    int bitstream = 0;
    const long n = ReadSamples(_file->vf, pcm, std::min(frames, ReadFrames), _channels, bitstream);
    if (n < 0) {
        // A gap in the data: the position follows the decoder, so the whole track stays in step.
        _position.store(ov_pcm_tell(&_file->vf), std::memory_order_release);
        return -1;
    }
    if (n == 0) {
        // If the seek fails the track finishes: reads at the end would go on giving 0, and the
        // loop in Render would not end.
        if (_loop && ov_pcm_seek(&_file->vf, 0) == 0) {
            _position.store(0, std::memory_order_release);
        } else {
            _finished.store(true, std::memory_order_release);
        }
        return 0;
    }
    const float scale = gain * FromSample;
    for (long i = 0; i < n; ++i) {
        const float l = static_cast<float>(pcm[i * _channels]) * scale;
        // pcm is packed by channel count: frame 3 is pcm[6] and pcm[7] in stereo but pcm[3] in
        // mono, which then serves both sides.
        const float r = _channels == 2 ? static_cast<float>(pcm[i * 2 + 1]) * scale : l;
        out[2 * i] += l;
        out[2 * i + 1] += r;
    }
    _position.store(ov_pcm_tell(&_file->vf), std::memory_order_release);
    return static_cast<int>(n);
}

int MusicStream::RenderDecoded(float* out, int frames, float gain) {
    const std::int64_t at = _position.load(std::memory_order_relaxed);
    const std::int64_t total = _decoded->Frames();
    if (at >= total) {
        if (_loop) {
            _position.store(0, std::memory_order_release);
        } else {
            _finished.store(true, std::memory_order_release);
        }
        return 0;
    }
    // The minimum is taken in 64 bits and is no larger than frames, so the cast to int loses
    // nothing even on a long track.
    const int n = static_cast<int>(std::min<std::int64_t>(frames, total - at));
    // Frames become samples here: frame 1000 of a stereo track starts at sample 2000.
    const std::int16_t* in = _decoded->samples.data() + at * _channels;
    const float scale = gain * FromSample;
    if (_channels == 2) {
        AddStereo(out, in, n, scale);
    } else {
        AddMono(out, in, n, scale);
    }
    _position.store(at + n, std::memory_order_release);
    return n;
}

}  // namespace Engine
