// SceneComponent: the base of every behaviour. The runtime calls, in order:
//   OnCreate   once, when its object is first active in a loaded scene; during a
//              scene load, every component of the scene is created before any starts
//   OnEnable   each time it becomes active and enabled (right after OnCreate the first time)
//   OnStart    once, at the start of the first frame after it was first enabled
//   OnFrame    every frame while active and enabled, after OnStart
//   OnTriggerContactBegin  when a 2D trigger contact of its object begins
//   OnParentChanged  while active and enabled, when its object or an ancestor moves to another parent
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   OnDestroy  once, when its object is destroyed, if OnCreate ran
// The lifecycle methods are public only so the runtime can reach them; game
// code never calls them.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/scene/component_kind.h"
#include "engine/scene/routine.h"

namespace Engine {

class SceneObject;

// A sprite a component may put on the Image of `on` once it runs (a card's
// face), which a scene built ahead cannot draw yet.
struct ShowableSprite {
    SpriteRef sprite;
    const SceneObject* on = nullptr;
};
class SceneManager;
struct ComponentType;

namespace Detail {
// The component a listener body takes first: Self in [](Self& self, ...).
template <typename>
struct ListenerSelf;
template <typename L, typename R, typename Self, typename... A>
struct ListenerSelf<R (L::*)(Self&, A...) const> {
    using Type = Self;
};
template <typename L, typename R, typename Self, typename... A>
struct ListenerSelf<R (L::*)(Self&, A...)> {
    using Type = Self;
};
}  // namespace Detail

class SceneComponent : public std::enable_shared_from_this<SceneComponent> {
public:
    SceneComponent() = default;
    // A copy (made when a template object is cloned) takes the field values
    // only: it belongs to no object yet and has had no lifecycle call.
    SceneComponent(const SceneComponent& other)
        : std::enable_shared_from_this<SceneComponent>(), _enabled(other._enabled), _kind(other._kind) {}
    SceneComponent& operator=(const SceneComponent&) = delete;
    virtual ~SceneComponent() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnTriggerContactBegin(SceneComponent& /*otherCollider*/) {}
    virtual void OnParentChanged() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // On a scene built ahead of its load, only to see what its first frame
    // will draw (SceneManager::BuildInert): sets on its own objects what the
    // creation and start calls would show (a localised label), and touches
    // nothing else. No other lifecycle call comes to such a component.
    virtual void OnPreview() {}
    // On such a scene too: the sprites its start or play may show that the
    // scene's data does not name (picked at random, read from a folder), so
    // they are readied before the scene comes. Only reads: no random draw, no
    // change to any object.
    virtual void SpritesToShow(std::vector<ShowableSprite>& /*out*/) const {}

    SceneObject* Object() const { return _object; }
    const ComponentType* Type() const { return _type; }
    const std::string& TypeName() const;
    ComponentKind Kind() const { return _kind; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }

    template <typename T>
    T* GetComponent() const;  // on the same object

    // Runs the routine's first step now; see routine.h for the waits.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // For a component kept once across scene loads (a game-wide manager), in
    // its OnCreate: the first to call becomes `instance` and its object
    // persistent; a later one destroys its own object and gets false.
    //   if (!ClaimPersistentInstance(Instance)) return;
    template <typename T>
    bool ClaimPersistentInstance(T*& instance);

    // A listener for whatever may outlive this component (an event, a button,
    // an ad): it calls the component while it lives and does nothing once the
    // component is destroyed, so no listener ever reaches a freed one.
    //   next->onClick.AddListener(Listener(&MenuManager::GoToNextLevel));
    //   card->onClick.AddListener(Listener([ref](CardGame& self) { self.Pick(ref); }));
    template <typename T, typename R, typename... A>
    auto Listener(R (T::*fn)(A...));
    template <typename F>
    auto Listener(F body);

protected:
    explicit SceneComponent(ComponentKind kind) : _kind(kind) {}

private:
    bool ClaimPersistentObject(bool free);

    friend class SceneObject;
    friend class SceneManager;
    friend class SceneBuilder;

    SceneObject* _object = nullptr;
    const ComponentType* _type = nullptr;
    bool _enabled = true;
    ComponentKind _kind = ComponentKind::Other;
    bool _created = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enableCalled = false;  // OnEnable seen without a matching OnDisable
    bool _destroyed = false;
    // Whether its class overrides OnFrame: the frame-call phase walks only these.
    bool _frameCalls = true;
};

namespace Detail {
// True when T (or a base between it and SceneComponent) overrides OnFrame.
template <typename T>
constexpr bool HasFrameCalls = !std::is_same_v<decltype(&T::OnFrame), void (SceneComponent::*)()>;
}  // namespace Detail

template <typename T>
bool SceneComponent::ClaimPersistentInstance(T*& instance) {
    static_assert(std::is_base_of_v<SceneComponent, T>, "the instance must be a component");
    T* self = static_cast<T*>(this);
    if (!ClaimPersistentObject(instance == nullptr || instance == self)) return false;
    instance = self;
    return true;
}

template <typename T, typename R, typename... A>
auto SceneComponent::Listener(R (T::*fn)(A...)) {
    return Listener([fn](T& self, A... args) { (self.*fn)(std::forward<A>(args)...); });
}

template <typename F>
auto SceneComponent::Listener(F body) {
    using Self = typename Detail::ListenerSelf<decltype(&F::operator())>::Type;
    static_assert(std::is_base_of_v<SceneComponent, Self>, "a listener body takes its component first");
    return [weak = weak_from_this(), body = std::move(body)](auto&&... args) mutable {
        std::shared_ptr<SceneComponent> self = weak.lock();
        if (!self || self->IsDestroyed()) return;
        body(static_cast<Self&>(*self), std::forward<decltype(args)>(args)...);
    };
}

}  // namespace Engine
