/*
 * Mirrors areas into Box2D as sensor fixtures, with one body per object that has areas, and turns
 * Box2D's contacts into enter and exit calls. Areas and bodies live in slot arrays, and Box2D's
 * user data carries the slot numbers. Freed slots are reused, so an area slot also has a
 * generation that tells its occupants apart. A step syncs the transforms, runs Box2D while
 * contacts are merely queued, and then dispatches the queue. Queries run the same sync before they
 * search. Removing an area settles its pairs at once, without waiting for a step.
 */
#include "platform/physics/physics_world.h"

#include "platform/physics/area_2d.h"
#include "platform/physics/box_area_2d.h"
#include "platform/physics/circle_area_2d.h"
#include "platform/scene/component_type.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <utility>

namespace velkora {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Box2D cannot hold a shape without extent; a zero-sized area still covers (about) its point.
constexpr float kMinExtent = 1e-4f;
// Bodies only ever stand where their transforms put them (no velocity, no gravity, sensors only), so
// the world steps for zero time: Box2D then finds the new pairs and updates every contact, which is all
// the callbacks need, and skips its solver, whose pass over every body (an island each, with its
// timers, and a second broad-phase sync) would change nothing.
constexpr float kStepSeconds = 0.0f;
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

// A function-local static is built at its first use, so the order of static construction does not
// matter. The constructor of PhysicsWorld adds an entry, the destructor removes it, and Of
// searches the list.
std::vector<std::pair<const Scene*, PhysicsWorld*>>& Worlds() {
  static std::vector<std::pair<const Scene*, PhysicsWorld*>> worlds;
  return worlds;
}

bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Writes `area`'s shape, scaled by `scale`, into `shape`, which has the Box2D type of the area's shape.
void FillShape(const Area2D& area, Vec2 scale, b2Shape& shape) {
  Vec2 center = Vec2::Scale(area.Offset(), scale);
  if (area.Shape() == AreaShape::Box) {
    Vec2 size = static_cast<const BoxArea2D&>(area).Size();
    // The absolute value keeps a mirrored scale from giving a negative half extent: a width of 3
    // under a scale of -2 gives |-6| * 0.5 = 3.
    float hx = std::max(std::abs(size.x * scale.x) * 0.5f, kMinExtent);
    float hy = std::max(std::abs(size.y * scale.y) * 0.5f, kMinExtent);
    auto& box = static_cast<b2PolygonShape&>(shape);
    box.SetAsBox(hx, hy, b2Vec2(center.x, center.y), 0.0f);
    // Box2D's polygon skin would make areas meet before they touch.
    box.m_radius = 0.0f;
  } else {
    float radius = static_cast<const CircleArea2D&>(area).Radius();
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_p.Set(center.x, center.y);
    // A radius of 0.5 under a scale of (2, -3) gives 0.5 * 3 = 1.5.
    circle.m_radius = std::max(std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y)), kMinExtent);
  }
}

// Room for either kind of shape, for areas built outside a fixture.
struct ShapeHolder {
  b2PolygonShape box;
  b2CircleShape circle;

  // The result refers to a member of this holder, which must outlive its use. CreateFixture clones
  // the shape, so a holder on the stack is enough there.
  b2Shape& For(const Area2D& area) {
    return area.Shape() == AreaShape::Box ? static_cast<b2Shape&>(box) : static_cast<b2Shape&>(circle);
  }
};

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
  // A pair reported to the game, seen from one of its areas.
  struct Touch {
    // Each pair is held twice, once in each area's list. The generation keeps an entry from
    // matching a newer area that took over the same slot.
    uint32_t other;
    uint32_t otherGeneration;
    bool told;  // this side's components heard the enter
  };
  struct AreaSlot {
    Area2D* area = nullptr;  // null while the slot is free
    // Goes up when an area leaves the slot, so slot number and generation together name one
    // occupancy.
    uint32_t generation = 1;
    uint32_t body = 0;
    b2Fixture* fixture = nullptr;
    bool isTrigger = false;
    std::vector<Touch> touching;  // in the order the pairs were entered
  };
  struct BodySlot {
    GameObject* object = nullptr;  // null while the slot is free
    b2Body* body = nullptr;
    uint32_t version = 0;
    Vec2 scale{1.0f, 1.0f};
    int layer = 0;
    uint32_t areaCount = 0;
    bool shapesDirty = false;
  };
  enum class EventKind : uint8_t { Enter, Exit };
  struct Event {
    EventKind kind;
    uint32_t a;
    uint32_t generationA;
    uint32_t b;
    uint32_t generationB;
  };
  // Holds a Ref and not a slot number: an area hidden by an earlier callback of the same
  // Unregister is still owed its exit, and a slot check would drop it.
  struct OwedExit {
    Ref<Area2D> other;
    bool toldSelf;
    bool toldOther;
  };

  Impl(Scene& sceneIn, const PhysicsLayers& layersIn) : scene(sceneIn), layers(layersIn) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    // Transforms move the bodies, so a still body must keep reporting what walks into it.
    world.SetAllowSleeping(false);
    world.SetContinuousPhysics(false);
  }

  // b2ContactFilter
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
    // Two solid areas make no contact at all; the layers count only once one of the pair is a
    // trigger. Both facts are read from the slots' copies, which Sync and TriggerChanged refresh.
    const AreaSlot& a = areas[fixtureA->GetUserData().pointer];
    const AreaSlot& b = areas[fixtureB->GetUserData().pointer];
    if (!a.isTrigger && !b.isTrigger) return false;
    return layers.Meet(bodies[a.body].layer, bodies[b.body].layer);
  }

  // b2ContactListener. Box2D also ends contacts when a fixture goes away outside a step; those exits
  // were already delivered by Unregister.
  void BeginContact(b2Contact* contact) override { Queue(EventKind::Enter, contact); }
  void EndContact(b2Contact* contact) override { Queue(EventKind::Exit, contact); }

  void Queue(EventKind kind, b2Contact* contact) {
    if (!stepping) return;
    auto a = static_cast<uint32_t>(contact->GetFixtureA()->GetUserData().pointer);
    auto b = static_cast<uint32_t>(contact->GetFixtureB()->GetUserData().pointer);
    // The generations are taken now because a callback dispatched earlier may empty a slot and
    // refill it. The event then fails Alive instead of reaching the new area.
    pending.push_back({kind, a, areas[a].generation, b, areas[b].generation});
  }

  bool Alive(uint32_t slot, uint32_t generation) const {
    return areas[slot].generation == generation && areas[slot].area != nullptr;
  }

  Touch* FindTouch(uint32_t self, uint32_t other, uint32_t otherGeneration) {
    for (Touch& t : areas[self].touching) {
      if (t.other == other && t.otherGeneration == otherGeneration) return &t;
    }
    return nullptr;
  }

  void EraseTouch(uint32_t self, uint32_t other, uint32_t otherGeneration) {
    auto& list = areas[self].touching;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const Touch& t) { return t.other == other && t.otherGeneration == otherGeneration; });
    if (it != list.end()) list.erase(it);
  }

  // Finds the object's body or makes one that counts no areas yet; Register raises the count, and
  // Unregister frees the body when it returns to zero. The result is an index because a reference
  // into bodies would dangle once the vector grows.
  uint32_t BodyFor(GameObject& object) {
    auto found = bodyOf.find(&object);
    if (found != bodyOf.end()) return found->second;
    uint32_t index;
    if (!freeBodies.empty()) {
      index = freeBodies.back();
      freeBodies.pop_back();
    } else {
      index = static_cast<uint32_t>(bodies.size());
      bodies.emplace_back();
    }
    const Transform& t = object.transform();
    BodySlot& slot = bodies[index];
    slot.object = &object;
    slot.version = t.Version();
    slot.scale = IsFinite(t.LossyScale()) ? t.LossyScale() : Vec2(1.0f, 1.0f);
    slot.layer = object.Layer();
    slot.areaCount = 0;
    slot.shapesDirty = false;
    b2BodyDef def;
    // Box2D makes no contact between two bodies when neither is dynamic, so static or kinematic
    // bodies would never report each other.
    def.type = b2_dynamicBody;
    Vec2 p = t.Position();
    float angle = t.Rotation() * kDegToRad;
    // With a broken transform the body starts at Box2D's defaults, the origin and angle zero,
    // until a later Sync reads a sound one.
    if (IsFinite(p) && std::isfinite(angle)) {
      def.position.Set(p.x, p.y);
      def.angle = angle;
    }
    def.allowSleep = false;
    def.fixedRotation = true;
    def.gravityScale = 0.0f;
    def.userData.pointer = index;
    slot.body = world.CreateBody(&def);
    bodyOf.emplace(&object, index);
    ++liveBodies;
    return index;
  }

  void FreeBody(uint32_t index) {
    BodySlot& slot = bodies[index];
    world.DestroyBody(slot.body);
    bodyOf.erase(slot.object);
    // Wiped last, since the calls before it still need the body pointer and the object. The null
    // object then makes SyncAll skip the slot.
    slot = BodySlot{};
    freeBodies.push_back(index);
    --liveBodies;
  }

  void Sync(BodySlot& slot) {
    const Transform& t = slot.object->transform();
    int layer = slot.object->Layer();
    // Compared before the early return on the version, so a layer change counts even when the
    // transform has not changed. Refilter makes Box2D ask ShouldCollide again about existing
    // contacts.
    if (layer != slot.layer) {
      slot.layer = layer;
      for (b2Fixture* f = slot.body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
    uint32_t version = t.Version();
    if (version == slot.version && !slot.shapesDirty) return;
    // Recorded before the check for broken values, so a broken transform is not read again until
    // its version changes, unless a dirty shape keeps the slot due.
    slot.version = version;
    Vec2 p = t.Position();
    float angle = t.Rotation() * kDegToRad;
    Vec2 scale = t.LossyScale();
    // A broken transform would poison Box2D's tree; the body waits where it was until it is sound.
    if (!IsFinite(p) || !std::isfinite(angle) || !IsFinite(scale)) return;
    if (scale != slot.scale || slot.shapesDirty) {
      slot.scale = scale;
      slot.shapesDirty = false;
      for (b2Fixture* f = slot.body->GetFixtureList(); f; f = f->GetNext()) {
        // Changing the shape inside the fixture keeps the fixture and its contacts, so a resize
        // does not by itself make a touching pair enter again.
        FillShape(*areas[f->GetUserData().pointer].area, scale, *f->GetShape());
      }
    }
    // Also refreshes the fixtures' bounds in the broad phase after a shape change.
    slot.body->SetTransform(b2Vec2(p.x, p.y), angle);
  }

  // Queries come many to a step, mostly with nothing moved in between; the scene's epoch tells.
  void SyncAll() {
    const uint64_t epoch = scene.PlacementEpoch();
    if (epoch == syncedEpoch && !shapesChanged) return;
    for (BodySlot& slot : bodies) {
      if (slot.object) Sync(slot);
    }
    syncedEpoch = epoch;
    shapesChanged = false;
  }

  // Runs `call` on every component of `self`'s object while `still()` holds; components added by a
  // callback are reached too.
  template <class Call, class Still>
  static void Deliver(Area2D& self, Call call, Still still) {
    // Indexing with the size read anew each round survives a callback that grows the component
    // list, where an iterator could dangle. `still` is first asked after the first call, so the
    // caller must know the pair is good beforehand.
    const GameObject& object = self.gameObject();
    for (size_t i = 0; i < object.Components().size(); ++i) {
      call(*object.Components()[i]);
      if (!still()) return;
    }
  }

  void DeliverExit(Area2D& self, Area2D& other) {
    // Tests the Refs and not Alive, because Unregister has already emptied the slot and raised its
    // generation by the time it delivers exits.
    Ref<Area2D> selfRef(&self);
    Ref<Area2D> otherRef(&other);
    Deliver(
        self, [&](Component& c) { c.OnTriggerExit2D(other); }, [&] { return selfRef && otherRef; });
  }

  void Dispatch() {
    // Dispatching was left empty, so the swap hands the next step an empty queue while both
    // vectors keep their capacity.
    dispatching.swap(pending);
    for (const Event& e : dispatching) {
      // An area removed by an earlier callback had its pairs settled by Unregister, so its
      // remaining events are dropped.
      if (!Alive(e.a, e.generationA) || !Alive(e.b, e.generationB)) continue;
      if (e.kind == EventKind::Enter) {
        DispatchEnter(e);
      } else {
        DispatchExit(e);
      }
    }
    dispatching.clear();
  }

  void DispatchEnter(const Event& e) {
    if (FindTouch(e.a, e.b, e.generationB)) return;
    // Both sides start untold. If a callback on `a` hides `b` before `b` has its turn, `b` never
    // heard the enter, and Unregister reads false here and owes it no exit.
    areas[e.a].touching.push_back({e.b, e.generationB, false});
    areas[e.b].touching.push_back({e.a, e.generationA, false});
    Area2D& a = *areas[e.a].area;
    Area2D& b = *areas[e.b].area;
    auto still = [&] {
      return Alive(e.a, e.generationA) && Alive(e.b, e.generationB) && FindTouch(e.a, e.b, e.generationB);
    };
    // Set before the calls, so that if a callback removes either area midway, this side still gets
    // the exit that matches its enter. The entry is looked up afresh each time because callbacks
    // may change the list.
    FindTouch(e.a, e.b, e.generationB)->told = true;
    Deliver(
        a, [&](Component& c) { c.OnTriggerEnter2D(b); }, still);
    if (!still()) return;
    FindTouch(e.b, e.a, e.generationA)->told = true;
    Deliver(
        b, [&](Component& c) { c.OnTriggerEnter2D(a); }, still);
  }

  void DispatchExit(const Event& e) {
    Touch* fromA = FindTouch(e.a, e.b, e.generationB);
    Touch* fromB = FindTouch(e.b, e.a, e.generationA);
    if (!fromA || !fromB) return;
    // Copied out because erasing invalidates the pointers. Erasing comes before the callbacks, so
    // one that hides an area finds no pair left and cannot cause a second exit.
    bool toldA = fromA->told;
    bool toldB = fromB->told;
    EraseTouch(e.a, e.b, e.generationB);
    EraseTouch(e.b, e.a, e.generationA);
    Ref<Area2D> a(areas[e.a].area);
    Ref<Area2D> b(areas[e.b].area);
    if (toldA && a && b) DeliverExit(*a, *b);
    if (toldB && a && b) DeliverExit(*b, *a);
  }

  void Query(const b2Shape& shape, const b2Transform& xf, uint32_t layerMask, const Area2D* exclude,
             std::vector<Area2D*>& results) {
    results.clear();
    SyncAll();
    struct Collector final : b2QueryCallback {
      Impl* impl;
      const b2Shape* shape;
      const b2Transform* xf;
      uint32_t mask;
      const Area2D* exclude;
      std::vector<Area2D*>* out;
      bool ReportFixture(b2Fixture* fixture) override {
        const AreaSlot& slot = impl->areas[fixture->GetUserData().pointer];
        // Returning true means "go on searching", so it is also the answer for a fixture that is
        // skipped.
        if (slot.isTrigger || slot.area == exclude) return true;
        if (((mask >> impl->bodies[slot.body].layer) & 1u) == 0) return true;
        // The broad phase compares enlarged bounding boxes and reports near misses, so the exact
        // shapes decide. Polygons and circles have a single child, hence the index 0.
        if (b2TestOverlap(shape, 0, fixture->GetShape(), 0, *xf, fixture->GetBody()->GetTransform())) {
          out->push_back(slot.area);
        }
        return true;
      }
    } collector;
    collector.impl = this;
    collector.shape = &shape;
    collector.xf = &xf;
    collector.mask = layerMask;
    collector.exclude = exclude;
    collector.out = &results;
    b2AABB bounds;
    shape.ComputeAABB(&bounds, xf, 0);
    // A query made of NaNs or infinities finds nothing rather than everything.
    if (!bounds.IsValid()) return;
    world.QueryAABB(&collector, bounds);
    // The broad phase reports in the order of its tree, which depends on how the tree was built;
    // sorting gives callers a stable order.
    std::sort(results.begin(), results.end(),
              [](const Area2D* x, const Area2D* y) { return x->CreationIndex() < y->CreationIndex(); });
  }

  Scene& scene;
  // Refers to PhysicsWorld::layers_, which is declared before impl_ and so is built before it and
  // destroyed after it.
  const PhysicsLayers& layers;
  b2World world{b2Vec2(0.0f, 0.0f)};
  std::vector<AreaSlot> areas;
  std::vector<uint32_t> freeAreas;
  std::vector<BodySlot> bodies;
  std::vector<uint32_t> freeBodies;
  std::unordered_map<const GameObject*, uint32_t> bodyOf;
  std::vector<Event> pending;
  std::vector<Event> dispatching;
  size_t liveAreas = 0;
  size_t liveBodies = 0;
  uint64_t syncedEpoch = UINT64_MAX;
  bool shapesChanged = false;
  bool stepping = false;
};

PhysicsWorld::PhysicsWorld(Scene& scene, PhysicsLayers layers)
    : scene_(scene), layers_(std::move(layers)), impl_(std::make_unique<Impl>(scene, layers_)) {
  // Must run before the world enters itself in the list, or it would find itself.
  assert(!Of(scene) && "a scene has at most one PhysicsWorld; destroy the old one first");
  RegisterComponentTypes();
  Worlds().emplace_back(&scene, this);
  scene.AddSystem(this);
  std::vector<Area2D*> present;
  scene.FindAll(present);
  for (Area2D* area : present) {
    if (area->IsActiveAndEnabled()) Register(*area);
  }
}

PhysicsWorld::~PhysicsWorld() {
  scene_.RemoveSystem(this);
  auto& worlds = Worlds();
  worlds.erase(std::remove(worlds.begin(), worlds.end(), std::pair<const Scene*, PhysicsWorld*>(&scene_, this)),
               worlds.end());
  // Areas may outlive the world, so their pointers to it are cleared. No exits are delivered here.
  for (Impl::AreaSlot& slot : impl_->areas) {
    if (slot.area) slot.area->world_ = nullptr;
  }
}

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) {
  for (const auto& [owner, world] : Worlds()) {
    if (owner == &scene) return world;
  }
  return nullptr;
}

void PhysicsWorld::RegisterComponentTypes() {
  ComponentRegistry::Register<BoxArea2D>();
  ComponentRegistry::Register<CircleArea2D>();
}

size_t PhysicsWorld::BodyCount() const { return impl_->liveBodies; }
size_t PhysicsWorld::AreaCount() const { return impl_->liveAreas; }

void PhysicsWorld::Register(Area2D& area) {
  if (area.world_) return;
  Impl& impl = *impl_;
  uint32_t bodyIndex = impl.BodyFor(area.gameObject());
  uint32_t index;
  if (!impl.freeAreas.empty()) {
    index = impl.freeAreas.back();
    impl.freeAreas.pop_back();
  } else {
    index = static_cast<uint32_t>(impl.areas.size());
    impl.areas.emplace_back();
  }
  // The references are taken only after BodyFor and emplace_back, either of which may move its
  // vector. A reused slot keeps the generation that Unregister raised.
  Impl::AreaSlot& slot = impl.areas[index];
  slot.area = &area;
  slot.body = bodyIndex;
  slot.isTrigger = area.IsTrigger();
  Impl::BodySlot& body = impl.bodies[bodyIndex];
  ShapeHolder holder;
  b2Shape& shape = holder.For(area);
  // Uses the scale last synced to the body, so the new fixture agrees with its neighbours; a later
  // Sync refits them all together.
  FillShape(area, body.scale, shape);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = true;
  def.userData.pointer = index;
  slot.fixture = body.body->CreateFixture(&def);
  ++body.areaCount;
  ++impl.liveAreas;
  area.world_ = this;
  area.slot_ = index;
}

void PhysicsWorld::Unregister(Area2D& area, bool deliverExits) {
  Impl& impl = *impl_;
  uint32_t index = area.slot_;
  Impl::AreaSlot& slot = impl.areas[index];
  uint32_t generation = slot.generation;
  // The list is moved out and the slot freed before any callback runs, since a callback may
  // register a new area in this very slot. The saved index and generation still find the other
  // side's entries.
  std::vector<Impl::Touch> touching = std::move(slot.touching);
  slot.touching.clear();
  b2Fixture* fixture = slot.fixture;
  uint32_t bodyIndex = slot.body;
  slot.area = nullptr;
  slot.fixture = nullptr;
  ++slot.generation;
  impl.freeAreas.push_back(index);
  --impl.liveAreas;
  area.world_ = nullptr;

  Impl::BodySlot& body = impl.bodies[bodyIndex];
  body.body->DestroyFixture(fixture);
  if (--body.areaCount == 0) impl.FreeBody(bodyIndex);

  // Settle every pair first, so callbacks that hide or destroy more objects find a consistent world.
  std::vector<Impl::OwedExit> exits;
  for (const Impl::Touch& t : touching) {
    if (!impl.Alive(t.other, t.otherGeneration)) continue;
    Impl::Touch* mirror = impl.FindTouch(t.other, index, generation);
    bool toldOther = mirror && mirror->told;
    impl.EraseTouch(t.other, index, generation);
    // Without deliverExits the pairs are still erased on the other side, but neither side hears of
    // it.
    if (deliverExits) exits.push_back({Ref<Area2D>(impl.areas[t.other].area), t.told, toldOther});
  }
  Ref<Area2D> self(&area);
  for (const Impl::OwedExit& exit : exits) {
    if (exit.toldSelf && self && exit.other) impl.DeliverExit(area, *exit.other);
    if (exit.toldOther && self && exit.other) impl.DeliverExit(*exit.other, area);
  }
}

void PhysicsWorld::ShapeChanged(const Area2D& area) {
  // Only marks the body, so several changes before the next sync cost one refit. The slot number
  // is valid only while the area is registered.
  impl_->bodies[impl_->areas[area.slot_].body].shapesDirty = true;
  impl_->shapesChanged = true;
}

void PhysicsWorld::TriggerChanged(const Area2D& area) {
  Impl::AreaSlot& slot = impl_->areas[area.slot_];
  // Queries read this copy, so the change shows in the next one without a step.
  slot.isTrigger = area.IsTrigger();
  slot.fixture->Refilter();
}

void PhysicsWorld::OnFixedStep(Scene&) {
  Impl& impl = *impl_;
  impl.SyncAll();
  // Contacts are queued only between these two assignments. Dispatch comes after the second, so
  // fixtures destroyed by callbacks queue no further exits.
  impl.stepping = true;
  impl.world.Step(kStepSeconds, kVelocityIterations, kPositionIterations);
  impl.stepping = false;
  impl.Dispatch();
}

void PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask,
                              std::vector<Area2D*>& results) {
  b2PolygonShape box;
  // A size of (4, 0) gives half extents of 2 and 0.0001. A NaN passes through std::max as its
  // first argument and is caught by the bounds check in Query.
  box.SetAsBox(std::max(std::abs(size.x) * 0.5f, kMinExtent), std::max(std::abs(size.y) * 0.5f, kMinExtent));
  box.m_radius = 0.0f;
  b2Transform xf(b2Vec2(center.x, center.y), b2Rot(angleDegrees * kDegToRad));
  impl_->Query(box, xf, layerMask, nullptr, results);
}

void PhysicsWorld::OverlapArea(const Area2D& area, uint32_t layerMask, std::vector<Area2D*>& results) {
  const Transform& t = area.transform();
  ShapeHolder holder;
  b2Shape& shape = holder.For(area);
  // Built from the live transform and not from a body, since an area that is not registered has no
  // body or fixture.
  FillShape(area, t.LossyScale(), shape);
  Vec2 p = t.Position();
  b2Transform xf(b2Vec2(p.x, p.y), b2Rot(t.Rotation() * kDegToRad));
  impl_->Query(shape, xf, layerMask, &area, results);
}

std::vector<Area2D*> PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask) {
  std::vector<Area2D*> results;
  OverlapBox(center, size, angleDegrees, layerMask, results);
  return results;
}

std::vector<Area2D*> PhysicsWorld::OverlapArea(const Area2D& area, uint32_t layerMask) {
  std::vector<Area2D*> results;
  OverlapArea(area, layerMask, results);
  return results;
}

}  // namespace velkora
