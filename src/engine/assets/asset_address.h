// Turns an asset address ("ui/panel", "Localization/Ui/language_en") into a
// file path under the content root. An address is a relative path without an
// extension, written with '/' between segments; it must stay inside the root,
// so ".." segments, absolute paths and backslashes are refused. "." and empty
// segments are refused too, so each file has exactly one address and the
// caches that key on addresses hand out one object per file.
// Pure functions; callable from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

// True when the address names something inside the root (see above). The
// empty address is valid only where a folder is meant (the folder itself).
bool IsValidAssetAddress(std::string_view address, bool allowEmpty = false);

// folder / address, when the address is valid; nullopt otherwise. `folder` is
// trusted (it is one of the content root's fixed subfolders).
std::optional<std::filesystem::path> ResolveAssetAddress(const std::filesystem::path& folder,
                                                         std::string_view address, bool allowEmpty = false);

}  // namespace Engine
