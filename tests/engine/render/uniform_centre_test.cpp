#include "engine/render/uniform_centre.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/render/sdl_uniform_centre.h"
#include "support/harness.h"

namespace Engine {
namespace {

// An 8 x 6 texture of colour 1 with a frame of colour 2, and one stray texel
// of colour 3 in row 4.
std::vector<std::uint32_t> Framed() {
    std::vector<std::uint32_t> t(8 * 6, 1);
    for (int x = 0; x < 8; ++x) t[x] = t[5 * 8 + x] = 2;
    for (int y = 0; y < 6; ++y) t[y * 8] = t[y * 8 + 7] = 2;
    t[4 * 8 + 2] = 3;
    return t;
}

TEST(UniformCentreTest, CoversOnlyAreasOfTheMiddleColourInsideTheTexture) {
    const std::vector<std::uint32_t> texels = Framed();
    const UniformCentre centre(texels.data(), 8, 8, 6, {9, 8, 7, 255});
    struct Case {
        int x0, y0, x1, y1;
        bool covered;
    };
    const Case cases[] = {
        {1, 1, 7, 4, true},    // everything inside the frame above the stray texel
        {3, 1, 7, 5, true},    // right of it
        {1, 1, 7, 5, false},   // takes in the stray texel
        {0, 1, 4, 3, false},   // the frame on the left
        {1, 0, 4, 3, false},   // the frame on top
        {3, 3, 3, 4, false},   // empty
        {3, 3, 4, 7, false},   // below the texture
        {3, -1, 4, 2, false},  // above it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(centre.Covers(c.x0, c.y0, c.x1, c.y1), c.covered) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    }
    EXPECT_EQ(centre.Rgba()[0], 9);
    EXPECT_FALSE(UniformCentre().Covers(0, 0, 1, 1)) << "a texture never scanned covers nothing";
}

// The panel the levels' dialogs are 9-sliced from is one colour inside its
// border, so their middles are filled, not sampled.
TEST(UniformCentreTest, ThePanelSpriteIsOneOpaqueColourInsideItsSliceBorder) {
    ASSERT_EQ(SDL_Init(0), 0);
    std::ifstream in(ContentDir() / "sprites/ui/dialog_panel.svg", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, 171, 171);
    SDL_RWclose(rw);
    ASSERT_NE(surface, nullptr) << IMG_GetError();
    const UniformCentre centre = UniformCentreOf(surface);
    SDL_FreeSurface(surface);
    SDL_Quit();
    const int border = 44 * 171 / 256;  // the slice border at this size
    EXPECT_TRUE(centre.Covers(border - 1, border - 1, 171 - border + 1, 171 - border + 1));
    EXPECT_FALSE(centre.Covers(0, border, 171, 171 - border)) << "the outline is another colour";
    EXPECT_EQ(centre.Rgba()[3], 255);
}

}  // namespace
}  // namespace Engine
