// A small least-recently-used cache with a budget: entries carry a cost (bytes
// of texture memory), and inserting past the budget or the entry limit evicts
// the entries unused for longest, handing each to the release function. The
// newest entry always stays, even when it alone is over the budget.
// Not thread-safe; the drawing backends use it on the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace Engine {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache {
public:
    using Release = std::function<void(Value&)>;

    LruCache(std::size_t maxEntries, std::size_t maxCost, Release release = {})
        : _maxEntries(maxEntries), _maxCost(maxCost), _release(std::move(release)) {}
    ~LruCache() { Clear(); }
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The value for key, marked as just used; nullptr when absent.
    Value* Find(const Key& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return nullptr;
        _order.splice(_order.begin(), _order, it->second);
        return &it->second->value;
    }

    Value& Insert(const Key& key, Value value, std::size_t cost) {
        if (auto it = _index.find(key); it != _index.end()) Erase(it);
        _order.push_front(Entry{key, std::move(value), cost});
        _index.emplace(key, _order.begin());
        _cost += cost;
        while (_order.size() > 1 && (_order.size() > _maxEntries || _cost > _maxCost)) {
            Erase(_index.find(_order.back().key));
        }
        return _order.front().value;
    }

    // Releases every entry that `drop(key, value)` picks; returns how many went.
    template <typename Pred>
    std::size_t EraseIf(Pred drop) {
        std::size_t erased = 0;
        for (auto it = _order.begin(); it != _order.end();) {
            Iterator entry = it++;
            if (!drop(entry->key, entry->value)) continue;
            Erase(_index.find(entry->key));
            ++erased;
        }
        return erased;
    }

    void Clear() {
        while (!_order.empty()) Erase(_index.find(_order.back().key));
    }

    std::size_t Size() const { return _order.size(); }
    std::size_t Cost() const { return _cost; }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t cost;
    };
    using Iterator = typename std::list<Entry>::iterator;

    void Erase(typename std::unordered_map<Key, Iterator, Hash>::iterator it) {
        Iterator entry = it->second;
        _cost -= entry->cost;
        if (_release) _release(entry->value);
        _index.erase(it);
        _order.erase(entry);
    }

    std::size_t _maxEntries;
    std::size_t _maxCost;
    Release _release;
    std::size_t _cost = 0;
    std::list<Entry> _order;
    std::unordered_map<Key, Iterator, Hash> _index;
};

}  // namespace Engine
