#include "engine/render/sdl_render_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "support/harness.h"

namespace Engine {
namespace {

class SdlRenderBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        ASSERT_EQ(TTF_Init(), 0);
        IMG_Init(IMG_INIT_PNG);
    }
    void TearDown() override {
        backend.reset();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    void Open(int w, int h) {
        std::string error;
        backend = SdlRenderBackend::Offscreen(w, h, FontSet::Standard(ContentDir()), error);
        ASSERT_NE(backend, nullptr) << error;
    }
    SDL_Color Pixel(const std::filesystem::path& png, int x, int y) {
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        if (!loaded) return {};
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        width = s->w;
        height = s->h;
        SDL_Color c;
        SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &c.r, &c.g, &c.b, &c.a);
        SDL_FreeSurface(s);
        return c;
    }
    static DrawItem Rect(Vector2 min, Vector2 max, Color color, float degrees = 0) {
        DrawItem item;
        item.transform = Affine2D::Trs({0, 0}, degrees, {1, 1});
        item.min = min;
        item.max = max;
        item.color = color;
        return item;
    }
    std::unique_ptr<SdlRenderBackend> backend;
    ScratchFolder folder;
    int width = 0, height = 0;
};

TEST_F(SdlRenderBackendTest, WideOutputIsLetterboxedAndItemsStayInsideTheCanvas) {
    Open(1200, 960);  // the canvas is 540 wide in the middle, bars of 330 on each side
    DrawList list;
    list.items.push_back(Rect({-500, 0}, {1580, 1920}, {1, 0, 0, 0.5f}));  // wider than the canvas
    std::filesystem::path png = folder.Path() / "wide.png";
    std::string error;
    ASSERT_TRUE(backend->RenderToPng(list, png, error)) << error;

    SDL_Color bar = Pixel(png, 100, 480);
    EXPECT_EQ(width, 1200);
    EXPECT_EQ(height, 960);
    EXPECT_EQ(bar.r, SdlRenderBackend::BarGrey) << "the red rectangle must not spill into the bar";
    EXPECT_EQ(bar.g, SdlRenderBackend::BarGrey);
    SDL_Color inside = Pixel(png, 600, 480);
    // Half-transparent red over the canvas grey.
    EXPECT_NEAR(inside.r, (255 + SdlRenderBackend::CanvasGrey) / 2, 3);
    EXPECT_NEAR(inside.g, SdlRenderBackend::CanvasGrey / 2, 3);
}

TEST_F(SdlRenderBackendTest, MaskClipsAndRotatedItemsAreDrawn) {
    Open(540, 960);
    DrawList list;
    list.clips.push_back({{0, 0}, {540, 1920}});  // left half of the canvas
    DrawItem clipped = Rect({0, 0}, {1080, 1920}, {0, 0, 1, 1});
    clipped.clip = 0;
    list.items.push_back(clipped);
    // A square turned 45 degrees about the canvas centre: its corner reaches further than its side.
    DrawItem turned = Rect({-100, -100}, {100, 100}, {0, 1, 0, 1}, 45);
    turned.transform.tx = 540;
    turned.transform.ty = 960;
    list.items.push_back(turned);
    std::filesystem::path png = folder.Path() / "clip.png";
    std::string error;
    ASSERT_TRUE(backend->RenderToPng(list, png, error)) << error;

    EXPECT_EQ(Pixel(png, 100, 480).b, 255);
    EXPECT_EQ(Pixel(png, 400, 480).b, SdlRenderBackend::CanvasGrey + 4) << "right of the mask: nothing drawn";
    // Canvas (540 + 130, 960) is inside the turned square's corner, outside an upright one.
    EXPECT_EQ(Pixel(png, 335, 480).g, 255);
    EXPECT_NE(Pixel(png, 270 + 60, 480 - 60).g, 255) << "beyond the turned square's side";
}

// The caret of an input field: a bar in the text's colour right after the
// text, and at the alignment point of an empty label.
TEST_F(SdlRenderBackendTest, ACaretIsDrawnAfterTheTextAndOnAnEmptyLabel) {
    Open(540, 960);  // half scale: canvas x 2 = output x
    auto label = [](const std::string& text, float y) {
        DrawItem item = Rect({0, 0}, {1080, 200}, {1, 0, 0, 1});
        item.kind = DrawItem::Kind::Text;
        item.transform.ty = y;
        item.text = text;
        item.fontSize = 100;
        item.horizontal = HorizontalAlign::Center;
        item.vertical = VerticalAlign::Middle;
        item.caret = true;
        return item;
    };
    DrawList list;
    list.items.push_back(label("", 1400));
    list.items.push_back(label("88", 400));
    std::filesystem::path png = folder.Path() / "caret.png";
    std::string error;
    ASSERT_TRUE(backend->RenderToPng(list, png, error)) << error;

    // Empty: the bar starts just right of the centre (canvas 540 + 5), in the middle of the line.
    auto red = [&](int x, int y) { return Pixel(png, x, y).r > 200 && Pixel(png, x, y).g < 60; };
    const int emptyY = 960 - (1400 + 100) / 2;
    EXPECT_TRUE(red(274, emptyY)) << "the caret of the empty label";
    EXPECT_FALSE(red(262, emptyY)) << "nothing left of the centre";
    // "88" is centred, so its end and the bar after it lie right of the centre.
    const int textY = 960 - (400 + 100) / 2;
    int rightmost = 0;
    for (int x = 270; x < 400; ++x) rightmost = red(x, textY) ? x : rightmost;
    EXPECT_GT(rightmost, 290) << "a bar beyond the glyphs";
    EXPECT_FALSE(red(rightmost + 4, textY));
}

TEST_F(SdlRenderBackendTest, WhatAnOpaqueItemCoveringTheCanvasHidesIsNotDrawn) {
    struct Case {
        const char* name;
        float alpha;
        float degrees;
        int clip;
        bool hides;
    };
    const Case cases[] = {
        {"opaque and upright", 1, 0, -1, true},
        {"half transparent", 0.5f, 0, -1, false},
        {"turned", 1, 5, -1, false},
        {"clipped by a mask", 1, 0, 0, false},
    };
    Open(540, 960);
    const double screen = 540.0 * 960.0;
    for (const Case& c : cases) {
        DrawList list;
        list.clips.push_back({{0, 0}, {1080, 1920}});
        list.items.push_back(Rect({0, 0}, {1080, 1920}, {1, 0, 0, 0.9f}));  // under everything, itself no cover
        DrawItem cover = Rect({-10, -10}, {1090, 1930}, {0, 0, 1, c.alpha}, c.degrees);
        cover.clip = c.clip;
        list.items.push_back(cover);
        list.items.push_back(Rect({500, 900}, {580, 1020}, {0, 1, 0, 1}));  // on top, in the middle
        std::filesystem::path png = folder.Path() / "cover.png";
        std::string error;
        ASSERT_TRUE(backend->RenderToPng(list, png, error)) << error;
        // Filled: the cover (a screen) and the top item; the clear, the canvas
        // and the red one (a screen each) only when seen.
        EXPECT_EQ(backend->FilledPixels() < 2 * screen, c.hides) << c.name << ": " << backend->FilledPixels() / screen;
        SDL_Color middle = Pixel(png, 270, 480), edge = Pixel(png, 100, 100);
        EXPECT_EQ(middle.g, 255) << c.name << ": the top item is drawn";
        if (c.alpha == 1 && c.degrees == 0) {
            EXPECT_EQ(edge.b, 255) << c.name << ": the cover is drawn";
        }
    }
}


// The shortcuts (a clear for a plain cover, a plain fill for the one-colour
// middle of a 9-sliced panel) draw what the long way draws, pixel for pixel:
// frames of a still background and panels with a sprite turning over them,
// then the background changing, each compared with a backend drawing plainly.
TEST_F(SdlRenderBackendTest, ShortcutsDrawTheSamePixelsAsTheLongWay) {
    std::string error;
    auto plain = SdlRenderBackend::Offscreen(720, 1280, FontSet::Standard(ContentDir()), error);
    ASSERT_NE(plain, nullptr) << error;
    plain->DrawPlainly(true);
    Open(720, 1280);
    auto sprite = [](const char* path, int size) {
        return std::make_shared<const Sprite>(path, ContentDir() / "sprites" / (std::string(path) + ".svg"), size, size);
    };
    const SpriteRef panel = sprite("ui/dialog_panel", 256), wheel = sprite("levels/wheel/wooden_wheel", 512);
    auto item = [](SpriteRef s, Vector2 at, Vector2 half, Color color, float degrees = 0, float slice = 0) {
        DrawItem i = Rect(half * -1, half, color, degrees);
        i.transform.tx = at.x;
        i.transform.ty = at.y;
        i.sprite = std::move(s);
        i.sliceBorder = slice;
        return i;
    };
    struct Frame {
        Color background;
        float degrees;
    };
    const Frame frames[] = {{{1, 0.96f, 0.9f, 1}, 0}, {{1, 0.96f, 0.9f, 1}, 7.5f}, {{1, 0.96f, 0.9f, 1}, 33},
                            {{0.2f, 0.5f, 0.3f, 1}, 33}, {{0.2f, 0.5f, 0.3f, 1}, 61}};
    for (const Frame& f : frames) {
        DrawList list;
        list.items.push_back(Rect({0, 0}, {1080, 1920}, f.background));
        list.items.push_back(item(panel, {540.3f, 1600.7f}, {505, 210}, {1, 1, 1, 1}, 0, 44));
        list.items.push_back(item(panel, {300.5f, 400.25f}, {250, 180.5f}, {1, 0, 0, 1}, 0, 44));         // tinted red
        list.items.push_back(item(panel, {800, 400}, {200, 150}, {1, 1, 1, 0.5f}, 0, 44));              // see-through
        list.items.push_back(item(wheel, {540, 1000}, {300, 300}, {1, 1, 1, 1}, f.degrees));
        list.items.push_back(item(panel, {540, 1000}, {80, 80}, {1, 1, 1, 1}, 0, 30));                 // over the wheel
        const std::filesystem::path fast = folder.Path() / "fast.png", slow = folder.Path() / "slow.png";
        ASSERT_TRUE(backend->RenderToPng(list, fast, error)) << error;
        ASSERT_TRUE(plain->RenderToPng(list, slow, error)) << error;
        EXPECT_EQ(backend->FilledPixels(), plain->FilledPixels());
        SDL_Surface* a = IMG_Load(fast.string().c_str());
        SDL_Surface* b = IMG_Load(slow.string().c_str());
        ASSERT_TRUE(a && b) << IMG_GetError();
        ASSERT_EQ(a->format->format, b->format->format);
        ASSERT_EQ(a->h * a->pitch, b->h * b->pitch);
        long differing = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
            const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w * a->format->BytesPerPixel; ++x) differing += ra[x] != rb[x];
        }
        EXPECT_EQ(differing, 0) << "wheel at " << f.degrees << " degrees, background red " << f.background.r;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
    plain.reset();
}

}  // namespace
}  // namespace Engine
