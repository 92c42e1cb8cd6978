/*
 * Draws a finished DrawList with SDL, either into a window or into an offscreen surface that can
 * be saved as a PNG. DrawFrame looks for the topmost item that hides the whole canvas, queues the
 * sprites from there up in the texture cache, clears what will still show, then draws item by item
 * under its clip. Sprites and rotated labels become quads in a QuadBatch, which picks a copy, a
 * plain fill or a geometry call; upright labels are copied directly. Sprite textures, label
 * textures and fitted font sizes are kept between frames, trimmed by KeepOnly and filled ahead of
 * time by Prepare. Prepare works out sizes with the same helpers as the drawing, so that what it
 * readies matches what a later frame asks for.
 */
#include "engine/render/sdl_render_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/core/frame_trace.h"
#include "engine/core/log.h"
#include "engine/render/sdl_font_pool.h"
#include "engine/render/sdl_text_cache.h"
#include "engine/render/sdl_text_measure.h"
#include "engine/render/sdl_texture_cache.h"

namespace Engine {
namespace {

SDL_Color ToSdl(Color c) {
    // The clamp comes first because casting a value outside 0 to 255 to Uint8 would not saturate.
    // A channel of 0.5 gives 127.5, which rounds to 128; 1.3 gives 255.
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_FPoint Point(Vector2 v) { return {v.x, v.y}; }

// Quads in item-local canvas units with their texture coordinates. An item
// that is neither rotated nor mirrored is copied rectangle by rectangle (the
// software renderer filters those smoothly); any other goes through one
// geometry call.
class QuadBatch {
public:
    QuadBatch(const Affine2D& transform, const CanvasView& view, SDL_Color color)
        : _transform(transform), _view(view), _color(color) {}

    // `fill`: where the texture is one colour all over the quad, it may be drawn as a plain fill.
    void Add(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const UniformCentre* fill = nullptr) {
        // Empty and inverted quads are dropped here, so callers need not test for them. A 9-slice
        // whose borders meet in the middle relies on this: its centre column has no width.
        if (max.x <= min.x || max.y <= min.y) return;
        _quads.push_back({min, max, uvMin, uvMax, fill});
    }

    // The output pixels the quads cover inside `clip`, for the frame log's overdraw.
    double Pixels(const PixelRect& clip) const {
        // Quads are summed one by one, so pixels covered twice count twice, which is what an
        // overdraw figure needs.
        double sum = 0;
        for (const Quad& q : _quads) {
            Vector2 corners[4] = {{q.min.x, q.min.y}, {q.max.x, q.min.y}, {q.max.x, q.max.y}, {q.min.x, q.max.y}};
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (Vector2& c : corners) {
                c = _view.CanvasToOutput(_transform.Apply(c));
                x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
            }
            const double box = static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
            // Skips quads with no area on the output, and keeps the division by box below from
            // dividing by zero.
            if (box <= 0) continue;
            // The quad's share of its bounding box, times the part of the box inside the clip.
            const double area = std::abs(static_cast<double>((corners[1].x - corners[0].x) * (corners[3].y - corners[0].y) -
                                                             (corners[1].y - corners[0].y) * (corners[3].x - corners[0].x)));
            const double w = std::min<double>(x1, clip.x + clip.w) - std::max<double>(x0, clip.x);
            const double h = std::min<double>(y1, clip.y + clip.h) - std::max<double>(y0, clip.y);
            // For a turned quad this is an estimate. A square of side 10 turned by 45 degrees has
            // an area of 100 in a box of 200; if the clip leaves half of that box, 100 * (100 /
            // 200) counts 50 pixels.
            if (w > 0 && h > 0) sum += area * (w * h / box);
        }
        return sum;
    }

    void Draw(SDL_Renderer* renderer, SDL_Texture* texture) const {
        if (_quads.empty()) return;
        if (AxisAligned()) {
            DrawRects(renderer, texture);
        } else {
            DrawGeometry(renderer, texture);
        }
    }

private:
    struct Quad {
        // min and max are in local units with y upwards, while texture v runs downwards: uvMin
        // belongs to the corner (min.x, max.y), the top left, and uvMax to (max.x, min.y).
        Vector2 min, max, uvMin, uvMax;
        const UniformCentre* fill;
    };

    bool AxisAligned() const {
        // With b and c zero there is no rotation or shear, and positive a and d rule out
        // mirroring. The comparison is exact, so even a tiny rotation goes through DrawGeometry.
        return _transform.b == 0 && _transform.c == 0 && _transform.a > 0 && _transform.d > 0;
    }

    void DrawRects(SDL_Renderer* renderer, SDL_Texture* texture) const {
        int tw = 0, th = 0;
        // A copy takes no colour of its own, so the tint is set on the texture. It stays there
        // after the draw, which is why each path that uses a texture sets its own modulation
        // first.
        if (texture) {
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            SDL_SetTextureColorMod(texture, _color.r, _color.g, _color.b);
            SDL_SetTextureAlphaMod(texture, _color.a);
        } else {
            SDL_SetRenderDrawColor(renderer, _color.r, _color.g, _color.b, _color.a);
        }
        for (const Quad& q : _quads) {
            // Local y points up and output y down, so the top left on the output comes from min.x
            // with max.y. This holds only because AxisAligned has ruled out turning and mirroring.
            Vector2 topLeft = _view.CanvasToOutput(_transform.Apply({q.min.x, q.max.y}));
            Vector2 bottomRight = _view.CanvasToOutput(_transform.Apply({q.max.x, q.min.y}));
            SDL_FRect dst{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
            if (!texture) {
                SDL_RenderFillRectF(renderer, &dst);
                continue;
            }
            // Source edges are rounded to whole texels. Neighbouring slices pass the same uv for
            // their common edge and so round to the same texel, leaving no gap or overlap: 0.25 of
            // a 30 texel wide texture is 7.5 and becomes 8 for both.
            int x0 = static_cast<int>(std::lround(q.uvMin.x * static_cast<float>(tw)));
            int y0 = static_cast<int>(std::lround(q.uvMin.y * static_cast<float>(th)));
            int x1 = static_cast<int>(std::lround(q.uvMax.x * static_cast<float>(tw)));
            int y1 = static_cast<int>(std::lround(q.uvMax.y * static_cast<float>(th)));
            // A piece thinner than about half a texel can round to nothing, and there is then no
            // source to copy.
            if (x1 <= x0 || y1 <= y0) continue;
            if (q.fill && FillPlainly(renderer, *q.fill, {x0, y0, x1 - x0, y1 - y0}, tw, th, dst)) continue;
            SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderCopyF(renderer, texture, &src, &dst);
        }
    }

    // Draws the texels `src` as a plain opaque fill when they are all one
    // colour, with the ring around them that linear filtering reaches into, and
    // the tint leaves that colour exact; false when they are not.
    bool FillPlainly(SDL_Renderer* renderer, const UniformCentre& centre, SDL_Rect src, int tw, int th,
                     const SDL_FRect& dst) const {
        // The area is widened by one texel on each side and cut at the texture's edges. For a
        // source from x 8 to 22 in a texture 30 wide, columns 7 to 23 must be of one colour; for
        // one starting at 0, the left edge stays 0.
        if (!centre.Covers(std::max(src.x - 1, 0), std::max(src.y - 1, 0), std::min(src.x + src.w + 1, tw),
                           std::min(src.y + src.h + 1, th))) {
            return false;
        }
        const std::array<std::uint8_t, 4> texel = centre.Rgba();
        const std::array<Uint8, 4> tint{_color.r, _color.g, _color.b, _color.a};
        std::array<Uint8, 4> out{};
        for (std::size_t i = 0; i < 4; ++i) {
            // A product of two 8-bit channels rounds alike everywhere only when one is 0 or 255.
            const bool exact = texel[i] == 0 || texel[i] == 255 || tint[i] == 0 || tint[i] == 255;
            if (!exact) return false;
            // The division leaves no remainder here because one factor is 0 or 255: texel 255 with
            // tint 128 gives 128, texel 0 gives 0. Texel 100 with tint 128 was turned away above,
            // as its result would depend on the renderer's rounding.
            out[i] = static_cast<Uint8>(texel[i] * tint[i] / 255);
        }
        // The product is 255 only when texel and tint are both fully opaque. Anything less would
        // have to mix with what lies below, which the unblended fill does not do.
        if (out[3] != 255) return false;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, out[0], out[1], out[2], 255);
        SDL_RenderFillRectF(renderer, &dst);
        // The draw blend mode belongs to the renderer, not to this call. Without putting it back,
        // later untextured quads such as half-transparent panels and carets would overwrite what
        // is under them.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return true;
    }

    void DrawGeometry(SDL_Renderer* renderer, SDL_Texture* texture) const {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        // The tint travels in the vertices on this path, so any modulation left on the texture by
        // an earlier copy is set back to neutral to keep it from being applied as well.
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        for (const Quad& q : _quads) {
            int base = static_cast<int>(vertices.size());
            // Texture v runs downwards, local y upwards.
            const std::array<std::pair<Vector2, Vector2>, 4> corners{{
                {{q.min.x, q.max.y}, {q.uvMin.x, q.uvMin.y}},
                {{q.max.x, q.max.y}, {q.uvMax.x, q.uvMin.y}},
                {{q.max.x, q.min.y}, {q.uvMax.x, q.uvMax.y}},
                {{q.min.x, q.min.y}, {q.uvMin.x, q.uvMax.y}},
            }};
            for (const auto& [local, uv] : corners) {
                SDL_Vertex v;
                v.position = Point(_view.CanvasToOutput(_transform.Apply(local)));
                v.color = _color;
                v.tex_coord = {uv.x, uv.y};
                vertices.push_back(v);
            }
            // Two triangles share the diagonal from the top left to the bottom right corner. The
            // base shifts them to the quad's own vertices: the second quad starts at 4 and uses 4,
            // 5, 6 and 4, 6, 7.
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        }
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    Affine2D _transform;
    // Held by reference: the view must outlive the batch. The batches in this file are locals that
    // are drawn while the caller's view still exists.
    const CanvasView& _view;
    SDL_Color _color;
    std::vector<Quad> _quads;
};

// Draws queued with the texture keep the filtering they were queued with.
void SetScaleMode(SDL_Renderer* renderer, SDL_Texture* texture, SDL_ScaleMode mode) {
    SDL_ScaleMode now;
    // Returning early when the mode already fits avoids the flush, which would otherwise cut SDL's
    // queued draws into small batches for each label.
    if (SDL_GetTextureScaleMode(texture, &now) == 0 && now == mode) return;
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(texture, mode);
}

// Output pixels per local unit along the item's x and y axes.
Vector2 PixelScale(const Affine2D& t, const CanvasView& view) {
    // The length of each transformed axis is used, so turning or mirroring does not change the
    // result. An item turned by 90 degrees with a = 0 and b = 2 under a view scale of 1.5 still
    // gets 3 pixels per unit along x.
    return {std::hypot(t.a, t.b) * view.Scale(), std::hypot(t.c, t.d) * view.Scale()};
}

// The output size a sprite item's texture is made for: its rectangle's, or
// for 9-slicing the sprite's own (the border is in sprite pixels).
Vector2 TexturePixels(const DrawItem& item, Vector2 scale) {
    // A sliced sprite 64 pixels wide at 2 output pixels per unit asks for 128 pixels whether its
    // rectangle is 100 or 400 units wide, so panels of different sizes at one scale ask for the
    // same texture size.
    if (item.sliceBorder > 0) {
        return {static_cast<float>(std::max(item.sprite->Width(), 1)) * scale.x,
                static_cast<float>(std::max(item.sprite->Height(), 1)) * scale.y};
    }
    return {(item.max.x - item.min.x) * scale.x, (item.max.y - item.min.y) * scale.y};
}

}  // namespace

// Takes over the renderer and the surface, which the destructor releases; the window stays the
// caller's. The label cache and the text measure are built from the font pool, so the pool has to
// be there before them.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface,
                                   const FontSet& fonts)
    : _renderer(renderer),
      _window(window),
      _surface(surface),
      _textures(std::make_unique<SdlTextureCache>(renderer)),
      _fonts(std::make_unique<SdlFontPool>(fonts)),
      _labels(std::make_unique<SdlTextCache>(renderer, *_fonts)),
      _measure(std::make_unique<TtfTextMeasure>(*_fonts)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) _accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window* window, const FontSet& fonts,
                                                              std::string& error) {
    // An accelerated renderer synchronised to the display is tried first, and the software one
    // only if that fails. When both fail, the caller gets nullptr and the reason in error.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, window, nullptr, fonts));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Offscreen(int width, int height, const FontSet& fonts,
                                                              std::string& error) {
    // Both sides are raised to at least 1, so a request for 0 by 0 yields a 1 by 1 surface instead
    // of an empty one.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        // No backend exists yet to own the surface, so it has to be freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr, surface, fonts));
}

SdlRenderBackend::~SdlRenderBackend() {
    // The order matters: SDL_DestroyRenderer also frees the textures made with the renderer, so
    // the caches let go of theirs while it still exists. The surface goes last because an
    // offscreen renderer draws into it.
    _labels.reset();
    _textures.reset();
    SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

CanvasView SdlRenderBackend::View() const {
    int w = 0, h = 0;
    if (_surface) {
        w = _surface->w;
        h = _surface->h;
    } else {
        // The size is asked for anew on each call, so a resized window is picked up by the next
        // frame without any notice.
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    }
    return CanvasView(w, h);
}

bool SdlRenderBackend::TakeDamage() {
    // Reading clears the flag: a second call returns false unless new damage was noted in between.
    bool damaged = _damaged;
    _damaged = false;
    return damaged;
}

void SdlRenderBackend::Render(const DrawList& list) {
    DrawFrame(list);
    // Offscreen there is nothing to present, and the picture simply stays in the surface.
    if (!_window) return;
    FrameTrace::BeginPresent();
    SDL_RenderPresent(_renderer);
    FrameTrace::EndPresent();
}

// Draws the whole frame itself, so no Render call is needed before it. With a window the frame is
// also presented afterwards, even if saving failed. False comes with error filled in.
bool SdlRenderBackend::RenderToPng(const DrawList& list, const std::filesystem::path& file, std::string& error) {
    DrawFrame(list);
    bool saved = false;
    if (_surface) {
        saved = IMG_SavePNG(_surface, file.string().c_str()) == 0;
    } else {
        // The back buffer is only defined until it is presented: read it first.
        CanvasView view = View();
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, view.OutputWidth(), view.OutputHeight(), 32,
                                                           SDL_PIXELFORMAT_ARGB8888);
        if (shot && SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0) {
            saved = IMG_SavePNG(shot, file.string().c_str()) == 0;
        }
        if (shot) SDL_FreeSurface(shot);
        SDL_RenderPresent(_renderer);
    }
    if (!saved) error = "cannot write " + file.string() + ": " + SDL_GetError();
    return saved;
}

void SdlRenderBackend::DrawFrame(const DrawList& list) {
    _labels->BeginFrame();
    CanvasView view = View();
    // The previous user of the renderer may have left a clip, which would cut the canvas fill
    // below.
    SDL_RenderSetClipRect(_renderer, nullptr);
    PixelRect vp = view.Viewport();
    // What lies under the last item that covers the whole canvas opaquely is
    // never seen: not the items before it, nor the canvas, nor (with no bars) the clear.
    const std::optional<std::size_t> cover = Cover(list, view);
    // With a cover at index 5, items 0 to 4 are neither queued nor drawn; without one, drawing
    // starts at 0.
    std::size_t first = cover.value_or(0);
    // Sprites the frame misses are rasterised side by side: all queued for
    // the cache's workers first, then each drawn as it is ready.
    for (std::size_t i = first; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (item.kind != DrawItem::Kind::Sprite || !item.sprite) continue;
        // The size comes from the same helpers as in DrawSprite, so that the later Get asks for
        // exactly what was queued here.
        const Vector2 px = TexturePixels(item, PixelScale(item.transform, view));
        _textures->Warm(item.sprite, px.x, px.y);
    }
    const bool bars = vp.w != view.OutputWidth() || vp.h != view.OutputHeight();
    _filled = 0;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    // The clear replaces drawing the cover item, so first moves past it. With bars this is not
    // possible, since a clear would colour them too: they are cleared to grey and the cover is
    // drawn clipped to the canvas. A cover with a sprite and no bars needs no clear at all, as it
    // overwrites every output pixel.
    if (cover && !bars && !list.items[*cover].sprite && !_plain) {
        // A plain colour over the whole output is a clear, which a rasteriser
        // does far more cheaply than filling the same pixels.
        const SDL_Color c = ToSdl(list.items[*cover].color);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(_renderer);
        _filled = static_cast<double>(view.OutputWidth()) * view.OutputHeight();
        ++first;
    } else if (bars || !cover) {
        SDL_SetRenderDrawColor(_renderer, BarGrey, BarGrey, BarGrey + 2, 255);
        SDL_RenderClear(_renderer);
        _filled = static_cast<double>(view.OutputWidth()) * view.OutputHeight();
    }
    if (!cover) {
        SDL_Rect canvas{vp.x, vp.y, vp.w, vp.h};
        SDL_SetRenderDrawColor(_renderer, CanvasGrey, CanvasGrey, CanvasGrey + 4, 255);
        SDL_RenderFillRect(_renderer, &canvas);
        _filled += static_cast<double>(vp.w) * vp.h;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // -2 means that no clip has been sent to SDL in this frame. It differs from a mask index and
    // from -1, so the first item's SetClip sets its rectangle.
    _currentClip = -2;
    for (std::size_t i = first; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (!SetClip(list, item.clip, view)) continue;
        if (item.kind == DrawItem::Kind::Text) {
            DrawLabel(item, view);
        } else {
            DrawSprite(item, view);
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    FrameTrace::Drawn(_filled, static_cast<double>(view.OutputWidth()) * view.OutputHeight());
}

std::optional<std::size_t> SdlRenderBackend::Cover(const DrawList& list, const CanvasView& view) {
    const PixelRect vp = view.Viewport();
    // Walks from the top of the list down, so the first match is the last full cover. The
    // decrement inside the condition keeps the unsigned index from wrapping and ends at once on an
    // empty list.
    for (std::size_t i = list.items.size(); i-- > 0;) {
        const DrawItem& item = list.items[i];
        const Affine2D& m = item.transform;
        // Upright, unclipped, unsliced and fully opaque, in its colour and its pixels.
        if (item.kind != DrawItem::Kind::Sprite || item.clip >= 0 || item.sliceBorder > 0 || item.color.a < 1 ||
            m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) {
            continue;
        }
        const Vector2 topLeft = view.CanvasToOutput(m.Apply({item.min.x, item.max.y}));
        const Vector2 bottomRight = view.CanvasToOutput(m.Apply({item.max.x, item.min.y}));
        // The item must reach each edge of the canvas, with no tolerance: on a canvas from 0 to
        // 800, an item from -0.5 to 800 covers it, while one starting at 0.2 would leave a partly
        // uncovered column.
        if (topLeft.x > static_cast<float>(vp.x) || topLeft.y > static_cast<float>(vp.y) ||
            bottomRight.x < static_cast<float>(vp.x + vp.w) || bottomRight.y < static_cast<float>(vp.y + vp.h)) {
            continue;
        }
        if (item.sprite) {
            // The texture is asked for only after the cheap geometric tests have passed. A missing
            // texture or one with see-through pixels cannot hide anything, so the search goes on
            // below it.
            const Vector2 px = TexturePixels(item, PixelScale(m, view));
            const SpriteTexture* t = _textures->Get(item.sprite, px.x, px.y);
            if (!t || !t->opaque) continue;
        }
        return i;
    }
    return std::nullopt;
}

// Everything is clipped to the canvas, so nothing spills into the bars; a mask
// narrows that further. False when the clip leaves nothing to draw.
bool SdlRenderBackend::SetClip(const DrawList& list, int clip, const CanvasView& view) {
    PixelRect vp = view.Viewport();
    SDL_Rect rect{vp.x, vp.y, vp.w, vp.h};
    // A negative index means no mask, and an index past the end of the clips is treated the same
    // way: the whole canvas stays drawable.
    if (clip >= 0 && static_cast<std::size_t>(clip) < list.clips.size()) {
        const ClipRect& c = list.clips[static_cast<std::size_t>(clip)];
        Vector2 lowerLeft = view.CanvasToOutput(c.min);
        Vector2 upperRight = view.CanvasToOutput(c.max);
        // Edges are rounded outwards so that partly covered pixels stay visible: a mask from 10.3
        // to 50.2 clips to 10 up to 51. The output's y runs down, so the upper right corner gives
        // the smaller y.
        int x0 = std::max(rect.x, static_cast<int>(std::floor(lowerLeft.x)));
        int y0 = std::max(rect.y, static_cast<int>(std::floor(upperRight.y)));
        int x1 = std::min(rect.x + rect.w, static_cast<int>(std::ceil(upperRight.x)));
        int y1 = std::min(rect.y + rect.h, static_cast<int>(std::ceil(lowerLeft.y)));
        // Leaves before touching _currentClip, which therefore still names the clip SDL really has
        // when the next item is drawn.
        if (x1 <= x0 || y1 <= y0) return false;
        rect = {x0, y0, x1 - x0, y1 - y0};
    }
    // Comparing the index is enough within one frame, where the list and the view stay the same.
    // Across frames the same index may mean another rectangle, hence the reset in DrawFrame.
    if (clip != _currentClip) {
        SDL_RenderSetClipRect(_renderer, &rect);
        _currentClip = clip;
    }
    _clipRect = {rect.x, rect.y, rect.w, rect.h};
    return true;
}

void SdlRenderBackend::DrawSprite(const DrawItem& item, const CanvasView& view) {
    QuadBatch batch(item.transform, view, ToSdl(item.color));
    if (!item.sprite) {
        batch.Add(item.min, item.max, {0, 0}, {1, 1});
        batch.Draw(_renderer, nullptr);
        _filled += batch.Pixels(_clipRect);
        return;
    }
    Vector2 scale = PixelScale(item.transform, view);
    Vector2 size = item.max - item.min;
    const Vector2 px = TexturePixels(item, scale);
    if (item.sliceBorder <= 0) {
        const SpriteTexture* t = _textures->Get(item.sprite, px.x, px.y);
        // Without a texture the sprite is left out of this frame, with no placeholder in its
        // stead.
        if (!t) return;
        batch.Add(item.min, item.max, {0, 0}, {1, 1});
        batch.Draw(_renderer, t->texture);
        _filled += batch.Pixels(_clipRect);
        return;
    }
    // 9-slice: the border is in sprite pixels, one canvas unit each, and never
    // more than half the rectangle.
    float spriteW = static_cast<float>(std::max(item.sprite->Width(), 1));
    float spriteH = static_cast<float>(std::max(item.sprite->Height(), 1));
    const SpriteTexture* t = _textures->Get(item.sprite, px.x, px.y);
    if (!t) return;
    // A border of 30 on a rectangle 40 wide with a sprite 100 wide becomes min(30, 20, 50) = 20.
    // The two side columns then fill the rectangle and the empty centre column is dropped by Add.
    float bx = std::min({item.sliceBorder, size.x * 0.5f, spriteW * 0.5f});
    float by = std::min({item.sliceBorder, size.y * 0.5f, spriteH * 0.5f});
    const float xs[4] = {item.min.x, item.min.x + bx, item.max.x - bx, item.max.x};
    const float ys[4] = {item.max.y, item.max.y - by, item.min.y + by, item.min.y};  // top to bottom
    // With a border of 20, a sprite 100 wide and a rectangle 300 wide, the cuts lie at 0, 20, 280,
    // 300 and at 0, 0.2, 0.8, 1: the corners keep their size and the middle 60 sprite pixels
    // stretch over 260 units.
    const float us[4] = {0, bx / spriteW, 1 - bx / spriteW, 1};
    const float vs[4] = {0, by / spriteH, 1 - by / spriteH, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Only the centre piece is offered as a plain fill. On the geometry path the pointer
            // is ignored and the piece is drawn from the texture.
            const UniformCentre* fill = row == 1 && col == 1 && !_plain ? &t->centre : nullptr;
            batch.Add({xs[col], ys[row + 1]}, {xs[col + 1], ys[row]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]},
                      fill);
        }
    }
    batch.Draw(_renderer, t->texture);
    _filled += batch.Pixels(_clipRect);
}

void SdlRenderBackend::KeepOnly(const SceneGraphics& graphics) {
    _textures->KeepOnly(graphics.sprites);
    _labels->KeepOnly(graphics.texts);
    // Fitted sizes are kept by text alone: if a text is still in use, its results for all boxes
    // and sizes stay.
    std::erase_if(_fitted, [&](const auto& fit) { return !graphics.texts.contains(fit.first.text); });
    Log::Debug("Drawing caches after the scene change: " + std::to_string(_textures->Size()) + " textures (" +
               std::to_string(_textures->Bytes() >> 10) + " KB), " + std::to_string(_labels->Size()) + " labels (" +
               std::to_string(_labels->Bytes() >> 10) + " KB)");
}

std::size_t SdlRenderBackend::CachedTextures() const { return _textures->Size(); }
std::size_t SdlRenderBackend::CachedLabels() const { return _labels->Size(); }
std::size_t SdlRenderBackend::RasterisedSprites() const { return _textures->Rasterised(); }

int SdlRenderBackend::FittedPixelSize(const DrawItem& item, int pixelSize, int minPixels, Vector2 boxPixels) {
    // The box is cut to whole pixels, so widths of 200.3 and 200.9 share one entry and a label
    // that moves by fractions is not measured again. Everything else that the fit depends on per
    // item is in the key as well.
    FitKey key{item.text, pixelSize, minPixels, item.bold, item.wrap, static_cast<int>(boxPixels.x), static_cast<int>(boxPixels.y)};
    if (auto it = _fitted.find(key); it != _fitted.end()) return it->second;
    if (_fitted.size() >= MaxFittedLabels) _fitted.clear();  // a new set of labels, e.g. after a language change
    int fitted = FitFontSize(*_measure, item.text, pixelSize, minPixels, item.bold, item.wrap, boxPixels).size;
    _fitted.emplace(std::move(key), fitted);
    return fitted;
}

// Turns a label's units into the pixel size and wrap width its texture is made with. At 1.5 pixels
// per unit, a font size of 24 gives 36, a minimum of 10 gives 15 and a box 200 wide wraps at 300.
// False means that nothing can be drawn: a scale of zero or a font that rounds to no pixel.
bool SdlRenderBackend::LabelPixels(const DrawItem& item, Vector2 scale, int& pixelSize, int& wrap) {
    const float pxPerUnit = scale.y;
    if (pxPerUnit <= 0 || scale.x <= 0) return false;
    pixelSize = static_cast<int>(std::lround(item.fontSize * pxPerUnit));
    if (pixelSize < 1) return false;
    Vector2 size = item.max - item.min;
    // 0 stands for no wrapping, so a wrapped label in a very narrow box is held at 1 or more.
    wrap = item.wrap ? std::max(1, static_cast<int>(std::floor(size.x * scale.x))) : 0;
    if (item.minFontSize > 0 && !item.text.empty()) {
        int minPixels = std::max(1, static_cast<int>(std::lround(item.minFontSize * pxPerUnit)));
        pixelSize = FittedPixelSize(item, pixelSize, minPixels, {size.x * scale.x, size.y * pxPerUnit});
    }
    return true;
}

void SdlRenderBackend::DrawLabel(const DrawItem& item, const CanvasView& view) {
    Vector2 scale = PixelScale(item.transform, view);
    const float pxPerUnit = scale.y;
    int pixelSize = 0, wrap = 0;
    if (!LabelPixels(item, scale, pixelSize, wrap)) return;
    Vector2 size = item.max - item.min;
    const TextTexture* t = item.text.empty() ? nullptr : _labels->Get(item.text, pixelSize, item.bold, wrap, item.horizontal);
    if (!t && !item.caret) return;
    // Texture pixels back to local units, then placed by the alignment; an
    // empty label with a caret takes one line's height and no width.
    const float lineHeight = item.fontSize * 1.2f;
    Vector2 extent = t ? Vector2{static_cast<float>(t->width) / scale.x, static_cast<float>(t->height) / pxPerUnit}
                       : Vector2{0, lineHeight};
    const HorizontalAlign align = t ? t->align : item.horizontal;
    // fx and fy are the share of the free space placed before the text. A centred text 120 wide in
    // a box of 200 starts 40 units in; one 240 wide starts 20 units before the box and sticks out
    // evenly on both sides.
    float fx = align == HorizontalAlign::Left ? 0 : (align == HorizontalAlign::Center ? 0.5f : 1);
    float fy = item.vertical == VerticalAlign::Top ? 0 : (item.vertical == VerticalAlign::Middle ? 0.5f : 1);
    float left = item.min.x + (size.x - extent.x) * fx;
    float top = item.max.y - (size.y - extent.y) * fy;
    const Affine2D& m = item.transform;
    if (t && m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
        // Upright: one texture pixel to one output pixel, on whole pixels, for crisp glyphs.
        Vector2 at = view.CanvasToOutput(m.Apply({left, top}));
        SDL_Rect dst{static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)), t->width, t->height};
        SDL_Color c = ToSdl(item.color);
        // Texel centres on pixel centres: nearest picks what linear filtering
        // would compute, without its cost to a software rasteriser.
        SetScaleMode(_renderer, t->texture, _plain ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t->texture, c.a);
        SDL_RenderCopy(_renderer, t->texture, nullptr, &dst);
        const SDL_Rect clip{_clipRect.x, _clipRect.y, _clipRect.w, _clipRect.h};
        SDL_Rect seen;
        if (SDL_IntersectRect(&dst, &clip, &seen)) _filled += static_cast<double>(seen.w) * seen.h;
    } else if (t) {
        SetScaleMode(_renderer, t->texture, SDL_ScaleModeLinear);
        QuadBatch batch(item.transform, view, ToSdl(item.color));
        batch.Add({left, top - extent.y}, {left + extent.x, top}, {0, 0}, {1, 1});
        batch.Draw(_renderer, t->texture);
        _filled += batch.Pixels(_clipRect);
    }
    if (item.caret) {
        // A bar on the last line, just after its end (one line: the whole label).
        const float width = std::max(item.fontSize * 0.07f, 2.0f / scale.x);
        const float x = left + extent.x + item.fontSize * 0.05f;
        const float bottom = top - extent.y;
        // Limits the bar to one line. At font size 20 a line counts as 24 units, so on a text 72
        // units high the bar stands between 2.88 and 22.08 above the bottom.
        const float height = std::min(extent.y, lineHeight);
        QuadBatch bar(item.transform, view, ToSdl(item.color));
        bar.Add({x, bottom + height * 0.12f}, {x + width, bottom + height * 0.92f}, {0, 0}, {1, 1});
        bar.Draw(_renderer, nullptr);
    }
}

// Works through the list over several calls: next is the caller's place in it and must start at 0
// for a new list. Queueing sprites is not held to the deadline; labels are rendered here and so
// check it.
bool SdlRenderBackend::Prepare(const DrawList& list, std::size_t& next, Clock::time_point deadline) {
    const CanvasView view = View();
    for (; next < list.items.size(); ++next) {
        const DrawItem& item = list.items[next];
        const Vector2 scale = PixelScale(item.transform, view);
        if (item.kind == DrawItem::Kind::Sprite && item.sprite) {
            const Vector2 px = TexturePixels(item, scale);
            _textures->Warm(item.sprite, px.x, px.y);  // the worker rasterises: queued, not waited for
        } else if (item.kind == DrawItem::Kind::Text && !item.text.empty()) {
            // Leaves next on this label, so the following call takes it up again. The check comes
            // before the work, so a label that was begun in time may finish after the deadline.
            if (Clock::now() >= deadline) break;
            int pixelSize = 0, wrap = 0;
            if (LabelPixels(item, scale, pixelSize, wrap)) {
                _labels->Get(item.text, pixelSize, item.bold, wrap, item.horizontal, /*ahead=*/true);
            }
        }
    }
    // Runs even when the loop stopped early, so finished sprites move on while labels are still to
    // come. The list counts as ready only once it has been walked to its end and no texture is
    // waiting.
    const std::size_t waiting = _textures->Upload(deadline);
    return next == list.items.size() && waiting == 0;
}

}  // namespace Engine
