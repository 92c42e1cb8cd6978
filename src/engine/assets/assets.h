// The packaged content: text assets, sprites and audio clips under one content
// root, addressed by relative path without extension (see asset_address.h):
//   text    "Localization/Ui/language_en" -> <root>/Localization/Ui/language_en.json (else .txt)
//   sprite  "ui/panel"                    -> <root>/sprites/ui/panel.svg (else .png)
//   clip    "music/theme"                 -> <root>/audio/music/theme.ogg (else .wav)
// An address that is invalid or names no file yields nothing, silently: the
// caller knows what the asset was for and logs that. A file that exists but
// cannot be read as what it claims to be (a damaged PNG, a WAV without data)
// is bad content: that is logged here, with the file, and yields nothing too.
//
// Sprites, clips and parsed JSON texts are cached by address for the life of
// the Assets, so loading one twice, or through LoadAllSprites, gives the same
// pointer.
// Main thread only; the file reads are synchronous.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"

namespace Engine {

class Assets {
public:
    explicit Assets(std::filesystem::path root);

    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    const std::filesystem::path& Root() const { return _root; }

    // The whole file, bytes as stored (UTF-8 expected, not checked).
    std::optional<std::string> LoadText(std::string_view address) const;
    bool HasText(std::string_view address) const;
    // A text asset parsed as JSON (engine/assets/json_read.h), cached by address:
    // the first load reads and parses, later ones share the result (prefabs
    // are placed again by every scene that holds them). nullptr when the file
    // is missing (*error left empty) or is not JSON (the reason in *error).
    std::shared_ptr<const nlohmann::json> LoadJson(std::string_view address, std::string* error = nullptr);

    SpriteRef LoadSprite(std::string_view address);
    bool HasSprite(std::string_view address) const;
    // Every sprite in `folder` and its subfolders ("" is the whole sprites
    // folder), ordered by Name() byte-wise ascending, ties broken by the full
    // address. Only lower-case ".svg" and ".png" files count; a name present
    // as both is listed once, as the file LoadSprite picks. Damaged files are
    // logged and left out. Missing or invalid folder: empty.
    std::vector<SpriteRef> LoadAllSprites(std::string_view folder);

    AudioClipRef LoadAudioClip(std::string_view address);
    bool HasAudioClip(std::string_view address) const;

private:
    std::optional<std::filesystem::path> FindFile(const std::filesystem::path& folder, std::string_view address,
                                                  std::span<const std::string_view> extensions) const;
    SpriteRef LoadSpriteFile(const std::string& address, const std::filesystem::path& file);

    std::filesystem::path _root;
    std::filesystem::path _spriteFolder;
    std::filesystem::path _audioFolder;
    std::unordered_map<std::string, SpriteRef> _sprites;
    std::unordered_map<std::string, AudioClipRef> _clips;
    struct ParsedText {
        std::shared_ptr<const nlohmann::json> value;  // null when the text is not JSON
        std::string error;
    };
    std::unordered_map<std::string, ParsedText> _json;
};

}  // namespace Engine
