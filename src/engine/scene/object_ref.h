// Weak references to scene objects and components. A reference that outlives
// what it names reads as empty; it never touches freed memory.
#pragma once

#include <memory>

namespace Engine {

class SceneObject;
class SceneComponent;

bool IsAlive(const SceneObject* object);
bool IsAlive(const SceneComponent* component);

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : _ptr(p) {}
    template <typename U>
    Ref(const Ref<U>& o) : _ptr(o.Weak()) {}

    // Null once the target is destroyed (also before its memory is released,
    // while a destroy is pending at the end of the frame).
    T* Get() const {
        T* p = _ptr.lock().get();
        return p && IsAlive(p) ? p : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    const std::weak_ptr<T>& Weak() const { return _ptr; }
    void Reset() { _ptr.reset(); }

private:
    std::weak_ptr<T> _ptr;
};

using ObjectRef = Ref<SceneObject>;

}  // namespace Engine
