// SceneEvent: an ordered list of listeners. Invoking calls them at once, in the
// order they were added; an event without listeners does nothing.
//
// Listeners come from code (AddListener) or from scene data (a target object,
// a component type, an operation and an optional constant argument). A data
// listener's operation takes either nothing, the constant, or the event's own
// arguments. The typed events pass their arguments: SceneEventT<SceneObject*>.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/object_ref.h"
#include "engine/scene/value.h"

namespace Engine {

struct OperationInfo;

struct DataListener {
    ObjectRef target;
    std::string component;  // a registered type name, or "SceneObject"
    std::string operation;
    std::optional<Value> argument;
    const OperationInfo* op = nullptr;  // resolved when the scene loads
    std::string targetPath;    // as written in the scene file
    std::string argumentPath;  // for an object constant
};

// Calls one data listener with the event's arguments (or its constant).
void InvokeDataListener(const DataListener& listener, const std::vector<Value>& eventArgs);

using ListenerId = std::uint64_t;

template <typename... Args>
class SceneEventT {
public:
    using Callback = std::function<void(Args...)>;

    ListenerId AddListener(Callback callback) {
        Listener l;
        l.id = _nextId++;
        l.callback = std::move(callback);
        _listeners.push_back(std::move(l));
        return _listeners.back().id;
    }
    void AddDataListener(DataListener listener) {
        Listener l;
        l.id = _nextId++;
        l.data = std::move(listener);
        _listeners.push_back(std::move(l));
    }
    void RemoveListener(ListenerId id) {
        for (auto& l : _listeners) {
            if (l.id == id) l.removed = true;
        }
    }
    void RemoveAllListeners() {
        for (auto& l : _listeners) l.removed = true;
    }
    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& l : _listeners) n += l.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        // Index loop over a count taken up front: listeners added while the
        // event runs wait for the next invoke.
        std::size_t count = _listeners.size();
        ++_invoking;
        for (std::size_t i = 0; i < count; ++i) {
            if (_listeners[i].removed) continue;
            if (_listeners[i].callback) {
                Callback cb = _listeners[i].callback;
                cb(args...);
            } else if (_listeners[i].data) {
                DataListener data = *_listeners[i].data;
                InvokeDataListener(data, std::vector<Value>{Value(args)...});
            }
        }
        if (--_invoking == 0) std::erase_if(_listeners, [](const Listener& l) { return l.removed; });
    }

    // For scene loading and cloning: the data listeners, in order.
    template <typename Fn>
    void ForEachDataListener(Fn&& fn) {
        for (auto& l : _listeners) {
            if (l.data && !l.removed) fn(*l.data);
        }
    }

private:
    struct Listener {
        ListenerId id = 0;
        Callback callback;
        std::optional<DataListener> data;
        bool removed = false;
    };
    std::vector<Listener> _listeners;
    ListenerId _nextId = 1;
    int _invoking = 0;
};

using SceneEvent = SceneEventT<>;

}  // namespace Engine
