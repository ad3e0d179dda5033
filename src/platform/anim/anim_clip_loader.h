#pragma once
// Reads animation clips from data/anim/*.json.
//
// A file holds one or more clips:
//
//   {
//     "clips": [
//       {
//         "name": "GoblinAttack",            required; unique among all clip files
//         "length": 0.6,                     required; seconds, above 0
//         "loop": false,                     optional, default false
//         "events": [                        optional
//           {"time": 0.35, "operation": "OnThrowDamage"},
//           {"time": 0.6, "operation": "OnAttackEnd"},
//           {"time": 0.1, "operation": "PlayCue", "arg": "swing"}
//         ],
//         "tracks": {                        optional; each track is optional
//           "sprite":   [{"time": 0, "value": "goblin_attack_0"}, {"time": 0.2, "value": "goblin_attack_1"}],
//           "position": [{"time": 0, "value": [0, 0]}, {"time": 0.3, "value": [-0.2, 0]}],
//           "rotation": [{"time": 0, "value": 0}, {"time": 0.3, "value": -15}],
//           "scale":    [{"time": 0, "value": [1, 1]}, {"time": 0.3, "value": [1.1, 0.9]}],
//           "tint":     [{"time": 0, "value": "#FFFFFF"}, {"time": 0.3, "value": [1, 0.4, 0.4, 1]}]
//         }
//       }
//     ]
//   }
//
// Events: `time` from 0 to `length` inclusive; an event at `length` is the end of the clip. The
// `operation` is a named operation of a component on the object that plays the clip (checked when an
// Animator binds to its object, not here). `arg` is optional: an integer (32-bit), any other number
// (a float) or a string. Events at the same time fire in the order written.
//
// Tracks: keys with `time` from 0 to `length`, in strictly increasing order. Sprite frames are steps
// (a frame shows until the next key); every other track is linear between keys and holds its first
// and last value outside them. Position is an offset added to the object's rest position, rotation
// degrees added to its rest rotation, scale factors of its rest scale, so an animated object can still
// be moved by its code. Tint is [r, g, b], [r, g, b, a] (0 to 1) or "#RRGGBB" / "#RRGGBBAA", and
// multiplies the colour of whatever draws the object; a sprite key replaces the sprite it shows.
//
// Any other member is an error. Every error is a DataError "file:line:column: Clip.field: message".

#include "platform/anim/anim_clip.h"
#include "platform/data/json.h"

#include <string>
#include <vector>

namespace velkora {

class AnimClipLoader final {
 public:
  // The clips of one parsed document; `file` names it in errors and in the clips.
  static std::vector<AnimClip> Read(const JsonValue& document, const std::string& file);
  static std::vector<AnimClip> ReadFile(const std::string& path);
};

}  // namespace velkora
