#include "platform/physics/physics_world.h"

#include "platform/physics/area_2d.h"
#include "platform/physics/box_area_2d.h"
#include "platform/physics/circle_area_2d.h"
#include "platform/scene/component_type.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace velkora {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Box2D cannot hold a shape without extent; a zero-sized area still covers (about) its point.
constexpr float kMinExtent = 1e-4f;
// Box2D's overlap test counts shapes closer than ten times its epsilon as touching; bounds widened by
// this much never leave out a pair the test would count.
constexpr float kBoundsMargin = 1e-3f;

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

// Room for either kind of shape.
struct ShapeHolder {
  b2PolygonShape box;
  b2CircleShape circle;

  // The result refers to a member of this holder, which must outlive its use. CreateFixture clones
  // the shape, so a holder on the stack is enough there.
  b2Shape& For(const Area2D& area) {
    return area.Shape() == AreaShape::Box ? static_cast<b2Shape&>(box) : static_cast<b2Shape&>(circle);
  }
};

bool BoundsMeet(const b2AABB& a, const b2AABB& b) {
  return a.lowerBound.x <= b.upperBound.x + kBoundsMargin && b.lowerBound.x <= a.upperBound.x + kBoundsMargin &&
         a.lowerBound.y <= b.upperBound.y + kBoundsMargin && b.lowerBound.y <= a.upperBound.y + kBoundsMargin;
}

}  // namespace

// Box2D lends the shapes and their exact overlap test; which pairs touch is found here, by layer. Its
// own world kept a tree of every area that each moved shot had to be taken out of and put back into
// every step, and reported new contacts in the tree's order; here the pairs that touch after a step
// are found afresh by sweeping the areas of every two layers that meet, sorted along x, and compared
// with the pairs of the step before, so the callbacks come in an order of the areas' own: exits
// first, then enters, each by the creation index of the older area of the pair and then the newer.
struct PhysicsWorld::Impl final {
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
    uint32_t generation = 1;
    uint32_t body = 0;
    bool isTrigger = false;
    ShapeHolder shape;
    b2AABB bounds{};              // where it stood at its body's last sync
    uint64_t gatheredRound = 0;   // the last step whose sweep holds it
    std::vector<Touch> touching;  // in the order the pairs were entered

    const b2Shape& Shape() { return shape.For(*area); }
  };
  struct BodySlot {
    GameObject* object = nullptr;  // null while the slot is free
    b2Transform xf;
    uint32_t version = 0;
    Vec2 scale{1.0f, 1.0f};
    int layer = 0;
    std::vector<uint32_t> areas;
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
  struct OwedExit {
    Ref<Area2D> other;
    bool toldSelf;
    bool toldOther;
  };
  // Two touching areas, `a` the older one.
  struct Pair {
    uint64_t creationA;
    uint64_t creationB;
    uint32_t a;
    uint32_t generationA;
    uint32_t b;
    uint32_t generationB;

    auto Key() const { return std::tie(creationA, creationB, a, generationA, b, generationB); }
    bool operator<(const Pair& other) const { return Key() < other.Key(); }
    bool operator==(const Pair& other) const { return Key() == other.Key(); }
  };
  // The areas of one layer for a step's sweep, sorted by their left edges.
  struct SweepEntry {
    b2AABB bounds;
    uint32_t area;
    uint32_t generation;
  };
  struct LayerSweep {
    std::vector<SweepEntry> entries;
    float widest = 0;
    bool sorted = false;  // the entries were sorted at the last step
  };

  Impl(Scene& sceneIn, const PhysicsLayers& layersIn) : scene(sceneIn), layers(layersIn) {}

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
    slot.areas.clear();
    slot.shapesDirty = false;
    slot.xf.SetIdentity();
    Vec2 p = t.Position();
    float angle = t.Rotation() * kDegToRad;
    if (IsFinite(p) && std::isfinite(angle)) slot.xf.Set(b2Vec2(p.x, p.y), angle);
    bodyOf.emplace(&object, index);
    ++liveBodies;
    return index;
  }

  void FreeBody(uint32_t index) {
    BodySlot& slot = bodies[index];
    bodyOf.erase(slot.object);
    slot.object = nullptr;
    slot.areas.clear();
    freeBodies.push_back(index);
    --liveBodies;
  }

  std::vector<uint32_t>& SolidsOf(const AreaSlot& slot) { return solids[bodies[slot.body].layer]; }

  void AddSolid(uint32_t index) { SolidsOf(areas[index]).push_back(index); }

  void RemoveSolid(uint32_t index) {
    std::vector<uint32_t>& list = SolidsOf(areas[index]);
    list.erase(std::find(list.begin(), list.end(), index));
  }

  void PlaceBounds(AreaSlot& area) { area.Shape().ComputeAABB(&area.bounds, bodies[area.body].xf, 0); }

  void Sync(BodySlot& slot) {
    const Transform& t = slot.object->transform();
    int layer = slot.object->Layer();
    if (layer != slot.layer) {
      for (uint32_t area : slot.areas) {
        if (!areas[area].isTrigger) RemoveSolid(area);
      }
      slot.layer = layer;
      for (uint32_t area : slot.areas) {
        if (!areas[area].isTrigger) AddSolid(area);
      }
    }
    uint32_t version = t.Version();
    if (version == slot.version && !slot.shapesDirty) return;
    slot.version = version;
    Vec2 p = t.Position();
    float angle = t.Rotation() * kDegToRad;
    Vec2 scale = t.LossyScale();
    // A broken transform would put the body nowhere; it waits where it was until it is sound.
    if (!IsFinite(p) || !std::isfinite(angle) || !IsFinite(scale)) return;
    if (scale != slot.scale || slot.shapesDirty) {
      slot.scale = scale;
      slot.shapesDirty = false;
      for (uint32_t area : slot.areas) FillShape(*areas[area].area, scale, areas[area].shape.For(*areas[area].area));
    }
    slot.xf.Set(b2Vec2(p.x, p.y), angle);
    for (uint32_t area : slot.areas) PlaceBounds(areas[area]);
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

  // Of two areas whose bounds meet.
  bool Touching(uint32_t a, uint32_t b) {
    AreaSlot& first = areas[a];
    AreaSlot& second = areas[b];
    if (first.body == second.body || (!first.isTrigger && !second.isTrigger)) return false;
    return b2TestOverlap(&first.Shape(), 0, &second.Shape(), 0, bodies[first.body].xf, bodies[second.body].xf);
  }

  void AddPair(uint32_t a, uint32_t b, std::vector<Pair>& out) {
    if (areas[b].area->CreationIndex() < areas[a].area->CreationIndex()) std::swap(a, b);
    out.push_back({areas[a].area->CreationIndex(), areas[b].area->CreationIndex(), a, areas[a].generation, b,
                   areas[b].generation});
  }

  // Every touching pair between the areas of `first` and those of `second` (or within `first` when
  // both are one layer); each side is sorted by left edge, so only a window of the other side is tried.
  void Sweep(const LayerSweep& first, const LayerSweep& second, bool sameLayer, std::vector<Pair>& out) {
    const auto& others = second.entries;
    for (size_t i = 0; i < first.entries.size(); ++i) {
      const SweepEntry& entry = first.entries[i];
      const float from = entry.bounds.lowerBound.x - second.widest - kBoundsMargin;
      const float to = entry.bounds.upperBound.x + kBoundsMargin;
      auto it = sameLayer ? others.begin() + static_cast<std::ptrdiff_t>(i) + 1
                          : std::lower_bound(others.begin(), others.end(), from,
                                             [](const SweepEntry& e, float x) { return e.bounds.lowerBound.x < x; });
      for (; it != others.end() && it->bounds.lowerBound.x <= to; ++it) {
        if (BoundsMeet(entry.bounds, it->bounds) && Touching(entry.area, it->area)) AddPair(entry.area, it->area, out);
      }
    }
  }

  static bool LeftOf(const SweepEntry& x, const SweepEntry& y) { return x.bounds.lowerBound.x < y.bounds.lowerBound.x; }

  // The areas of each layer in the order of the last step, brought up to date, with the areas new to
  // the layer after them.
  void GatherSweeps() {
    ++gatherRound;
    for (int layer = 0; layer < PhysicsLayers::kCount; ++layer) {
      std::vector<SweepEntry>& entries = sweeps[layer].entries;
      size_t kept = 0;
      for (const SweepEntry& entry : entries) {
        AreaSlot& slot = areas[entry.area];
        if (!slot.area || slot.generation != entry.generation || bodies[slot.body].layer != layer) continue;
        slot.gatheredRound = gatherRound;
        entries[kept++] = {slot.bounds, entry.area, entry.generation};
      }
      entries.resize(kept);
      keptCounts[layer] = kept;
    }
    for (uint32_t i = 0; i < areas.size(); ++i) {
      AreaSlot& slot = areas[i];
      if (!slot.area || slot.gatheredRound == gatherRound) continue;
      sweeps[bodies[slot.body].layer].entries.push_back({slot.bounds, i, slot.generation});
    }
    for (LayerSweep& sweep : sweeps) {
      sweep.widest = 0;
      for (const SweepEntry& entry : sweep.entries) {
        sweep.widest = std::max(sweep.widest, entry.bounds.upperBound.x - entry.bounds.lowerBound.x);
      }
    }
  }

  // Areas move little in a step, so the entries kept from a sorted step are nearly in order and an
  // insertion sort finishes them; the new ones are sorted apart and merged in.
  static void SortSweep(LayerSweep& sweep, size_t keptCount) {
    auto& entries = sweep.entries;
    if (!sweep.sorted) keptCount = 0;
    for (size_t i = 1; i < keptCount; ++i) {
      const SweepEntry entry = entries[i];
      size_t j = i;
      for (; j > 0 && LeftOf(entry, entries[j - 1]); --j) entries[j] = entries[j - 1];
      entries[j] = entry;
    }
    const auto middle = entries.begin() + static_cast<std::ptrdiff_t>(keptCount);
    std::sort(middle, entries.end(), LeftOf);
    std::inplace_merge(entries.begin(), middle, entries.end(), LeftOf);
    sweep.sorted = true;
  }

  void FindTouchingPairs(std::vector<Pair>& out) {
    out.clear();
    GatherSweeps();
    // Only layers with something on a layer they meet are swept, and so sorted.
    uint32_t swept = 0;
    for (int a = 0; a < PhysicsLayers::kCount; ++a) {
      if (sweeps[a].entries.empty()) continue;
      for (int b = a; b < PhysicsLayers::kCount; ++b) {
        if (!sweeps[b].entries.empty() && layers.Meet(a, b)) swept |= 1u << a | 1u << b;
      }
    }
    for (int layer = 0; layer < PhysicsLayers::kCount; ++layer) {
      if (((swept >> layer) & 1u) != 0) {
        SortSweep(sweeps[layer], keptCounts[layer]);
      } else {
        sweeps[layer].sorted = false;
      }
    }
    for (int a = 0; a < PhysicsLayers::kCount; ++a) {
      if (((swept >> a) & 1u) == 0) continue;
      for (int b = a; b < PhysicsLayers::kCount; ++b) {
        if (((swept >> b) & 1u) != 0 && layers.Meet(a, b)) Sweep(sweeps[a], sweeps[b], a == b, out);
      }
    }
    std::sort(out.begin(), out.end());
  }

  // The pairs that stopped touching since the last step, then those that began.
  void QueueChanges() {
    FindTouchingPairs(nowTouching);
    std::vector<Pair> began;
    auto was = wasTouching.begin();
    auto now = nowTouching.begin();
    while (was != wasTouching.end() || now != nowTouching.end()) {
      if (now == nowTouching.end() || (was != wasTouching.end() && *was < *now)) {
        pending.push_back({EventKind::Exit, was->a, was->generationA, was->b, was->generationB});
        ++was;
      } else if (was == wasTouching.end() || *now < *was) {
        began.push_back(*now);
        ++now;
      } else {
        ++was;
        ++now;
      }
    }
    for (const Pair& p : began) pending.push_back({EventKind::Enter, p.a, p.generationA, p.b, p.generationB});
    wasTouching.swap(nowTouching);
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
    b2AABB bounds;
    shape.ComputeAABB(&bounds, xf, 0);
    // A query made of NaNs or infinities finds nothing rather than everything.
    if (!bounds.IsValid()) return;
    for (int layer = 0; layer < PhysicsLayers::kCount; ++layer) {
      if (((layerMask >> layer) & 1u) == 0) continue;
      for (uint32_t index : solids[layer]) {
        AreaSlot& slot = areas[index];
        if (slot.area == exclude || !BoundsMeet(bounds, slot.bounds)) continue;
        if (b2TestOverlap(&shape, 0, &slot.Shape(), 0, xf, bodies[slot.body].xf)) results.push_back(slot.area);
      }
    }
    std::sort(results.begin(), results.end(),
              [](const Area2D* x, const Area2D* y) { return x->CreationIndex() < y->CreationIndex(); });
  }

  Scene& scene;
  const PhysicsLayers& layers;
  std::vector<AreaSlot> areas;
  std::vector<uint32_t> freeAreas;
  std::vector<BodySlot> bodies;
  std::vector<uint32_t> freeBodies;
  std::unordered_map<const GameObject*, uint32_t> bodyOf;
  // The solid areas of each layer, which the queries look through.
  std::array<std::vector<uint32_t>, PhysicsLayers::kCount> solids;
  std::array<LayerSweep, PhysicsLayers::kCount> sweeps;
  std::array<size_t, PhysicsLayers::kCount> keptCounts{};
  uint64_t gatherRound = 0;
  // Sorted pairs touching after the last step, and those of this one.
  std::vector<Pair> wasTouching;
  std::vector<Pair> nowTouching;
  std::vector<Event> pending;
  std::vector<Event> dispatching;
  size_t liveAreas = 0;
  size_t liveBodies = 0;
  uint64_t syncedEpoch = UINT64_MAX;
  bool shapesChanged = false;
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
  Impl::AreaSlot& slot = impl.areas[index];
  slot.area = &area;
  slot.body = bodyIndex;
  slot.isTrigger = area.IsTrigger();
  Impl::BodySlot& body = impl.bodies[bodyIndex];
  FillShape(area, body.scale, slot.shape.For(area));
  impl.PlaceBounds(slot);
  body.areas.push_back(index);
  if (!slot.isTrigger) impl.AddSolid(index);
  ++impl.liveAreas;
  area.world_ = this;
  area.slot_ = index;
}

void PhysicsWorld::Unregister(Area2D& area, bool deliverExits) {
  Impl& impl = *impl_;
  uint32_t index = area.slot_;
  Impl::AreaSlot& slot = impl.areas[index];
  uint32_t generation = slot.generation;
  std::vector<Impl::Touch> touching = std::move(slot.touching);
  slot.touching.clear();
  uint32_t bodyIndex = slot.body;
  if (!slot.isTrigger) impl.RemoveSolid(index);
  slot.area = nullptr;
  ++slot.generation;
  impl.freeAreas.push_back(index);
  --impl.liveAreas;
  area.world_ = nullptr;

  Impl::BodySlot& body = impl.bodies[bodyIndex];
  body.areas.erase(std::find(body.areas.begin(), body.areas.end(), index));
  if (body.areas.empty()) impl.FreeBody(bodyIndex);

  // Settle every pair first, so callbacks that hide or destroy more objects find a consistent world.
  std::vector<Impl::OwedExit> exits;
  for (const Impl::Touch& t : touching) {
    if (!impl.Alive(t.other, t.otherGeneration)) continue;
    Impl::Touch* mirror = impl.FindTouch(t.other, index, generation);
    bool toldOther = mirror && mirror->told;
    impl.EraseTouch(t.other, index, generation);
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
  Impl& impl = *impl_;
  Impl::AreaSlot& slot = impl.areas[area.slot_];
  if (slot.isTrigger == area.IsTrigger()) return;
  slot.isTrigger = area.IsTrigger();
  if (slot.isTrigger) {
    impl.RemoveSolid(area.slot_);
  } else {
    impl.AddSolid(area.slot_);
  }
}

void PhysicsWorld::OnFixedStep(Scene&) {
  Impl& impl = *impl_;
  impl.SyncAll();
  impl.QueueChanges();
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
