#include "engine/audio/audio_source.h"
#include "engine/audio/register_audio.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// Every component type of this folder, a base type before the types built on it.
void RegisterAudioComponents(ComponentRegistry& registry) { registry.Register<AudioSource>("AudioSource"); }

}  // namespace Engine
