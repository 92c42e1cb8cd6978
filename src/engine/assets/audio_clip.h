// An audio clip: a sound asset with its address and length. Clips are
// immutable and shared; Assets hands out one AudioClip per file. The samples
// are not decoded here: the audio backend opens File() when it plays the clip.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class AudioClip {
public:
    // `path` is the address under the audio folder ("music/theme"); `file` the file it came from.
    AudioClip(std::string path, std::filesystem::path file, float length);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name without its extension ("theme").
    const std::string& Name() const { return _name; }
    const std::string& Path() const { return _path; }
    const std::filesystem::path& File() const { return _file; }
    // Playing time in seconds.
    float Length() const { return _length; }

private:
    std::string _path;
    std::string _name;
    std::filesystem::path _file;
    float _length;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// Length in seconds of a file, by extension: ".wav" from its RIFF header (the
// fmt and data chunks, skipping to them; the samples are not read), ".ogg"
// through the Ogg Vorbis decoder, which seeks to the last page. nullopt when
// the file is not a usable clip; *error says why. Callable from any thread.
std::optional<float> ReadAudioLength(const std::filesystem::path& file, std::string* error);

}  // namespace Engine
