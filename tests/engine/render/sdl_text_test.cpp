// Labels as SDL_ttf draws them through the text layout: Arabic shaped into
// its joined forms and laid right to left, and start alignment following the
// text's direction. Pixels are compared against the same glyphs spelled out.
// The drawing and the measuring share one font pool, whose sizes are reused:
// a size opened again draws the same pixels and measures the same widths.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/render/sdl_font_pool.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sdl_text_cache.h"
#include "engine/render/sdl_text_measure.h"
#include "engine/text/hb_shaper.h"
#include "support/harness.h"

namespace Engine {
namespace {

class SdlTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        ASSERT_EQ(TTF_Init(), 0);
        IMG_Init(IMG_INIT_PNG);
        std::string error;
        backend = SdlRenderBackend::Offscreen(540, 960, fonts, error);
        ASSERT_NE(backend, nullptr) << error;
    }
    void TearDown() override {
        backend.reset();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    // One label across the top of the canvas; the frame's grey level per pixel.
    std::vector<int> Draw(const std::string& text, HorizontalAlign align, int fontSize = 80, bool bold = false) {
        DrawList list;
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.transform = Affine2D::Trs({0, 0}, 0, {1, 1});
        item.min = {0, 1700};
        item.max = {1080, 1900};
        item.color = {1, 1, 1, 1};
        item.text = text;
        item.fontSize = static_cast<float>(fontSize);
        item.bold = bold;
        item.horizontal = align;
        item.vertical = VerticalAlign::Middle;
        list.items.push_back(item);
        std::filesystem::path png = folder.Path() / "label.png";
        std::string error;
        EXPECT_TRUE(backend->RenderToPng(list, png, error)) << error;
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        EXPECT_NE(loaded, nullptr);
        std::vector<int> grey;
        if (!loaded) return grey;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        width = s->w;
        for (int y = 0; y < s->h; ++y) {
            const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) grey.push_back(static_cast<int>((row[x] >> 8) & 0xFF));
        }
        SDL_FreeSurface(s);
        return grey;
    }
    // Pixels lit by glyphs (brighter than the canvas grey), and where they lie.
    struct Ink {
        int count = 0;
        int minX = 1 << 30, maxX = -1;
    };
    Ink InkOf(const std::vector<int>& grey) const {
        Ink ink;
        for (std::size_t i = 0; i < grey.size(); ++i) {
            if (grey[i] < 128) continue;
            int x = static_cast<int>(i) % width;
            ++ink.count;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
        }
        return ink;
    }
    static int Differing(const std::vector<int>& a, const std::vector<int>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += std::abs(a[i] - b[i]) > 96 ? 1 : 0;
        return n;
    }

    FontSet fonts = FontSet::Standard(ContentDir());
    std::unique_ptr<SdlRenderBackend> backend;
    ScratchFolder folder;
    int width = 0;
};

TEST_F(SdlTextTest, ArabicIsDrawnJoinedAndRightToLeft) {
    // "house": beh, yeh, teh. Drawn, it must look like its final, medial and
    // initial forms set down from left to right (forced left to right with
    // LRO ... PDF, so that nothing reorders or reshapes them).
    std::vector<int> shaped = Draw("بيت", HorizontalAlign::Center);
    std::vector<int> spelled = Draw("\u202D\uFE96\uFEF4\uFE91\u202C", HorizontalAlign::Center);
    std::vector<int> wrongOrder = Draw("\u202D\uFE91\uFEF4\uFE96\u202C", HorizontalAlign::Center);
    std::vector<int> unjoined = Draw("\u202D\u062A \u064A \u0628\u202C", HorizontalAlign::Center);
    Ink ink = InkOf(shaped);
    ASSERT_GT(ink.count, 200) << "the word is drawn";
    EXPECT_LT(Differing(shaped, spelled), ink.count / 20) << "the joined forms, right to left";
    EXPECT_GT(Differing(shaped, wrongOrder), ink.count / 4) << "the comparison sees the order";
    EXPECT_GT(Differing(shaped, unjoined), ink.count / 4) << "the comparison sees the forms";
}

TEST_F(SdlTextTest, StartAlignmentFollowsTheTextsDirection) {
    Ink arabic = InkOf(Draw("سؤال", HorizontalAlign::Start));
    Ink latin = InkOf(Draw("Frage", HorizontalAlign::Start));
    Ink left = InkOf(Draw("سؤال", HorizontalAlign::Left));
    ASSERT_GT(arabic.count, 0);
    ASSERT_GT(latin.count, 0);
    EXPECT_GT(arabic.minX, width / 2) << "a right-to-left text starts on the right";
    EXPECT_GE(arabic.maxX, width - 8);
    EXPECT_LT(latin.maxX, width / 2) << "a left-to-right one on the left";
    EXPECT_LT(left.maxX, width / 2) << "left stays left, whatever the direction";
}

TEST_F(SdlTextTest, SdlTtfMeasuresRunsAsHarfBuzzShapesThem) {
    // Joined Arabic is narrower than its letters alone; the layout's widths
    // are SDL_ttf's, and they agree with HarfBuzz's shaping to a pixel or two.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SdlFontPool pool(fonts);
        SdlTextCache cache(renderer, pool);
        HbShaper shaper(fonts);
        TextBlock block = cache.Layout("مستشفى", 60, false, 0);
        ASSERT_EQ(block.lines.size(), 1u);
        ASSERT_EQ(block.lines[0].runs.size(), 1u);
        const TextRun& run = block.lines[0].runs[0];
        EXPECT_NEAR(run.width, shaper.Advance(run.style, run.text), 3);
        int letters = 0;
        for (const char* letter : {"م", "س", "ت", "ش", "ف", "ى"}) letters += shaper.Advance(run.style, letter);
        EXPECT_LT(run.width, letters - 20) << "drawn as separate letters";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(SdlTextTest, ALabelDrawnAgainAfterItsSizeWasReusedHasTheSamePixels) {
    // Bold Latin in DejaVu Sans Bold, bold Japanese emboldened from IPA P
    // Gothic's regular outlines: both must keep their style and hinting when
    // the pool gives their size's font to other sizes and back.
    const std::string text = "Ag 大きい?";
    std::vector<int> first = Draw(text, HorizontalAlign::Center, 80, true);
    ASSERT_GT(InkOf(first).count, 500);
    // Canvas sizes twice the pixel sizes (the canvas is drawn at half size).
    for (int pixels = 20; pixels < 22 + 2 * static_cast<int>(SdlFontPool::DefaultSizesPerFont); ++pixels) {
        ASSERT_GT(InkOf(Draw(text, HorizontalAlign::Center, 2 * pixels, true)).count, 0) << pixels;
    }
    std::vector<int> again = Draw(text, HorizontalAlign::Center, 80, true);
    EXPECT_EQ(again, first);
    EXPECT_GT(Differing(first, Draw(text, HorizontalAlign::Center, 80, false)), 50) << "the comparison sees the weight";
}

TEST_F(SdlTextTest, MeasuringAndDrawingAgreeOnASharedPoolAtEverySize) {
    // One open size per face and weight: every call in turn resizes the font
    // the other used last.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SdlFontPool pool(fonts, 1);
        SdlTextCache labels(renderer, pool);
        TtfTextMeasure shared(pool);
        TtfTextMeasure own(fonts);
        for (const std::string text : {"Which is biggest?", "いちばん大きい", "أيهما أكبر؟"}) {
            for (int size : {12, 57, 23, 90, 12}) {
                const TextTexture* label = labels.Get(text, size, true, 0, HorizontalAlign::Left);
                ASSERT_NE(label, nullptr) << text << " at " << size;
                EXPECT_EQ(shared.LineWidth(text, size, true), label->width) << text << " at " << size;
                EXPECT_EQ(own.LineWidth(text, size, true), label->width) << text << " at " << size;
                EXPECT_EQ(shared.LineHeight(size, true), own.LineHeight(size, true)) << size;
            }
        }
        EXPECT_LE(pool.OpenFonts(), fonts.Faces().size() * 2);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST(SdlFontPoolTest, AFontFileThatCannotBeReadIsReportedOnceAndDrawsNoLabels) {
    ASSERT_EQ(SDL_Init(0), 0);
    ASSERT_EQ(TTF_Init(), 0);
    {
        // Readable when the set reads its coverage, gone when a label first needs it.
        ScratchFolder folder;
        const std::filesystem::path file = folder.Path() / "Sans.ttf";
        std::filesystem::copy_file(FontSet::Standard(ContentDir()).File(0, false), file);
        FontSet set({FontFace{"Sans", file, {}}}, FontSet::Chains{{{0}, {0}, {0}}});
        ASSERT_TRUE(set.Problems().empty());
        std::filesystem::remove(file);

        LogCapture logs;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        {
            SdlFontPool pool(set);
            SdlTextCache labels(renderer, pool);
            TtfTextMeasure measure(pool);
            for (int size : {20, 40, 60}) {
                for (bool bold : {false, true}) {
                    EXPECT_EQ(labels.Get("Ag", size, bold, 0, HorizontalAlign::Left), nullptr) << size;
                    EXPECT_EQ(measure.LineWidth("Ag", size, bold), 0) << size;
                }
            }
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        ASSERT_EQ(logs.ErrorLines().size(), 1u);
        EXPECT_TRUE(logs.AnyErrorContains("Cannot read font " + file.string())) << logs.ErrorLines()[0];
    }
    TTF_Quit();
    SDL_Quit();
}

}  // namespace
}  // namespace Engine
