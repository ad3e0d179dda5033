#pragma once
// Generational handles: the only way to hold on to an object or component across frames.
//
// Every GameObject and Component owns a slot in one process-wide table while it lives. A slot carries a
// generation that is bumped when its owner dies, so a Ref taken earlier reads as null afterwards, and a
// later owner of the same slot never answers to an old Ref.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velkora {

struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never a live generation: a default HandleId is null

  friend bool operator==(HandleId, HandleId) = default;
};

class Handled;

// The table behind every Ref. Single-threaded, like the rest of the main loop.
class HandleTable final {
 public:
  // Inline because every Ref resolves through it, many times a step.
  static HandleTable& Get() {
    static HandleTable table;
    return table;
  }

  HandleId Acquire(Handled* owner);
  void Release(HandleId id);
  Handled* Resolve(HandleId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.owner : nullptr;
  }
  size_t LiveCount() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    Handled* owner = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

// Base of everything a Ref can point to; takes its slot on construction, frees it on destruction.
class Handled {
 public:
  Handled() : id_(HandleTable::Get().Acquire(this)) {}
  Handled(const Handled&) = delete;
  Handled& operator=(const Handled&) = delete;
  virtual ~Handled() { HandleTable::Get().Release(id_); }

  HandleId Id() const { return id_; }

 private:
  HandleId id_;
};

// A weak, checked reference to a GameObject or a Component of type T.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Handled*>(target)->Id() : HandleId{}) {}

  // The target, or null once it has been destroyed.
  T* Get() const { return static_cast<T*>(HandleTable::Get().Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  HandleId Id() const { return id_; }
  void Reset() { id_ = {}; }
  // For the field machinery, which stores handles it has checked against T.
  HandleId& RawId() { return id_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

 private:
  HandleId id_;
};

}  // namespace velkora
