/*
 * Locks a surface, reads its middle texel's colour as RGBA and hands the raw pixels to
 * UniformCentre, which keeps only row runs, so the surface may be freed afterwards.
 */
#include "engine/render/sdl_uniform_centre.h"

#include <SDL.h>

namespace Engine {

UniformCentre UniformCentreOf(SDL_Surface* surface) {
    if (!surface || surface->format->BytesPerPixel != 4 || surface->w <= 0 || surface->h <= 0 ||
        SDL_LockSurface(surface) != 0) {
        return {};
    }
    const auto* texels = static_cast<const Uint32*>(surface->pixels);
    // Pitch is in bytes and may include padding: 416 bytes make 104 words.
    const int stride = surface->pitch / 4;
    std::array<std::uint8_t, 4> rgba{};
    SDL_GetRGBA(texels[(surface->h / 2) * stride + surface->w / 2], surface->format, &rgba[0], &rgba[1], &rgba[2],
                &rgba[3]);
    UniformCentre centre(texels, stride, surface->w, surface->h, rgba);
    SDL_UnlockSurface(surface);
    return centre;
}

}  // namespace Engine
