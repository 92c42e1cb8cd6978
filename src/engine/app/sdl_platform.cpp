// SDL start-up and shut-down shared by the window, drawing and sound backends.
#include <SDL.h>

namespace Engine {

int SdlLinkedVersion() {
    SDL_version v;
    SDL_GetVersion(&v);
    return v.major * 1000 + v.minor * 10 + v.patch;
}

}  // namespace Engine
