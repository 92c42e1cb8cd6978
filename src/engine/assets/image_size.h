// Reads the natural size of a sprite file without decoding it: the IHDR chunk
// of a PNG, or the root element's width/height (else its viewBox) of an SVG.
// Only the start of the file is read. Callable from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// nullopt when the bytes are not a PNG with a sane IHDR; *error says why.
std::optional<ImageSize> ReadPngSize(std::string_view bytes, std::string* error);
// nullopt when no root <svg> element with a usable size is found; *error says why.
// Lengths in px (or no unit), pt, pc, mm, cm and in are converted at 96 px per
// inch; a percentage or another unit falls back to the viewBox.
std::optional<ImageSize> ReadSvgSize(std::string_view text, std::string* error);

// Picks the reader by extension (".png" or ".svg"). *error says why on nullopt.
std::optional<ImageSize> ReadImageSize(const std::filesystem::path& file, std::string* error);

}  // namespace Engine
