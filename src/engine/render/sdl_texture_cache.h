// Sprite textures of one SDL renderer. PNG sprites are decoded once; SVG
// sprites are rasterised at the pixel size they are drawn at (rounded up to a
// few steps, so an animated scale does not rasterise every frame) and kept
// per sprite and size. Bounded: the least recently used textures go first.
//
// A texture can be asked for ahead of its first draw (Warm): the picture is
// decoded or rasterised on one of the cache's worker threads, and Upload makes the
// finished pictures textures on the main thread, a few at a time. Get takes a
// warmed picture when it is there (waiting for the one being rasterised), so
// nothing is rasterised twice.
// Main thread only (the worker is internal); the renderer must outlive the cache.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/render/lru_cache.h"
#include "engine/render/uniform_centre.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;   // texture pixels
    int height = 0;
    bool opaque = false;  // every pixel fully opaque: what it covers need not be drawn
    UniformCentre centre;  // where it is one colour around its middle
};

class SdlTextureCache {
public:
    using Clock = std::chrono::steady_clock;

    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The sprite as a texture for drawing about widthPx x heightPx output
    // pixels; nullptr (logged once per sprite) when the file cannot be read.
    const SpriteTexture* Get(const SpriteRef& sprite, float widthPx, float heightPx);
    // Asks for what Get(sprite, widthPx, heightPx) gives without waiting for
    // it: true when the texture is there already, else its picture is queued
    // for the workers (once) and Upload makes it a texture.
    bool Warm(const SpriteRef& sprite, float widthPx, float heightPx);
    // Makes textures of the pictures the workers finished (where there are no
    // threads, rasterises queued ones), at least one and then until
    // `deadline`; returns how many warmed sprites are not textures yet.
    std::size_t Upload(Clock::time_point deadline);
    // Pictures made by the worker or by Get since the cache was made: a
    // picture warmed ahead is not made again when it is drawn.
    std::size_t Rasterised() const { return _rasterised.load(); }

    std::size_t Size() const { return _textures.Size(); }
    std::size_t Bytes() const { return _textures.Cost(); }
    // Releases the textures of every sprite not in `sprites`, and drops the
    // warming of those not in it.
    void KeepOnly(const std::unordered_set<const Sprite*>& sprites);

private:
    struct Key {
        const Sprite* sprite;
        int width;  // 0 for a decoded bitmap
        int height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::weak_ptr<const Sprite> owner;  // a freed sprite's address may come back as another sprite
        SpriteTexture texture;
    };
    // A picture on its way from the file to a texture.
    struct Job {
        Key key;
        std::weak_ptr<const Sprite> owner;
        std::filesystem::path file;
        bool svg = false;
        SDL_Surface* surface = nullptr;  // set by the worker; null with `error` when it failed
        bool opaque = false;
        UniformCentre centre;
        std::string error;
    };

    Key KeyFor(const Sprite& sprite, float widthPx, float heightPx) const;
    static std::unique_ptr<Job> NewJob(const Key& key, const SpriteRef& sprite);
    static void Rasterise(Job& job);
    void Work();
    // The job for key, finished: taken from the queue (and run here) or
    // waited for when the worker has it. Null when none was asked for.
    std::unique_ptr<Job> TakeJob(const Key& key);
    const SpriteTexture* Insert(Job& job);
    void FreeJob(Job& job);

    SDL_Renderer* _renderer;
    LruCache<Key, Entry, KeyHash> _textures;
    std::unordered_map<std::string, bool> _reported;
    std::atomic<std::size_t> _rasterised = 0;

    std::mutex _mutex;  // guards what follows
    std::condition_variable _wake;  // the worker: a job or the stop
    std::condition_variable _finished;  // Get: the running job is done
    std::deque<std::unique_ptr<Job>> _queue;
    std::vector<std::unique_ptr<Job>> _running;
    std::deque<std::unique_ptr<Job>> _done;
    bool _stop = false;
    std::vector<std::thread> _workers;  // last: started when the rest is made
};

}  // namespace Engine
