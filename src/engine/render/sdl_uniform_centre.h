// The UniformCentre of a decoded sprite, read from its surface.
// Main thread only (with the surface).
#pragma once

#include "engine/render/uniform_centre.h"

struct SDL_Surface;

namespace Engine {

// Empty (covering nothing) unless the surface has 32-bit pixels.
UniformCentre UniformCentreOf(SDL_Surface* surface);

}  // namespace Engine
