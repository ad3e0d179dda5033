#pragma once
// Every clip the content defines, by name. Start-up fills the shared library from data/anim before any
// layout or template loads; Animators look their clips up in it when they wake. Clips are handed out
// as shared pointers, so an Animator keeps playing its clips even if the library is reloaded.

#include "platform/anim/anim_clip.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velkora {

class AnimClipLibrary final {
 public:
  // The library Animators bind against.
  static AnimClipLibrary& Shared();

  // A clip whose name is taken already throws DataError at the new clip, naming where the first stands.
  void Add(AnimClip clip);
  // Every clip of one file, or of every *.json directly in `directory` in name order. Throws DataError;
  // on error the library keeps the clips added before the faulty one.
  void LoadFile(const std::string& path);
  void LoadDirectory(const std::string& directory);
  void Clear() { clips_.clear(); }

  // Null when no clip has that name.
  std::shared_ptr<const AnimClip> Find(std::string_view name) const;
  size_t Size() const { return clips_.size(); }
  std::vector<std::string> Names() const;  // sorted

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, std::shared_ptr<const AnimClip>, NameHash, std::equal_to<>> clips_;
};

}  // namespace velkora
