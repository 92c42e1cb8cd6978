// The content check's look for tofu: every text of the localization files,
// and every label text written into a scene or prefab, must be drawable by
// the fonts of its script's fallback chain, in both weights.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/text/font_set.h"

namespace Engine {

// Calls fault once per text with characters no font has, and once per font
// file that cannot be read; returns how many faults it found.
int CheckGlyphs(const std::filesystem::path& contentRoot, const FontSet& fonts,
                const std::function<void(const std::string&)>& fault);

}  // namespace Engine
