/*
 * Checks an address segment by segment and joins it to a folder once it has passed, so a malformed
 * address yields nullopt before a path is built from it.
 */
#include "engine/assets/asset_address.h"

namespace Engine {

bool IsValidAssetAddress(std::string_view address, bool allowEmpty) {
    if (address.empty()) {
        return allowEmpty;
    }
    if (address.find('\\') != std::string_view::npos || address.find('\0') != std::string_view::npos) {
        return false;
    }
    // A leading '/' shows up as an empty first segment, a trailing one as an empty last segment.
    std::size_t start = 0;
    while (true) {
        // For "ui//panel" the second search starts at 3 and finds '/' there, so the segment is
        // empty and refused.
        const std::size_t end = address.find('/', start);
        const std::string_view segment = address.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

std::optional<std::filesystem::path> ResolveAssetAddress(const std::filesystem::path& folder,
                                                         std::string_view address, bool allowEmpty) {
    if (!IsValidAssetAddress(address, allowEmpty)) {
        return std::nullopt;
    }
    // Joining an empty path would leave a trailing separator on the folder.
    if (address.empty()) {
        return folder;
    }
    return folder / std::filesystem::path(address);
}

}  // namespace Engine
