/*
 * Looks up content by address and hands out shared objects. FindFile joins the address to one of
 * three folders and tries the extensions of its kind in order; the Has methods stop there, while
 * the Load methods go on to read the file or its header. LoadJson, LoadSprite and LoadAudioClip
 * ask their map first and add to it afterwards, and LoadAllSprites goes through LoadSprite for
 * each address it collects. Text from LoadText is read anew on each call.
 */
#include "engine/assets/assets.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/assets/asset_address.h"
#include "engine/assets/image_size.h"
#include "engine/assets/json_read.h"

namespace Engine {

namespace {

// In order of preference when an address has more than one file.
constexpr std::array<std::string_view, 2> TextExtensions = {".json", ".txt"};
constexpr std::array<std::string_view, 2> SpriteExtensions = {".svg", ".png"};
constexpr std::array<std::string_view, 2> AudioExtensions = {".ogg", ".wav"};

// Asks through the error_code overload, so a file that cannot be examined counts as absent instead
// of throwing.
bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

// The subfolders are built from _root, not from the moved-out parameter, so _root has to stay
// declared before them.
Assets::Assets(std::filesystem::path root)
    : _root(std::move(root)), _spriteFolder(_root / "sprites"), _audioFolder(_root / "audio") {}

std::optional<std::filesystem::path> Assets::FindFile(const std::filesystem::path& folder, std::string_view address,
                                                      std::span<const std::string_view> extensions) const {
    const std::optional<std::filesystem::path> base = ResolveAssetAddress(folder, address);
    if (!base) {
        return std::nullopt;
    }
    for (const std::string_view extension : extensions) {
        // The extension is appended, not replaced, so a dot in the address survives: "ui/v1.2"
        // becomes "ui/v1.2.svg".
        std::filesystem::path file = *base;
        file += extension;
        if (IsRegularFile(file)) {
            return file;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Assets::LoadText(std::string_view address) const {
    const std::optional<std::filesystem::path> file = FindFile(_root, address, TextExtensions);
    if (!file) {
        return std::nullopt;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(*file, ec);
    std::ifstream stream(*file, std::ios::binary);
    // When file_size fails it returns the largest uintmax_t, so the buffer is made empty instead.
    // An empty file passes the read below and gives an empty string.
    std::string text(ec ? 0 : size, '\0');
    if (ec || !stream || !stream.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        Log::Error("Text asset '" + file->string() + "' exists but cannot be read");
        return std::nullopt;
    }
    return text;
}

bool Assets::HasText(std::string_view address) const {
    return FindFile(_root, address, TextExtensions).has_value();
}

std::shared_ptr<const nlohmann::json> Assets::LoadJson(std::string_view address, std::string* error) {
    if (error) error->clear();
    std::string key(address);
    auto cached = _json.find(key);
    if (cached == _json.end()) {
        // A missing text is not cached, so a later call looks on disk again. A failed parse is:
        // its entry keeps a null value with the reason, and later calls report the same without
        // reading.
        std::optional<std::string> text = LoadText(address);
        if (!text) return nullptr;
        ParsedText parsed;
        auto value = std::make_shared<nlohmann::json>();
        if (JsonRead::Parse(*text, *value, &parsed.error)) parsed.value = std::move(value);
        cached = _json.emplace(std::move(key), std::move(parsed)).first;
    }
    if (error) *error = cached->second.error;
    return cached->second.value;
}

SpriteRef Assets::LoadSprite(std::string_view address) {
    const std::string key(address);
    if (const auto cached = _sprites.find(key); cached != _sprites.end()) {
        return cached->second;
    }
    const std::optional<std::filesystem::path> file = FindFile(_spriteFolder, address, SpriteExtensions);
    return file ? LoadSpriteFile(key, *file) : nullptr;
}

SpriteRef Assets::LoadSpriteFile(const std::string& address, const std::filesystem::path& file) {
    std::string error;
    const std::optional<ImageSize> size = ReadImageSize(file, &error);
    // A refused file leaves no cache entry, so each further load of it reads and logs again.
    if (!size) {
        Log::Error("Sprite file '" + file.string() + "' cannot be used: " + error);
        return nullptr;
    }
    SpriteRef sprite = std::make_shared<const Sprite>(address, file, size->width, size->height);
    _sprites.emplace(address, sprite);
    return sprite;
}

// Tells whether a file exists, not whether it is usable: a damaged PNG gives true here and null
// from LoadSprite.
bool Assets::HasSprite(std::string_view address) const {
    return FindFile(_spriteFolder, address, SpriteExtensions).has_value();
}

std::vector<SpriteRef> Assets::LoadAllSprites(std::string_view folder) {
    const std::optional<std::filesystem::path> start = ResolveAssetAddress(_spriteFolder, folder, true);
    std::error_code ec;
    if (!start || !std::filesystem::is_directory(*start, ec)) {
        return {};
    }
    // Addresses, not files: "a.svg" and "a.png" are one sprite.
    std::set<std::string> addresses;
    std::filesystem::recursive_directory_iterator it(*start, std::filesystem::directory_options::skip_permission_denied, ec);
    // increment(ec) is used because ++ would throw. An error ends the loop, and the addresses
    // found so far are still loaded.
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        const std::string extension = file.extension().string();
        if (std::find(SpriteExtensions.begin(), SpriteExtensions.end(), extension) == SpriteExtensions.end() ||
            !IsRegularFile(file)) {
            continue;
        }
        // For sprites/ui/panel.svg this gives "ui/panel". The check is needed because a file name
        // can yield a refused address: "...svg" loses its extension and leaves "..".
        std::filesystem::path relative = file.lexically_relative(_spriteFolder);
        relative.replace_extension();
        std::string address = relative.generic_string();
        if (IsValidAssetAddress(address)) {
            addresses.insert(std::move(address));
        }
    }
    if (ec) {
        Log::Error("Sprite folder '" + start->string() + "' could not be listed completely: " + ec.message());
    }
    std::vector<SpriteRef> sprites;
    sprites.reserve(addresses.size());
    for (const std::string& address : addresses) {
        if (SpriteRef sprite = LoadSprite(address)) {
            sprites.push_back(std::move(sprite));
        }
    }
    // The set is ordered by full address, so "a/zoo" precedes "b/ant"; sorting by name puts "ant"
    // first.
    std::sort(sprites.begin(), sprites.end(), [](const SpriteRef& a, const SpriteRef& b) {
        return a->Name() != b->Name() ? a->Name() < b->Name() : a->Path() < b->Path();
    });
    return sprites;
}

AudioClipRef Assets::LoadAudioClip(std::string_view address) {
    const std::string key(address);
    if (const auto cached = _clips.find(key); cached != _clips.end()) {
        return cached->second;
    }
    const std::optional<std::filesystem::path> file = FindFile(_audioFolder, address, AudioExtensions);
    if (!file) {
        return nullptr;
    }
    std::string error;
    const std::optional<float> length = ReadAudioLength(*file, &error);
    if (!length) {
        Log::Error("Audio file '" + file->string() + "' cannot be used: " + error);
        return nullptr;
    }
    AudioClipRef clip = std::make_shared<const AudioClip>(key, *file, *length);
    _clips.emplace(key, clip);
    return clip;
}

bool Assets::HasAudioClip(std::string_view address) const {
    return FindFile(_audioFolder, address, AudioExtensions).has_value();
}

}  // namespace Engine
