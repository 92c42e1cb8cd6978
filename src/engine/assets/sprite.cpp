/*
 * Fills in a sprite's fields, taking its name from its address.
 */
#include "engine/assets/sprite.h"

#include <utility>

namespace Engine {

namespace {

std::string LastSegment(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// _name is cut from _path, not from the moved parameter, so _path must stay declared first.
Sprite::Sprite(std::string path, std::filesystem::path file, int width, int height)
    : _path(std::move(path)), _name(LastSegment(_path)), _file(std::move(file)), _width(width), _height(height) {}

}  // namespace Engine
