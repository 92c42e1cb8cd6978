// Built twice by tests/layers/CMakeLists.txt: once as part of the ui layer,
// where it must compile, and once as part of the scene layer below it, where
// the include must not be found.
#include "engine/ui/button.h"

int UpwardIncludeProbe() { return sizeof(Engine::Button) > 0 ? 1 : 0; }
