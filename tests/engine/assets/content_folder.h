// A throw-away content root for asset tests: files are written on demand and
// the whole folder is removed when the fixture dies.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace AssetsTest {

class ContentFolder {
public:
    ContentFolder() {
        static std::atomic<int> counter{0};
        _base = std::filesystem::temp_directory_path() /
                ("rb_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(_base);
        std::filesystem::create_directories(Root());
    }
    ~ContentFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_base, ec);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // The content root sits one level down, so tests can put bait beside it.
    std::filesystem::path Root() const { return _base / "content"; }
    const std::filesystem::path& Base() const { return _base; }

    // `relative` is taken from the base folder ("content/sprites/a.svg", "secret.json").
    std::filesystem::path Write(const std::string& relative, std::string_view bytes) const {
        const std::filesystem::path file = _base / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream stream(file, std::ios::binary);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    std::filesystem::path _base;
};

inline std::string Svg(int width, int height) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"/>";
}

inline std::string Png(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\0\0\0\x0d" "IHDR", 8);
    for (std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xFF);
        }
    }
    bytes += std::string("\x08\x06\0\0\0", 5);  // depth, colour type, compression, filter, interlace
    bytes += std::string(4, '\0');               // CRC: not checked when only the size is read
    return bytes;
}

}  // namespace AssetsTest
