#include "engine/assets/json_arena.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <cstdlib>

#include "engine/assets/json_depth_builder.h"

namespace Engine {
namespace {

thread_local JsonArenaDetail::Pool* t_bound = nullptr;

using JsonArenaDetail::Block;

// The first block of the last arena that ended on this thread.
thread_local Block t_spare;

Block FirstBlock(std::size_t expected) {
    expected = std::max<std::size_t>(expected, 1024);
    if (t_spare.data && t_spare.size >= expected) return std::exchange(t_spare, {});
    return Block{std::unique_ptr<std::byte[]>(new std::byte[expected]), expected};
}

// Binds an arena to this thread for one parse, and restores what was bound.
class Binding {
public:
    explicit Binding(JsonArenaDetail::Pool* pool) : _previous(t_bound) { t_bound = pool; }
    ~Binding() { t_bound = _previous; }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

private:
    JsonArenaDetail::Pool* _previous;
};

}  // namespace

namespace JsonArenaDetail {
Pool::Pool(Block first) { _blocks.push_back(std::move(first)); }

void* Pool::Allocate(std::size_t bytes, std::size_t align) {
    const Block& last = _blocks.back();
    const auto base = reinterpret_cast<std::uintptr_t>(last.data.get());
    const std::size_t at = ((base + _used + align - 1) & ~(std::uintptr_t{align} - 1)) - base;
    if (at + bytes <= last.size) {
        _used = at + bytes;
        return last.data.get() + at;
    }
    const std::size_t size = std::max(last.size * 2, bytes + align);
    _blocks.push_back(Block{std::unique_ptr<std::byte[]>(new std::byte[size]), size});
    _used = 0;
    return Allocate(bytes, align);
}

Block Pool::Release() {
    Block first = std::move(_blocks.front());
    _blocks.clear();
    _used = 0;
    return first;
}

Pool* Bound() { return t_bound; }
void Unbound() {
    // Memory that no arena owns would never be freed, or be freed twice: stop here.
    std::fputs("ArenaJson: a value was copied or changed outside JsonArena::Parse\n", stderr);
    std::abort();
}
}  // namespace JsonArenaDetail

JsonArena::JsonArena(std::size_t expected) : _memory(FirstBlock(expected)) {
    Binding binding(&_memory);
    _root = new (_memory.Allocate(sizeof(ArenaJson), alignof(ArenaJson))) ArenaJson();
}

// The values are never destroyed one by one: the arena's blocks go at once,
// and its first is kept for the next arena unless a bigger one is kept already.
JsonArena::~JsonArena() {
    Block first = _memory.Release();
    if (first.size <= SpareLimit && first.size > t_spare.size) t_spare = std::move(first);
}

bool JsonArena::Parse(std::string_view text, std::string* error) {
    Binding binding(&_memory);
    return JsonRead::ParseInto(text, *_root, error);
}

const ArenaJson* JsonArena::Member(const ArenaJson& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    const auto& members = j.get_ref<const ArenaJson::object_t&>();
    auto it = members.find(key);
    return it == members.end() ? nullptr : &it->second;
}

nlohmann::json JsonArena::Copy(const ArenaJson& j, std::string_view skip) {
    using nlohmann::json;
    switch (j.type()) {
        case json::value_t::object: {
            json out = json::object();
            auto& members = out.get_ref<json::object_t&>();
            // Both maps order their keys the same way, so each copy goes at the end.
            for (const auto& [key, value] : j.get_ref<const ArenaJson::object_t&>()) {
                if (!skip.empty() && key == skip) continue;
                members.emplace_hint(members.end(), std::string(key.data(), key.size()), Copy(value));
            }
            return out;
        }
        case json::value_t::array: {
            json out = json::array();
            const auto& items = j.get_ref<const ArenaJson::array_t&>();
            auto& copies = out.get_ref<json::array_t&>();
            copies.reserve(items.size());
            for (const auto& item : items) copies.push_back(Copy(item));
            return out;
        }
        case json::value_t::string: {
            const auto& s = j.get_ref<const ArenaJson::string_t&>();
            return json(std::string(s.data(), s.size()));
        }
        case json::value_t::boolean: return json(j.get<bool>());
        case json::value_t::number_integer: return json(j.get<ArenaJson::number_integer_t>());
        case json::value_t::number_unsigned: return json(j.get<ArenaJson::number_unsigned_t>());
        case json::value_t::number_float: return json(j.get<ArenaJson::number_float_t>());
        default: return json();
    }
}

}  // namespace Engine
