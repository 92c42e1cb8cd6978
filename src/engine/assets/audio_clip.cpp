/*
 * Finds how long a clip plays from its container data, choosing a reader by extension. The WAV
 * reader walks the chunk headers, remembers the fields of fmt and computes the length when it
 * reaches data; the Ogg reader opens the file with vorbisfile and asks for its total time.
 * Failures go through Fail, which fills the optional message and returns nullopt.
 */
#include "engine/assets/audio_clip.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <utility>

// The decoder's header defines static callback tables that would be unused here.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace Engine {

namespace {

constexpr std::uint16_t WaveFormatPcm = 1;
constexpr std::uint16_t WaveFormatFloat = 3;
constexpr std::uint16_t WaveFormatExtensible = 0xFFFE;

std::optional<float> Fail(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
    return std::nullopt;
}

// Starts at the last byte, the most significant: 44 AC 00 00 gives 0xAC44, which is 44100. More
// than four bytes would not fit the result.
std::uint32_t LittleEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

std::optional<float> ReadWavLength(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    const std::uintmax_t fileSize = std::filesystem::file_size(file, ec);
    std::ifstream stream(file, std::ios::binary);
    if (ec || !stream) {
        return Fail(error, "cannot open the file");
    }
    unsigned char riff[12];
    if (!stream.read(reinterpret_cast<char*>(riff), sizeof riff) ||
        std::string_view(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE") {
        return Fail(error, "not a RIFF/WAVE file");
    }
    bool haveFormat = false;
    std::uint16_t format = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uintmax_t offset = sizeof riff;
    // offset is wider than the 32-bit chunk sizes added to it, so a huge size ends the loop
    // instead of wrapping back into the file.
    while (offset + 8 <= fileSize) {
        unsigned char header[8];
        stream.seekg(static_cast<std::streamoff>(offset));
        if (!stream.read(reinterpret_cast<char*>(header), sizeof header)) {
            break;
        }
        const std::string_view id(reinterpret_cast<char*>(header), 4);
        const std::uint32_t size = LittleEndian(header + 4, 4);
        const std::uintmax_t body = offset + 8;
        if (id == "fmt ") {
            unsigned char fmt[16];
            // The 16 bytes hold the fields used here; a longer fmt chunk is fine, as the next seek
            // starts from its stated size.
            if (size < sizeof fmt || !stream.read(reinterpret_cast<char*>(fmt), sizeof fmt)) {
                return Fail(error, "WAV fmt chunk is too short");
            }
            format = static_cast<std::uint16_t>(LittleEndian(fmt, 2));
            sampleRate = LittleEndian(fmt + 4, 4);
            byteRate = LittleEndian(fmt + 8, 4);
            blockAlign = static_cast<std::uint16_t>(LittleEndian(fmt + 12, 2));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                return Fail(error, "WAV data chunk comes before its fmt chunk");
            }
            // Writers that stream often leave the size unset or too large: trust the file.
            const std::uintmax_t bytes = std::min<std::uintmax_t>(size, fileSize - body);
            const bool framed = format == WaveFormatPcm || format == WaveFormatFloat || format == WaveFormatExtensible;
            // With 176400 bytes and a blockAlign of 4 there are 44100 frames, one second at 44100
            // Hz. The integer division drops an incomplete last frame.
            if (framed && blockAlign > 0 && sampleRate > 0) {
                return static_cast<float>(static_cast<double>(bytes / blockAlign) / sampleRate);
            }
            // Other formats may pack many samples in a block, so their length comes from the
            // average byte rate.
            if (byteRate > 0) {
                return static_cast<float>(static_cast<double>(bytes) / byteRate);
            }
            return Fail(error, "WAV fmt chunk has no sample rate");
        }
        offset = body + size + (size & 1U);  // chunks are padded to even sizes
    }
    return Fail(error, haveFormat ? "WAV file has no data chunk" : "WAV file has no fmt chunk");
}

std::optional<float> ReadOggLength(const std::filesystem::path& file, std::string* error) {
    OggVorbis_File vorbis;
    const int opened = ov_fopen(file.c_str(), &vorbis);
    if (opened != 0) {
        return Fail(error, "not an Ogg Vorbis file (decoder error " + std::to_string(opened) + ")");
    }
    // -1 asks for the whole file, not one logical stream; a failure comes back as a negative
    // value.
    const double seconds = ov_time_total(&vorbis, -1);
    ov_clear(&vorbis);
    if (seconds < 0) {
        return Fail(error, "Ogg Vorbis file has no readable length");
    }
    return static_cast<float>(seconds);
}

}  // namespace

// _name reads file before _file moves from it, which holds while _name is declared first.
AudioClip::AudioClip(std::string path, std::filesystem::path file, float length)
    : _path(std::move(path)), _name(file.stem().string()), _file(std::move(file)), _length(length) {}

std::optional<float> ReadAudioLength(const std::filesystem::path& file, std::string* error) {
    // The comparison is case-sensitive, so ".WAV" is refused.
    const std::string extension = file.extension().string();
    if (extension == ".wav") {
        return ReadWavLength(file, error);
    }
    if (extension == ".ogg") {
        return ReadOggLength(file, error);
    }
    return Fail(error, "not a .wav or .ogg file");
}

}  // namespace Engine
