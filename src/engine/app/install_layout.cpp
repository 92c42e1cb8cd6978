#include "engine/app/install_layout.h"

#include <system_error>

namespace Engine {

std::filesystem::path InstalledContentDir(const std::filesystem::path& executable) {
    std::error_code ec;
    // <prefix>/games/riddlebox or <prefix>/bin/riddlebox: the prefix is two up.
    const std::filesystem::path prefix = executable.parent_path().parent_path();
    for (const char* relative : {"share/games/riddlebox", "share/riddlebox"}) {
        std::filesystem::path dir = prefix / relative;
        if (std::filesystem::is_directory(dir / "scenes", ec)) return dir;
    }
    return {};
}

std::string DefaultContentDir(const std::string& builtIn) {
    std::error_code ec;
    // Linux names the running binary here; elsewhere the built-in folder stands.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path installed = InstalledContentDir(self);
        if (!installed.empty()) return installed.string();
    }
    return builtIn;
}

}  // namespace Engine
