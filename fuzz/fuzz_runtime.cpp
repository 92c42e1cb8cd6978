#include "fuzz_runtime.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

#include "engine/ads/test_ad_network.h"
#include "engine/app/register_engine.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/ui/pointer_input.h"
#include "game/register_game.h"

namespace Fuzz {

namespace {

constexpr const char* ScratchPrefix = "riddlebox-fuzz-game-";

// libFuzzer may end the process without running exit handlers, so each run
// sweeps away the scratch folders of runs that are gone (named by process id).
void SweepFolders(const std::filesystem::path& base) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(ScratchPrefix)) continue;
        const int pid = std::atoi(name.c_str() + std::string_view(ScratchPrefix).size());
        if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
    }
}

}  // namespace

GameRuntime& GameRuntime::Get() {
    static GameRuntime runtime;
    return runtime;
}

GameRuntime::GameRuntime() {
    // Every fault of every input would otherwise be written out, which costs more than the load.
    Engine::Log::SetStderr(false);
    Engine::RegisterEngineComponents();
    Game::RegisterGameComponents();
    _assets = std::make_shared<Engine::Assets>(RIDDLEBOX_CONTENT_DIR);
    _mixerText = _assets->LoadText(Engine::AudioMixer::DefaultAddress).value_or("");
    // A memory-backed folder where there is one: the store is written on every scene creation.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm"
                                                                              : std::filesystem::temp_directory_path(ec);
    SweepFolders(base);
    _scratch = base / (ScratchPrefix + std::to_string(::getpid()));
    _prefs = Engine::Preferences::Open(_scratch / Engine::Preferences::FileName);
}

GameRuntime::~GameRuntime() {
    _runtime.reset();
    _prefs.reset();
    std::error_code ec;
    std::filesystem::remove_all(_scratch, ec);
}

Engine::Runtime& GameRuntime::Fresh() {
    _runtime = std::make_unique<Engine::Runtime>();
    _runtime->SetAssets(_assets);
    _runtime->SetPreferences(_prefs);
    Engine::AudioSystem::Install(*_runtime, std::make_unique<Engine::SilentAudioBackend>(),
                                 Engine::AudioMixer::Parse(_mixerText, "audio/mixer"));
    Engine::PointerInput::Install(*_runtime);
    Engine::TestAdSettings ads;
    ads.mode = Engine::TestAdSettings::Mode::Off;
    Engine::TestAdNetwork::Install(*_runtime, ads);
    return *_runtime;
}

void GameRuntime::TearDown() {
    _runtime.reset();
    _prefs->DeleteAll();
}

}  // namespace Fuzz
