// The SDL drawing backend: an SDL renderer on the window (accelerated where
// there is one, software otherwise) or, for headless runs, the software
// renderer on an offscreen surface, which draws the same pixels the window's
// software path would. Sprites and quads go through SDL_RenderGeometry, so
// rotation, scale and 9-slicing all come from one transform.
// Main thread only; SDL video (window) or nothing (offscreen) must be initialised,
// and IMG_Init / TTF_Init must have run.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <string>

#include "engine/render/render_backend.h"
#include "engine/text/font_set.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

class SdlFontPool;
class SdlTextureCache;
class SdlTextCache;
class TtfTextMeasure;

class SdlRenderBackend : public RenderBackend {
public:
    // Colours of what lies outside the drawn items: the bars, and the canvas behind everything.
    static constexpr unsigned char BarGrey = 12;
    static constexpr unsigned char CanvasGrey = 34;

    static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Window* window, const FontSet& fonts, std::string& error);
    static std::unique_ptr<SdlRenderBackend> Offscreen(int width, int height, const FontSet& fonts,
                                                       std::string& error);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    CanvasView View() const override;
    void Render(const DrawList& list) override;
    bool TakeDamage() override;
    bool RenderToPng(const DrawList& list, const std::filesystem::path& file, std::string& error) override;
    void KeepOnly(const SceneGraphics& graphics) override;
    bool Prepare(const DrawList& list, std::size_t& next, Clock::time_point deadline) override;
    // Sprite pictures decoded or rasterised so far, ahead of their draw or at it.
    std::size_t RasterisedSprites() const;
    // Output pixels the last frame filled (the bars and canvas included).
    double FilledPixels() const { return _filled; }
    // What the caches hold: sprite textures, label textures.
    std::size_t CachedTextures() const;
    std::size_t CachedLabels() const;

    // The window was resized or uncovered.
    void MarkDamaged() { _damaged = true; }
    bool Accelerated() const { return _accelerated; }
    // Draws every item the long way, without the shortcuts that give the same
    // pixels more cheaply (a clear for a plain cover, plain fills for texture
    // areas of one colour): what those shortcuts are checked against.
    void DrawPlainly(bool plain) { _plain = plain; }

private:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, const FontSet& fonts);
    void DrawFrame(const DrawList& list);
    // The last item that hides the whole canvas under it, if one does.
    std::optional<std::size_t> Cover(const DrawList& list, const CanvasView& view);
    void DrawSprite(const DrawItem& item, const CanvasView& view);
    void DrawLabel(const DrawItem& item, const CanvasView& view);
    // The pixel size and wrap width a label item is rendered at; false when it is too small to draw.
    bool LabelPixels(const DrawItem& item, Vector2 scale, int& pixelSize, int& wrap);
    // The best-fit size of a label, remembered per text, sizes and box.
    int FittedPixelSize(const DrawItem& item, int pixelSize, int minPixels, Vector2 boxPixels);
    bool SetClip(const DrawList& list, int clip, const CanvasView& view);

    SDL_Renderer* _renderer;
    SDL_Window* _window;    // null offscreen
    SDL_Surface* _surface;  // null on a window
    std::unique_ptr<SdlTextureCache> _textures;
    std::unique_ptr<SdlFontPool> _fonts;  // the labels' and the measure's, opened once
    std::unique_ptr<SdlTextCache> _labels;
    std::unique_ptr<TtfTextMeasure> _measure;
    struct FitKey {
        std::string text;
        int size, minSize;
        bool bold, wrap;
        int boxWidth, boxHeight;
        bool operator<(const FitKey& o) const {
            return std::tie(text, size, minSize, bold, wrap, boxWidth, boxHeight) <
                   std::tie(o.text, o.size, o.minSize, o.bold, o.wrap, o.boxWidth, o.boxHeight);
        }
    };
    static constexpr std::size_t MaxFittedLabels = 2048;
    std::map<FitKey, int> _fitted;
    bool _accelerated = false;
    bool _damaged = true;
    bool _plain = false;
    int _currentClip = -2;
    PixelRect _clipRect{};  // the clip of the item being drawn, in output pixels
    double _filled = 0;    // output pixels filled in the frame being drawn
};

}  // namespace Engine
