// Registers every game component type, so that scene files can name them.
#pragma once

namespace Game {
void RegisterGameComponents();
}
