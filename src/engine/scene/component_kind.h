// The kinds of component that walks of every frame look for (the drawing, the
// canvas groups): they read a component's kind instead of casting it. Each of
// these classes sets its own in its constructor.
#pragma once

#include <cstdint>

namespace Engine {

enum class ComponentKind : std::uint8_t { Other, Image, Text, SpriteRenderer, Mask, CanvasGroup };

}  // namespace Engine
