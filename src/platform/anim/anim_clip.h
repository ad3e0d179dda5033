#pragma once
// One animation clip as loaded from data/anim: a length, whether it loops, named events at times and
// the tracks it animates. Clips are immutable once loaded and shared by every Animator that plays them.

#include "platform/data/json.h"
#include "platform/geometry.h"
#include "platform/scene/component_type.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace velkora {

// At `time` seconds into a pass, call `operation` on the components of the Animator's object that have
// it. `pos` is where the event stands in its file, for messages about it.
struct AnimEvent {
  double time = 0.0;
  std::string operation;
  OperationArg arg;
  SourcePos pos;
};

template <class T>
struct AnimKey {
  double time = 0.0;
  T value{};
};

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Keys in increasing time order. Before the first key a track holds the first value, after the last
// the last value.
template <class T>
struct AnimTrack {
  std::vector<AnimKey<T>> keys;

  bool Empty() const { return keys.empty(); }

  // The index of the last key at or before `time` (0 before the first key); keys.size() when empty.
  size_t StepIndex(double time) const {
    if (keys.empty()) return 0;
    auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](double t, const AnimKey<T>& key) { return t < key.time; });
    return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
  }

  // Linear between neighbouring keys; only for tracks whose values interpolate.
  T Sample(double time) const {
    size_t i = StepIndex(time);
    if (i + 1 >= keys.size() || time <= keys[i].time) return keys[i].value;
    const AnimKey<T>& a = keys[i];
    const AnimKey<T>& b = keys[i + 1];
    return Lerp(a.value, b.value, static_cast<float>((time - a.time) / (b.time - a.time)));
  }
};

struct AnimClip {
  std::string name;
  double length = 0.0;  // seconds, above 0
  bool loop = false;
  std::vector<AnimEvent> events;  // by time; events at the same time keep their order in the file
  // Sprite frames are steps: a frame shows from its key's time until the next key.
  AnimTrack<std::string> sprite;
  AnimTrack<Vec2> position;   // offset from the rest position, in the parent's space
  AnimTrack<float> rotation;  // degrees added to the rest rotation
  AnimTrack<Vec2> scale;      // factors of the rest scale
  AnimTrack<Color> tint;

  std::string file;  // where the clip was loaded from, for messages
  SourcePos pos;

  bool DrivesVisual() const { return !sprite.Empty() || !tint.Empty(); }
};

}  // namespace velkora
