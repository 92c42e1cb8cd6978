// A sprite: an image asset with its address and natural size. Sprites are
// immutable and shared; Assets hands out one Sprite per file, so two
// references to the same picture compare equal as pointers. Game code that
// compares pictures "by name" uses Name(), which two files in different
// folders may share.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class Sprite {
public:
    // `path` is the address under the sprites folder ("ui/panel"); `file` the file it came from.
    Sprite(std::string path, std::filesystem::path file, int width, int height);

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& Path() const { return _path; }
    // The last segment of the address: the file name without its extension.
    const std::string& Name() const { return _name; }
    const std::filesystem::path& File() const { return _file; }
    // Natural size in pixels, as the file declares it.
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    std::string _path;
    std::string _name;
    std::filesystem::path _file;
    int _width;
    int _height;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace Engine
