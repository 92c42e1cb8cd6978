// A store file of any bytes, opened as a launch opens it. Opening never fails and
// always leaves a store that takes writes; when the store is on disk, a relaunch
// finds what was written. Each input is one file in a scratch folder (in
// /dev/shm when there is one, so that the disk is not the limit).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"

namespace {

namespace fs = std::filesystem;

fs::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetStderr(false);
    std::error_code ec;
    std::string base = fs::is_directory("/dev/shm", ec) ? "/dev/shm" : fs::temp_directory_path(ec).string();
    std::string pattern = base + "/riddlebox-fuzz-prefs-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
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
