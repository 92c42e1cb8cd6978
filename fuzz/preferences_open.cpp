// A store file of any bytes, opened as a launch opens it. Opening never fails and
// always leaves a store that takes writes; when the store is on disk, a relaunch
// finds what was written. Each input is one file in a scratch folder (in
// /dev/shm when there is one, so that the disk's syncs are not the limit).
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"

namespace {

namespace fs = std::filesystem;

fs::path folder;

// libFuzzer may end the process without running exit handlers, so each run
// sweeps away the folders of runs that are gone: they are named by process id.
void SweepFolders(const fs::path& base) {
    std::error_code ec;
    const std::string prefix = "riddlebox-fuzz-prefs-";
    for (const auto& entry : fs::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const int pid = std::atoi(name.c_str() + prefix.size());
        if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ec);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetStderr(false);
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
    SweepFolders(base);
    folder = base / ("riddlebox-fuzz-prefs-" + std::to_string(getpid()));
    fs::remove_all(folder, ec);
    if (!fs::create_directory(folder, ec)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
    const fs::path file = folder / Engine::Preferences::FileName;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    bool onDisk = false;
    {
        auto store = Engine::Preferences::Open(file);
        store->All();
        store->GetString("skippedLevels");
        if (!store->SetInt("hintsLeft", 7) || store->GetInt("hintsLeft") != 7) __builtin_trap();
        onDisk = !store->IsInMemory();
    }
    if (onDisk) {
        auto store = Engine::Preferences::Open(file);
        if (store->IsInMemory() || store->GetInt("hintsLeft") != 7) __builtin_trap();
    }
    return 0;
}
