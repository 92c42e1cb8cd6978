/*
 * Turns sprite files into SDL textures in two halves: Rasterise makes a surface and may run on a
 * worker, while Insert makes the texture and is reached only through Get and Upload. Between them
 * a Job moves from _queue through _running to _done under _mutex, and TakeJob can pull it out
 * early for a Get that needs it now. Textures are keyed by sprite address and pixel size, so a hit
 * counts only when the entry's weak owner is still the sprite asked for. The texture map and
 * _reported are used without the lock, so workers must not touch them.
 */
#include "engine/render/sdl_texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/frame_trace.h"
#include "engine/core/log.h"
#include "engine/render/sdl_uniform_centre.h"

namespace Engine {
namespace {

// A scene change keeps only what the next scene can draw (KeepOnly); this
// bounds one scene. The levels 1-20 hold 1.5 to 2.2 MB of sprite textures at
// 720 x 1280 each: the bound leaves room for a window ten times that size.
constexpr std::size_t MaxTextures = 512;
// 24 MiB, counted at 4 bytes a pixel in Insert: room for six textures of 1024 x 1024.
constexpr std::size_t MaxTextureBytes = std::size_t{24} << 20;
// Rasterising threads: a first frame's misses go side by side with the main
// thread's. A browser build without threads rasterises on the main thread, in
// Upload's slices.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr int Workers = 0;
#else
constexpr int Workers = 2;
#endif

bool IsSvg(const Sprite& sprite) {
    std::string ext = sprite.File().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// Rounds a drawn size up to the next of a few steps, so that sizes a little
// apart share one raster.
int RasterStep(float px) {
    // The step grows with the size: 50 becomes 52, 100 becomes 112, 300 becomes 320, and 5000 is
    // cut to 4096.
    int n = std::max(1, static_cast<int>(std::ceil(px)));
    int step = n <= 64 ? 4 : (n <= 256 ? 16 : 64);
    return std::min(4096, (n + step - 1) / step * step);
}

// Whether no pixel lets what lies below show through.
bool Opaque(SDL_Surface* surface) {
    const Uint32 alpha = surface->format->Amask;
    // No alpha bits in the pixel format means there is nothing to scan. A format with alpha but
    // not 4 bytes a pixel answers false, which only loses the saving of skipping what lies below.
    if (alpha == 0) return true;
    if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & alpha) != alpha) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

}  // namespace

std::size_t SdlTextureCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.sprite);
    return h ^ (static_cast<std::size_t>(k.width) * 73856093u) ^ (static_cast<std::size_t>(k.height) * 19349663u);
}

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer)
    : _renderer(renderer), _textures(MaxTextures, MaxTextureBytes, [](Entry& e) {
          if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
      }) {
    for (int i = 0; i < Workers; ++i) _workers.emplace_back([this] { Work(); });
}

SdlTextureCache::~SdlTextureCache() {
    {
        // Set under the mutex, so a worker that has just tested its wait condition cannot miss the
        // wake and sleep through the join.
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) worker.join();
    // No lock is needed once the workers are joined. A worker moves its job to _done before it
    // looks at _stop, so _running is empty here and these two queues hold all that is left.
    for (auto& job : _queue) FreeJob(*job);
    for (auto& job : _done) FreeJob(*job);
}

SdlTextureCache::Key SdlTextureCache::KeyFor(const Sprite& sprite, float widthPx, float heightPx) const {
    Key key{&sprite, 0, 0};
    if (!IsSvg(sprite)) return key;
    // Keep the sprite's aspect: the rasteriser fits the picture inside the size asked.
    float aspect = sprite.Height() > 0 ? static_cast<float>(sprite.Width()) / static_cast<float>(sprite.Height()) : 1;
    // Takes the width that covers both sides asked for. A 200 x 100 sprite asked for at 90 x 60
    // has aspect 2, so w is 120, the key's width 128 and its height 64.
    float w = std::max(widthPx, heightPx * aspect);
    key.width = RasterStep(w);
    key.height = std::max(1, static_cast<int>(std::ceil(static_cast<float>(key.width) / aspect)));
    return key;
}

// Copies the path and the file kind so that a worker never reads the sprite. The owner is weak, so
// a waiting job does not keep a released sprite alive.
std::unique_ptr<SdlTextureCache::Job> SdlTextureCache::NewJob(const Key& key, const SpriteRef& sprite) {
    auto job = std::make_unique<Job>();
    job->key = key;
    job->owner = sprite;
    job->file = sprite->File();
    job->svg = IsSvg(*sprite);
    return job;
}

// Worker or main thread: touches nothing but the job.
void SdlTextureCache::Rasterise(Job& job) {
    if (job.svg) {
        SDL_RWops* rw = SDL_RWFromFile(job.file.string().c_str(), "rb");
        if (rw) {
            job.surface = IMG_LoadSizedSVG_RW(rw, job.key.width, job.key.height);
            // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not the
            // load worked.
            SDL_RWclose(rw);
        }
    } else {
        job.surface = IMG_Load(job.file.string().c_str());
    }
    if (job.surface) {
        job.opaque = Opaque(job.surface);
        job.centre = UniformCentreOf(job.surface);
    } else {
        // SDL keeps its error text per thread, so it must be read on the thread that failed and
        // carried in the job to Insert's log line.
        job.error = IMG_GetError();
    }
}

void SdlTextureCache::Work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _stop || !_queue.empty(); });
        if (_stop) return;
        // Parked in _running rather than held locally, so that TakeJob and Warm can still see the
        // job while the lock is released.
        _running.push_back(std::move(_queue.front()));
        _queue.pop_front();
        Job* job = _running.back().get();
        lock.unlock();
        Rasterise(*job);
        ++_rasterised;
        lock.lock();
        // Looked up again because another worker may have changed the vector meanwhile. The Job
        // itself is on the heap, so the raw pointer stays good when its owner moves.
        auto it = std::find_if(_running.begin(), _running.end(), [&](const auto& j) { return j.get() == job; });
        _done.push_back(std::move(*it));
        _running.erase(it);
        _finished.notify_all();
    }
}

std::unique_ptr<SdlTextureCache::Job> SdlTextureCache::TakeJob(const Key& key) {
    std::unique_lock lock(_mutex);
    auto matches = [&](const std::unique_ptr<Job>& job) { return job->key == key; };
    // A job no worker has started is run on the calling thread, which beats waiting for its turn.
    // Once erased from the queue it belongs to this call alone, so the lock can go.
    if (auto it = std::find_if(_queue.begin(), _queue.end(), matches); it != _queue.end()) {
        std::unique_ptr<Job> job = std::move(*it);
        _queue.erase(it);
        lock.unlock();
        Rasterise(*job);
        ++_rasterised;
        return job;
    }
    // A running job ends in _done under the same lock that ends this wait, so the search below
    // finds it there.
    _finished.wait(lock, [&] { return std::none_of(_running.begin(), _running.end(), matches); });
    if (auto it = std::find_if(_done.begin(), _done.end(), matches); it != _done.end()) {
        std::unique_ptr<Job> job = std::move(*it);
        _done.erase(it);
        return job;
    }
    return nullptr;
}

void SdlTextureCache::FreeJob(Job& job) {
    if (job.surface) SDL_FreeSurface(job.surface);
    job.surface = nullptr;
}

void SdlTextureCache::KeepOnly(const std::unordered_set<const Sprite*>& sprites) {
    _textures.EraseIf([&](const Key& key, const Entry&) { return !sprites.contains(key.sprite); });
    std::lock_guard lock(_mutex);
    // Jobs in _running are left out, since a worker is using them without the lock. They reach
    // _done as usual, and Insert drops them if their sprite has been freed.
    for (auto* jobs : {&_queue, &_done}) {
        std::erase_if(*jobs, [&](std::unique_ptr<Job>& job) {
            if (sprites.contains(job->key.sprite)) return false;
            FreeJob(*job);
            return true;
        });
    }
}

// Uses up the job's surface on every path. The pointer returned refers to the entry inside the
// cache, so it is good only while that entry is kept.
const SpriteTexture* SdlTextureCache::Insert(Job& job) {
    std::string file = job.file.string();
    SpriteRef owner = job.owner.lock();
    if (!owner) {  // the sprite went while its picture was made
        FreeJob(job);
        return nullptr;
    }
    if (!job.surface) {
        if (!_reported[file]) Log::Error("Cannot draw sprite " + file + ": " + job.error);
        // Keyed by path, so sprites sharing a file log once between them. The entry also makes
        // Warm stop queueing this file.
        _reported[file] = true;
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, job.surface);
    // The size is read before FreeJob releases the surface.
    int w = job.surface->w, h = job.surface->h;
    FreeJob(job);
    if (!texture) {
        if (!_reported[file]) Log::Error("Cannot make a texture of sprite " + file + ": " + SDL_GetError());
        _reported[file] = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Linear filtering where the renderer offers it: sprites are drawn rotated and scaled.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Entry entry{owner, {texture, w, h, job.opaque, std::move(job.centre)}};
    return &_textures.Insert(job.key, std::move(entry), static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4).texture;
}

const SpriteTexture* SdlTextureCache::Get(const SpriteRef& sprite, float widthPx, float heightPx) {
    if (!sprite) return nullptr;
    Key key = KeyFor(*sprite, widthPx, heightPx);
    if (Entry* e = _textures.Find(key)) {
        // A new sprite can sit at a freed one's address and match its key. Such an entry is passed
        // over and the picture made afresh.
        if (e->owner.lock() == sprite) return &e->texture;
    }
    std::unique_ptr<Job> job = TakeJob(key);
    // The same address check for a warmed job: its picture may come from the earlier sprite's
    // file.
    if (job && job->owner.lock() != sprite) {
        FreeJob(*job);
        job.reset();
    }
    if (!job) {
        job = NewJob(key, sprite);
        FrameTrace::Note("texture decode " + job->file.string());
        Rasterise(*job);
        ++_rasterised;
    }
    return Insert(*job);
}

bool SdlTextureCache::Warm(const SpriteRef& sprite, float widthPx, float heightPx) {
    if (!sprite) return true;
    Key key = KeyFor(*sprite, widthPx, heightPx);
    // True tells the caller there is nothing left to wait for, which also covers a null sprite and
    // a file already reported.
    if (Entry* e = _textures.Find(key); e && e->owner.lock() == sprite) return true;
    if (_reported.contains(sprite->File().string())) return true;  // a file that cannot be drawn is not tried again
    {
        // The search and the push share one lock, so a job moving between the three lists cannot
        // be missed and queued twice.
        std::lock_guard lock(_mutex);
        auto matches = [&](const std::unique_ptr<Job>& job) { return job->key == key; };
        bool asked = std::any_of(_running.begin(), _running.end(), matches) || std::any_of(_queue.begin(), _queue.end(), matches) ||
                     std::any_of(_done.begin(), _done.end(), matches);
        if (!asked) _queue.push_back(NewJob(key, sprite));
    }
    _wake.notify_one();
    return false;
}

std::size_t SdlTextureCache::Upload(Clock::time_point deadline) {
    // The deadline is tested before each picture except the first, so a deadline already past
    // still makes progress. One slow picture can overrun it.
    for (bool first = true; first || Clock::now() < deadline; first = false) {
        std::unique_ptr<Job> job;
        {
            std::lock_guard lock(_mutex);
            // Without workers nothing ever fills _done, so the queue is the source and the picture
            // is rasterised below, outside the lock.
            std::deque<std::unique_ptr<Job>>& from = _workers.empty() ? _queue : _done;
            if (from.empty()) break;
            job = std::move(from.front());
            from.pop_front();
        }
        if (_workers.empty()) {
            Rasterise(*job);
            ++_rasterised;
        }
        FrameTrace::Note("texture upload " + job->file.string());
        Insert(*job);
    }
    std::lock_guard lock(_mutex);
    // Counts the running jobs too, so zero means no warmed picture is still on its way.
    return _queue.size() + _done.size() + _running.size();
}

}  // namespace Engine
