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

// Without recursion: a value may nest as deep as the parser allows, deeper
// than a small thread's stack would take one call a level.
nlohmann::json JsonArena::Copy(const ArenaJson& j, std::string_view skip) {
    using nlohmann::json;
    json out;
    std::vector<std::pair<const ArenaJson*, json*>> pending{{&j, &out}};
    bool top = true;
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        switch (from->type()) {
            case json::value_t::object: {
                *to = json::object();
                auto& members = to->get_ref<json::object_t&>();
                // Both maps order their keys the same way, so each copy goes at the end.
                // A map's values stay where they are as members are added.
                for (const auto& [key, value] : from->get_ref<const ArenaJson::object_t&>()) {
                    if (top && !skip.empty() && key == skip) continue;
                    auto at = members.emplace_hint(members.end(), std::string(key.data(), key.size()), json());
                    pending.emplace_back(&value, &at->second);
                }
                break;
            }
            case json::value_t::array: {
                *to = json::array();
                const auto& items = from->get_ref<const ArenaJson::array_t&>();
                auto& copies = to->get_ref<json::array_t&>();
                copies.resize(items.size());  // never resized again, so the slots stay put
                for (std::size_t i = 0; i < items.size(); ++i) pending.emplace_back(&items[i], &copies[i]);
                break;
            }
            case json::value_t::string: {
                const auto& text = from->get_ref<const ArenaJson::string_t&>();
                *to = std::string(text.data(), text.size());
                break;
            }
            case json::value_t::boolean: *to = from->get<bool>(); break;
            case json::value_t::number_integer: *to = from->get<ArenaJson::number_integer_t>(); break;
            case json::value_t::number_unsigned: *to = from->get<ArenaJson::number_unsigned_t>(); break;
            case json::value_t::number_float: *to = from->get<ArenaJson::number_float_t>(); break;
            default: *to = json(); break;
        }
        top = false;
    }
    return out;
}

}  // namespace Engine
