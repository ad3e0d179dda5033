#pragma once
// The one scene of the game: owns every GameObject, runs the component lifecycle, defers destruction to
// the end of the step, and rebuilds itself on reload while persistent objects survive.
//
// The main loop drives it:  per fixed step  BeginFixedStep -> FixedUpdate -> systems -> tasks -> end;
//                           per frame       BeginFrame -> Update -> tasks -> LateUpdate -> end.

#include "platform/loop/task_scheduler.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

// An engine service that runs inside the fixed step (physics) or at the end of a step.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // After every component's FixedUpdate, before fixed-step tasks resume.
  virtual void OnFixedStep(Scene&) {}
  // Once per frame, after LateUpdate and before destruction at the end of the frame.
  virtual void OnLateFrame(Scene&) {}
};

class Scene final {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // An object with a Transform and no components, as the last root or the last child of `parent`.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // A deep copy of `original`'s tree under `parent` (null: a root). Components are copied through their
  // field lists; references into the copied tree point to the copies, references outside stay. The copy
  // is active unless `original` itself is inactive; Awake and OnEnable run before this returns.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Takes effect at the end of the current step or frame (or once `delaySeconds` of game time passed);
  // children go with their parent. Safe from any callback.
  void Destroy(GameObject* object, float delaySeconds = 0.0f);
  void Destroy(Component* component);

  // Objects kept across Reload (roots only, as they carry their children along).
  void MarkPersistent(GameObject* root);
  // Builds the scene's content; run by Reload after every non-persistent object is gone.
  void SetBuilder(std::function<void(Scene&)> builder) { builder_ = std::move(builder); }
  // Requests a rebuild at the end of the current frame.
  void Reload() { reloadRequested_ = true; }

  // A hidden, never ticking root that holds templates (content, layouts).
  GameObject& TemplateRoot() { return *templateRoot_; }

  const std::vector<GameObject*>& Roots() const { return roots_; }
  // A root object by name, or an object by path "Root/Child/...".
  GameObject* Find(std::string_view path) const;
  // Every component of type T in the scene (templates excluded), in depth-first pre-order.
  template <class T>
  void FindAll(std::vector<T*>& out, bool includeHidden = false) const {
    for (const GameObject* root : roots_) root->GetComponentsInChildren(out, includeHidden);
  }
  template <class T>
  T* FindFirst(bool includeHidden = false) const {
    std::vector<T*> found;
    FindAll(found, includeHidden);
    return found.empty() ? nullptr : found.front();
  }

  void AddSystem(SceneSystem* system) { systems_.push_back(system); }
  void RemoveSystem(SceneSystem* system);

  // While one lives, components attached anywhere wait to wake until it ends, so a tree built from data
  // (or copied) is whole, with its references set, before any Awake runs. Scopes nest.
  class ConstructionScope {
   public:
    explicit ConstructionScope(Scene& scene) : scene_(scene) { ++scene_.constructionDepth_; }
    ~ConstructionScope() { scene_.EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

   private:
    Scene& scene_;
  };

  const Time& time() const { return time_; }
  TaskScheduler& tasks() { return tasks_; }

  // What the game asks of the main loop, which reads it before every frame: the frames a second it aims
  // at (0: as the loop was set up), and how many whole game frames, each with its fixed steps, run
  // between two drawn ones. Two game frames a drawn one play twice as fast and give the very same run.
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetGameFramesPerDraw(int frames) { gameFramesPerDraw_ = frames; }
  int GameFramesPerDraw() const { return gameFramesPerDraw_; }

  // Driven by the main loop.
  void RunFixedStep();
  // `gameTime` is the absolute game time of this frame, so a virtual clock can hand over exact values.
  void RunFrame(double gameTime, double realtimeSinceStartup);
  // Runs every pending destruction now (also the delayed ones whose time came).
  void FlushDestroyed();

  size_t ObjectCount() const { return objectCount_; }
  // Changes whenever any transform's world placement or any object's layer may have changed, so a
  // system can tell at a glance that nothing moved since it last looked.
  uint64_t PlacementEpoch() const { return placementEpoch_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class ObjectReader;
  friend class Transform;

  void Link(GameObject* object, GameObject* parent, size_t index);
  void Unlink(GameObject* object);
  void OnComponentAttached(Component& component);
  void EndConstruction();
  void Wake(Component& component);
  void NotifyActivity(GameObject& root);
  void RefreshActivity(GameObject& object, bool parentActive);
  void UpdateEnabled(Component& component);
  GameObject* CopyTree(const GameObject& original, GameObject* parent,
                       std::vector<std::pair<const Component*, Component*>>& copies,
                       std::vector<std::pair<const Handled*, Handled*>>& remap);
  void RunPendingStarts();
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  // Puts `component` at the end of the tick list of each hook its class overrides, or takes it out.
  void JoinTickLists(Component& component);
  void LeaveTickLists(Component& component);
  void CompactTickList(TickHook hook);
  void RebuildNow();

  template <class Call>
  void Tick(TickHook hook, Call call);

  std::vector<GameObject*> roots_;
  std::unique_ptr<GameObject> templateRootOwner_;
  GameObject* templateRoot_ = nullptr;
  // Per hook, every live component outside templates whose class overrides it, in creation order: a
  // scene full of widgets and areas that never tick walks only the few that do.
  struct TickList {
    std::vector<Component*> components;
    size_t holes = 0;
  };
  std::array<TickList, kTickHookCount> tickLists_;
  std::vector<Component*> tickSnapshot_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> pendingAwake_;
  int constructionDepth_ = 0;
  struct PendingDestroy {
    Ref<GameObject> object;
    double dueTime;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  std::vector<Ref<Component>> componentScratch_;
  std::vector<Ref<GameObject>> dueScratch_;
  std::vector<SceneSystem*> systems_;
  std::function<void(Scene&)> builder_;
  Time time_;
  int targetFrameRate_ = 0;
  int gameFramesPerDraw_ = 1;
  TaskScheduler tasks_{time_};
  uint64_t nextOrder_ = 1;
  size_t objectCount_ = 0;
  uint64_t placementEpoch_ = 0;
  bool reloadRequested_ = false;
};

}  // namespace velkora
