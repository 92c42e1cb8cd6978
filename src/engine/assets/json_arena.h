// A large text parsed once and read once (a scene file), its values kept in
// one growing block of memory that is released whole. A tree of the common
// json type is freed value by value, and for a big scene that free, scattered
// over the heap, costs about as much as the parse; here the values sit next
// to each other in the order of the text and nothing is freed one by one.
//
//   JsonArena parsed;
//   if (!parsed.Parse(text, &error)) { report(file + ": " + error); return; }
//   if (const ArenaJson* list = JsonArena::Member(parsed.Root(), "objects")) ...
//   nlohmann::json own = JsonArena::Copy(node, "children");  // a part to read with JsonRead
//
// The tree is read only: a copy or change of an ArenaJson outside Parse has no
// arena to take memory from. One arena per parse; not shared between threads.
// The first block of an arena is kept for the next arena on the same thread
// (up to SpareLimit), so that loading scene after scene asks the heap for
// nothing big.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

namespace JsonArenaDetail {
struct Block {
    std::unique_ptr<std::byte[]> data;
    std::size_t size = 0;
};

// Hands out memory from the end of its last block and frees nothing until
// Release. A request that does not fit starts a block at least twice the
// size of the last one. (The browser's C++ library has no std::pmr.)
class Pool {
public:
    explicit Pool(Block first);
    void* Allocate(std::size_t bytes, std::size_t align);
    // Frees every block but the first, which it hands back.
    Block Release();

private:
    std::vector<Block> _blocks;
    std::size_t _used = 0;  // bytes taken from the last block
};

// The pool the parse on this thread allocates from (null outside a parse).
Pool* Bound();
[[noreturn]] void Unbound();
}  // namespace JsonArenaDetail

// nlohmann builds its values with default-made allocators, so the arena is
// reached through the thread, not held. Freeing is the arena's, all at once.
template <typename T>
class ArenaAllocator {
public:
    using value_type = T;
    ArenaAllocator() = default;
    template <typename U>
    ArenaAllocator(const ArenaAllocator<U>&) {}
    T* allocate(std::size_t n) {
        JsonArenaDetail::Pool* pool = JsonArenaDetail::Bound();
        if (!pool) JsonArenaDetail::Unbound();
        return static_cast<T*>(pool->Allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T*, std::size_t) {}
    template <typename U>
    bool operator==(const ArenaAllocator<U>&) const { return true; }
};

using ArenaJson = nlohmann::basic_json<std::map, std::vector, std::basic_string<char, std::char_traits<char>, ArenaAllocator<char>>,
                                       bool, std::int64_t, std::uint64_t, double, ArenaAllocator>;

class JsonArena {
public:
    // `expected`: the bytes the tree will likely take, for the first block.
    explicit JsonArena(std::size_t expected = 0);
    ~JsonArena();
    JsonArena(const JsonArena&) = delete;
    JsonArena& operator=(const JsonArena&) = delete;

    // The first block to ask for a text of `textSize` bytes: a parsed value
    // takes a few times its text (a member is a map node, its key and its value).
    static std::size_t ExpectedSize(std::size_t textSize) { return textSize * 4; }

    // As JsonRead::Parse: the same limits, the same faults in *error. Once per arena.
    bool Parse(std::string_view text, std::string* error = nullptr);
    // The parsed value (null before Parse or after a fault).
    const ArenaJson& Root() const { return *_root; }

    // The member `key` of an object; nullptr when `j` is not an object or lacks it.
    static const ArenaJson* Member(const ArenaJson& j, std::string_view key);
    // `j` as a common json value, without the member `skip` when `j` is an object.
    static nlohmann::json Copy(const ArenaJson& j, std::string_view skip = {});

    static constexpr std::size_t SpareLimit = 1u << 20;

private:
    JsonArenaDetail::Pool _memory;
    ArenaJson* _root = nullptr;
};

}  // namespace Engine
