#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;
// Below these a pose counts as unchanged: the scene's own transform arithmetic
// (parent inverses, rect layouts) loses a little on every round trip.
constexpr float PositionEpsilon = 1e-3f;
constexpr float AngleEpsilon = 1e-3f;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// The nearest rigidbody with a live body, from the collider's object upwards.
Rigidbody2D* NearestBody(const Collider2D& collider) {
    for (const SceneObject* o = collider.Object(); o; o = o->Parent()) {
        for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>()) {
            if (rb->HasBody()) return rb;
        }
    }
    return nullptr;
}

void CollectColliders(const SceneObject& object, std::vector<Collider2D*>& out) {
    for (Collider2D* c : object.GetComponents<Collider2D>()) out.push_back(c);
    for (const auto& child : object.Children()) CollectColliders(*child, out);
}

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

}  // namespace

// Box2D calls this inside Step, where no body may change: it only queues.
class PhysicsWorld::ContactQueue : public b2ContactListener {
public:
    explicit ContactQueue(PhysicsWorld& world) : _owner(world) {}

    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) return;
        Collider2D* ca = ColliderOf(a);
        Collider2D* cb = ColliderOf(b);
        if (!ca || !cb) return;
        if (!a->IsSensor()) std::swap(ca, cb);
        _owner._pending.push_back({ca->weak_from_this(), cb->weak_from_this()});
    }

private:
    PhysicsWorld& _owner;
};

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
    if (PhysicsWorld* world = runtime.Service<PhysicsWorld>()) return *world;
    auto world = std::make_shared<PhysicsWorld>();
    runtime.SetService<PhysicsWorld>(world);
    runtime.AddSystem(world.get(), SystemOrder::Physics);
    return *world;
}

PhysicsWorld* PhysicsWorld::Of(const SceneObject& object) {
    return object.Scene() ? &Of(object.Scene()->GetRuntime()) : nullptr;
}

PhysicsWorld::PhysicsWorld() : _world(b2Vec2(0, 0)), _listener(std::make_unique<ContactQueue>(*this)) {
    _world.SetContactListener(_listener.get());
    // A wheel at rest must still notice a peg or a finger entering its
    // trigger, and the scenes hold a handful of bodies: nothing sleeps.
    _world.SetAllowSleeping(false);
    b2BodyDef def;
    _anchor = _world.CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() { _world.SetContactListener(nullptr); }

void PhysicsWorld::SetGravity(Vector2 gravity) {
    _gravity = gravity;
    _world.SetGravity(ToMeters(gravity));
}

// ---- the frame

void PhysicsWorld::OnPhysics(float deltaTime) {
    if (_bodies.empty()) {
        _accumulator = 0;
        return;
    }
    SyncFromObjects();
    _accumulator += deltaTime;
    int steps = 0;
    // The small tolerance keeps a 1/60 s frame from missing its step to rounding.
    while (_accumulator >= StepSeconds - 1e-6f && steps < MaxSubsteps) {
        _world.Step(StepSeconds, VelocityIterations, PositionIterations);
        _accumulator -= StepSeconds;
        ++steps;
        ++_stepCount;
    }
    if (_accumulator >= StepSeconds) _accumulator = 0;
    if (steps > 0) SyncToObjects();
    DeliverContacts();
}

void PhysicsWorld::SyncFromObjects() {
    for (const auto& record : _bodies) {
        Body& b = *record;
        Vector2 position = b.object->Position().XY();
        float angle = b.object->EulerAngles().z;
        Vector2 moved = position - b.syncedPosition;
        if (moved.Length() <= PositionEpsilon && std::fabs(angle - b.syncedAngle) <= AngleEpsilon) continue;
        b.body->SetTransform(ToMeters(position), angle * DegToRad);
        b.syncedPosition = position;
        b.syncedAngle = angle;
        if (b.pivot) {
            _world.DestroyJoint(b.pivot);
            b.pivot = nullptr;
            MakePivot(b);
        }
    }
}

void PhysicsWorld::SyncToObjects() {
    for (const auto& record : _bodies) {
        Body& b = *record;
        if (b.body->GetType() == b2_staticBody) continue;
        Vector2 position = ToCanvas(b.body->GetPosition());
        float angle = b.body->GetAngle() * RadToDeg;
        Vector2 moved = position - b.syncedPosition;
        if (moved.Length() <= PositionEpsilon && std::fabs(angle - b.syncedAngle) <= AngleEpsilon) continue;
        Vector3 oldPosition = b.object->Position();
        b.object->SetPosition({position.x, position.y, oldPosition.z});
        Vector3 euler = b.object->EulerAngles();
        b.object->SetEulerAngles({euler.x, euler.y, angle});
        // Read back, so that the next frame compares like with like.
        b.syncedPosition = b.object->Position().XY();
        b.syncedAngle = b.object->EulerAngles().z;
    }
}

void PhysicsWorld::DeliverContacts() {
    std::vector<Contact> contacts;
    contacts.swap(_pending);
    auto notify = [](SceneObject* object, Collider2D& other) {
        std::vector<std::shared_ptr<SceneComponent>> receivers = object->Components();
        for (const auto& c : receivers) {
            if (c->IsActiveAndEnabled()) c->OnTriggerContactBegin(other);
        }
    };
    for (const Contact& contact : contacts) {
        auto trigger = std::static_pointer_cast<Collider2D>(contact.trigger.lock());
        auto other = std::static_pointer_cast<Collider2D>(contact.other.lock());
        // A handler of an earlier contact may have switched either side off.
        if (!trigger || !other || !trigger->HasFixture() || !other->HasFixture()) continue;
        // Each side's object hears of it, and so does the object of the body
        // the collider belongs to, when that is another one (a peg on a wheel).
        std::vector<std::pair<SceneObject*, Collider2D*>> targets;
        for (auto [self, them] : {std::pair{trigger.get(), other.get()}, std::pair{other.get(), trigger.get()}}) {
            targets.push_back({self->Object(), them});
            SceneObject* bodyObject = self->_body->object;
            if (bodyObject != self->Object()) targets.push_back({bodyObject, them});
        }
        for (auto [object, them] : targets) notify(object, *them);
    }
}

// ---- bodies

PhysicsWorld::Body* PhysicsWorld::MakeBody(SceneObject& object, Rigidbody2D* rigidbody, b2BodyType type) {
    auto record = std::make_unique<Body>();
    record->object = &object;
    record->rigidbody = rigidbody;
    record->syncedPosition = object.Position().XY();
    record->syncedAngle = object.EulerAngles().z;
    b2BodyDef def;
    def.type = type;
    def.position = ToMeters(record->syncedPosition);
    def.angle = record->syncedAngle * DegToRad;
    record->body = _world.CreateBody(&def);
    record->body->GetUserData().pointer = reinterpret_cast<uintptr_t>(record.get());
    _bodies.push_back(std::move(record));
    return _bodies.back().get();
}

void PhysicsWorld::DestroyBody(Body* body) {
    // Fixtures still on it lose their collider's link first (DestroyBody frees them).
    for (b2Fixture* f = body->body->GetFixtureList(); f; f = f->GetNext()) {
        if (Collider2D* c = ColliderOf(f)) {
            c->_fixture = nullptr;
            c->_body = nullptr;
            c->_ownsBody = false;
        }
    }
    _world.DestroyBody(body->body);  // its joints go with it
    std::erase_if(_bodies, [body](const auto& r) { return r.get() == body; });
}

void PhysicsWorld::MakePivot(Body& body) {
    b2RevoluteJointDef def;
    def.Initialize(_anchor, body.body, body.body->GetPosition());
    body.pivot = _world.CreateJoint(&def);
}

void PhysicsWorld::AddRigidbody(Rigidbody2D& rigidbody) {
    if (rigidbody._body || !rigidbody.Object()) return;
    rigidbody._world = this;
    Body* body = MakeBody(*rigidbody.Object(), &rigidbody, ToBox2D(rigidbody.bodyType));
    rigidbody._body = body;
    // Colliders enabled before this body (or living on a body further up) move over.
    std::vector<Collider2D*> colliders;
    CollectColliders(*rigidbody.Object(), colliders);
    for (Collider2D* c : colliders) {
        if (!c->_fixture || c->_body == body || NearestBody(*c) != &rigidbody) continue;
        Body* previous = c->_body;
        bool owned = c->_ownsBody;
        DetachFixture(*c);
        if (owned) DestroyBody(previous);
        else if (previous->rigidbody) ApplyMass(*previous->rigidbody);
        AttachFixture(*c, *body);
    }
    ApplySettings(rigidbody);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D& rigidbody) {
    Body* body = rigidbody._body;
    if (!body) return;
    std::vector<Collider2D*> colliders;
    for (b2Fixture* f = body->body->GetFixtureList(); f; f = f->GetNext()) {
        if (Collider2D* c = ColliderOf(f)) colliders.push_back(c);
    }
    for (Collider2D* c : colliders) DetachFixture(*c);
    rigidbody._body = nullptr;
    DestroyBody(body);
    // The colliders that stay on find the next body up, or stand alone.
    for (Collider2D* c : colliders) {
        if (c->IsActiveAndEnabled()) AddCollider(*c);
    }
}

void PhysicsWorld::ApplySettings(Rigidbody2D& rigidbody) {
    Body* body = rigidbody._body;
    if (!body) return;
    b2Body* b = body->body;
    b->SetType(ToBox2D(rigidbody.bodyType));
    b->SetLinearDamping(std::max(rigidbody.linearDrag, 0.0f));
    b->SetAngularDamping(std::max(rigidbody.angularDrag, 0.0f));
    b->SetGravityScale(rigidbody.gravityScale);
    b->SetFixedRotation(rigidbody.fixedRotation);
    bool pinned = rigidbody.freezePosition && rigidbody.bodyType == RigidbodyType2D::Dynamic;
    if (pinned && !body->pivot) {
        MakePivot(*body);
    } else if (!pinned && body->pivot) {
        _world.DestroyJoint(body->pivot);
        body->pivot = nullptr;
    }
    ApplyMass(rigidbody);
}

// Box2D weighs fixtures by density; the scene gives a total mass instead, so
// the computed mass and inertia are scaled to it (inertia is linear in density).
void PhysicsWorld::ApplyMass(Rigidbody2D& rigidbody) {
    b2Body* b = rigidbody._body ? rigidbody._body->body : nullptr;
    if (!b || b->GetType() != b2_dynamicBody) return;
    float mass = rigidbody.mass;
    if (!(mass > 0)) {
        Log::Error("Rigidbody2D on " + rigidbody.Object()->Path() + ": mass must be above 0, using 1");
        mass = 1;
    }
    b->ResetMassData();
    b2MassData data;
    b->GetMassData(&data);
    if (data.mass > 0) {
        data.I *= mass / data.mass;
    } else {
        // No solid collider: turn like a disc half a meter across.
        data.center = b2Vec2(0, 0);
        data.I = mass * 0.5f * 0.25f * 0.25f;
    }
    data.mass = mass;
    b->SetMassData(&data);
}

// ---- colliders

void PhysicsWorld::AddCollider(Collider2D& collider) {
    if (collider._fixture || !collider.Object()) return;
    collider._world = this;
    if (Rigidbody2D* rigidbody = NearestBody(collider)) {
        AttachFixture(collider, *rigidbody->_body);
        ApplyMass(*rigidbody);
        return;
    }
    Body* body = MakeBody(*collider.Object(), nullptr, b2_staticBody);
    AttachFixture(collider, *body);
    if (collider._fixture) collider._ownsBody = true;
    else DestroyBody(body);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    if (!collider._fixture) return;
    Body* body = collider._body;
    bool owned = collider._ownsBody;
    DetachFixture(collider);
    if (owned) DestroyBody(body);
    else if (body->rigidbody) ApplyMass(*body->rigidbody);
}

void PhysicsWorld::AttachFixture(Collider2D& collider, Body& body) {
    ColliderShape shape = collider.Shape();
    // Collider-local canvas units -> world canvas units -> the body's frame in
    // meters. The body's frame is its object's place and turn, without scale.
    Affine2D toWorld = collider.Object()->LocalToWorld();
    Vector2 bodyPosition = body.object->Position().XY();
    b2Transform bodyFrame(ToMeters(bodyPosition), b2Rot(body.object->EulerAngles().z * DegToRad));
    auto toBody = [&](Vector2 p) { return b2MulT(bodyFrame, ToMeters(toWorld.Apply(p))); };
    const std::string where = collider.TypeName() + " on " + collider.Object()->Path();

    b2FixtureDef def;
    def.isSensor = collider.isTrigger;
    def.friction = collider.friction;
    def.restitution = collider.bounciness;
    def.density = collider.isTrigger ? 0.0f : 1.0f;  // triggers weigh nothing
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);

    b2CircleShape circle;
    b2PolygonShape polygon;
    if (shape.circle) {
        float scale = std::max(std::hypot(toWorld.a, toWorld.b), std::hypot(toWorld.c, toWorld.d));
        circle.m_p = toBody(shape.center);
        circle.m_radius = shape.radius * scale / PixelsPerMeter;
        if (!(circle.m_radius > b2_linearSlop)) {
            Log::Error(where + ": radius " + std::to_string(shape.radius) + " is too small; set a positive radius");
            return;
        }
        def.shape = &circle;
    } else {
        std::vector<b2Vec2> points;
        for (Vector2 p : shape.points) points.push_back(toBody(p));
        if (points.size() < 3 || points.size() > b2_maxPolygonVertices) {
            Log::Error(where + ": needs 3 to 8 points, has " + std::to_string(points.size()));
            return;
        }
        // Box2D cannot build a polygon without area; it must be caught here.
        float area = 0;
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            area = std::max(area, std::fabs(b2Cross(points[i] - points[0], points[i + 1] - points[0])));
        }
        if (area < 4 * b2_linearSlop * b2_linearSlop) {
            Log::Error(where + ": the outline has no area; give it a size");
            return;
        }
        polygon.Set(points.data(), static_cast<int32>(points.size()));
        def.shape = &polygon;
    }
    collider._fixture = body.body->CreateFixture(&def);
    collider._body = &body;
    collider._ownsBody = false;
}

void PhysicsWorld::DetachFixture(Collider2D& collider) {
    if (!collider._fixture) return;
    collider._body->body->DestroyFixture(collider._fixture);
    collider._fixture = nullptr;
    collider._body = nullptr;
    collider._ownsBody = false;
}

}  // namespace Engine
