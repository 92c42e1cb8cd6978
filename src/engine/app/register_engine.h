// Registers every engine component type, so that scene files can name them.
// Each folder lists its own types in its register_<folder>.cpp.
#pragma once

namespace Engine {

// Every folder's types, in dependency order. Safe to call more than once.
void RegisterEngineComponents();

}  // namespace Engine
