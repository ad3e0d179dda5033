/*
 * Turns a parsed JSON document into animation clips, checking it on the way. Read hands the
 * document to a ClipReader, which descends from document to clip to events and tracks and builds a
 * path such as walk.tracks.position[1].time as it goes. The first fault throws DataError with
 * file, position and path, so a caller gets either all clips of the document or none. A clip's
 * length is read before its events and tracks, since their times are checked against it.
 */
#include "platform/anim/anim_clip_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace velkora {

namespace {

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Found(const JsonValue& value) { return ", found " + std::string(JsonValue::KindName(value.GetKind())); }

// The value 0 to 15 of a hexadecimal digit in either case, or -1 for another character; ReadColor
// uses it both to test its text and to convert it.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class ClipReader {
 public:
  explicit ClipReader(const std::string& file) : file_(file) {}

  std::vector<AnimClip> ReadDocument(const JsonValue& document) {
    if (!document.IsObject()) Fail(document, "", "expected an object with \"clips\"" + Found(document));
    CheckMembers(document, "", {"clips"});
    const JsonValue* clips = document.Find("clips");
    if (!clips) Fail(document, "", "missing required field \"clips\"");
    if (!clips->IsArray()) Fail(*clips, "clips", "expected an array of clips" + Found(*clips));
    std::vector<AnimClip> result;
    for (size_t i = 0; i < clips->Items().size(); ++i) {
      result.push_back(ReadClip(clips->Items()[i], "clips[" + std::to_string(i) + "]"));
    }
    return result;
  }

 private:
  [[noreturn]] void Fail(SourcePos pos, const std::string& path, const std::string& message) const {
    throw DataError(file_, pos, path, message);
  }
  [[noreturn]] void Fail(const JsonValue& at, const std::string& path, const std::string& message) const {
    Fail(at.Pos(), path, message);
  }

  static std::string Join(const std::string& path, std::string_view field) {
    return path.empty() ? std::string(field) : path + "." + std::string(field);
  }

  // Unknown members are an error, so a misspelt optional field such as "lop" for "loop" stops the
  // load instead of silently leaving the default. The fault is placed at the key itself, with the
  // path of the enclosing object.
  void CheckMembers(const JsonValue& object, const std::string& path,
                    std::initializer_list<std::string_view> allowed) const {
    for (const auto& member : object.Members()) {
      if (std::find(allowed.begin(), allowed.end(), member.key) == allowed.end()) {
        Fail(member.keyPos, path, "unknown field " + Quote(member.key));
      }
    }
  }

  // A missing field has no position of its own, so the fault points at the object that lacks it.
  const JsonValue& Required(const JsonValue& object, std::string_view key, const std::string& path) const {
    const JsonValue* value = object.Find(key);
    if (!value) Fail(object, path, "missing required field " + Quote(key));
    return *value;
  }

  // The result stays a double, but a value beyond the range of float is refused too, so ReadFloat
  // can narrow it without overflow. 1e39, for example, fails here.
  double ReadNumber(const JsonValue& value, const std::string& path) const {
    if (!value.IsNumber()) Fail(value, path, "expected a number" + Found(value));
    double number = value.AsDouble();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
      Fail(value, path, "the number " + value.NumberText() + " is out of range");
    }
    return number;
  }

  float ReadFloat(const JsonValue& value, const std::string& path) const {
    return static_cast<float>(ReadNumber(value, path));
  }

  // Both ends are allowed: in a clip of 2 seconds, 0 and 2 pass while 2.5 fails.
  double ReadTime(const JsonValue& value, const std::string& path, double length) const {
    double time = ReadNumber(value, path);
    if (time < 0.0 || time > length) {
      Fail(
          value, path,
          "the time " + value.NumberText() + " lies outside the clip (0 to " + fmt::format("{}", length) + " seconds)");
    }
    return time;
  }

  AnimClip ReadClip(const JsonValue& value, std::string path) {
    if (!value.IsObject()) Fail(value, path, "expected a clip object" + Found(value));
    AnimClip clip;
    clip.file = file_;
    clip.pos = value.Pos();
    const JsonValue& name = Required(value, "name", path);
    if (!name.IsString() || name.AsString().empty()) Fail(name, path + ".name", "expected a clip name");
    clip.name = name.AsString();
    // Faults found from here on are named by clip instead of by index: what began as clips[0] is
    // reported as, say, walk.length. This is why the name is read first and path is taken by
    // value.
    path = clip.name;
    CheckMembers(value, path, {"name", "length", "loop", "events", "tracks"});

    const JsonValue& length = Required(value, "length", path);
    clip.length = ReadNumber(length, path + ".length");
    if (clip.length <= 0.0) Fail(length, path + ".length", "a clip lasts more than 0 seconds");
    if (const JsonValue* loop = value.Find("loop")) {
      if (!loop->IsBool()) Fail(*loop, path + ".loop", "expected true or false" + Found(*loop));
      clip.loop = loop->AsBool();
    }
    if (const JsonValue* events = value.Find("events")) ReadEvents(*events, path + ".events", clip);
    if (const JsonValue* tracks = value.Find("tracks")) ReadTracks(*tracks, path + ".tracks", clip);
    return clip;
  }

  void ReadEvents(const JsonValue& events, const std::string& path, AnimClip& clip) const {
    if (!events.IsArray()) Fail(events, path, "expected an array of events" + Found(events));
    for (size_t i = 0; i < events.Items().size(); ++i) {
      const JsonValue& item = events.Items()[i];
      std::string at = path + "[" + std::to_string(i) + "]";
      if (!item.IsObject()) Fail(item, at, "expected an event object" + Found(item));
      CheckMembers(item, at, {"time", "operation", "arg"});
      AnimEvent event;
      event.pos = item.Pos();
      event.time = ReadTime(Required(item, "time", at), at + ".time", clip.length);
      const JsonValue& operation = Required(item, "operation", at);
      if (!operation.IsString() || operation.AsString().empty()) {
        Fail(operation, at + ".operation", "expected the name of an operation");
      }
      event.operation = operation.AsString();
      if (const JsonValue* arg = item.Find("arg")) event.arg = ReadArg(*arg, at + ".arg");
      clip.events.push_back(std::move(event));
    }
    // Events, unlike track keys, may be written in any order. std::sort could swap two events at
    // the same time, so the sort has to be stable.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }

  // The form of the JSON value picks the type the argument holds: text stays a string, an integer
  // becomes int32_t and another number a float.
  OperationArg ReadArg(const JsonValue& arg, const std::string& path) const {
    if (arg.IsString()) return arg.AsString();
    // Tested before the general number case, so that an integer such as 3 is kept as int32_t and
    // not as a float. One too large for 32 bits fails here and does not fall back to float.
    if (arg.IsInteger()) {
      int64_t value = arg.AsInt64();
      if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        Fail(arg, path, "the integer " + arg.NumberText() + " does not fit in 32 bits");
      }
      return static_cast<int32_t>(value);
    }
    if (arg.IsNumber()) return ReadFloat(arg, path);
    Fail(arg, path, "expected a number or a string" + Found(arg));
  }

  void ReadTracks(const JsonValue& tracks, const std::string& path, AnimClip& clip) const {
    if (!tracks.IsObject()) Fail(tracks, path, "expected an object of tracks" + Found(tracks));
    CheckMembers(tracks, path, {"sprite", "position", "rotation", "scale", "tint"});
    // Generic because the tracks hold strings, Vec2, float and Color values; each call below
    // passes the converter for its own type. A track that the object does not name stays empty.
    auto read = [&](std::string_view name, auto& track, auto readValue) {
      const JsonValue* keys = tracks.Find(name);
      if (!keys) return;
      ReadKeys(*keys, Join(path, name), clip.length, track, readValue);
    };
    read("sprite", clip.sprite, [this](const JsonValue& v, const std::string& at) {
      if (!v.IsString() || v.AsString().empty()) Fail(v, at, "expected a sprite name");
      return v.AsString();
    });
    read("position", clip.position, [this](const JsonValue& v, const std::string& at) { return ReadVec2(v, at); });
    read("rotation", clip.rotation, [this](const JsonValue& v, const std::string& at) { return ReadFloat(v, at); });
    read("scale", clip.scale, [this](const JsonValue& v, const std::string& at) { return ReadVec2(v, at); });
    read("tint", clip.tint, [this](const JsonValue& v, const std::string& at) { return ReadColor(v, at); });
  }

  template <class T, class ReadValue>
  void ReadKeys(const JsonValue& keys, const std::string& path, double length, AnimTrack<T>& track,
                ReadValue readValue) const {
    if (!keys.IsArray()) Fail(keys, path, "expected an array of keys" + Found(keys));
    // AnimTrack::Sample needs a key to return, so a track that is present must have one. Leaving
    // the track out is how a clip says it does not animate that value.
    if (keys.Items().empty()) Fail(keys, path, "a track needs at least one key");
    for (size_t i = 0; i < keys.Items().size(); ++i) {
      const JsonValue& item = keys.Items()[i];
      std::string at = path + "[" + std::to_string(i) + "]";
      if (!item.IsObject()) Fail(item, at, "expected a key {\"time\": ..., \"value\": ...}" + Found(item));
      CheckMembers(item, at, {"time", "value"});
      const JsonValue& time = Required(item, "time", at);
      AnimKey<T> key;
      key.time = ReadTime(time, at + ".time", length);
      // Strict order keeps the gap between neighbouring keys above 0, which Sample divides by, and
      // gives StepIndex the sorted keys its binary search needs. Keys at 0, 0.5 and 0.5 fail at
      // the third.
      if (!track.keys.empty() && key.time <= track.keys.back().time) {
        Fail(time, at + ".time", "keys must come in strictly increasing time order");
      }
      key.value = readValue(Required(item, "value", at), at + ".value");
      track.keys.push_back(std::move(key));
    }
  }

  Vec2 ReadVec2(const JsonValue& value, const std::string& path) const {
    if (!value.IsArray() || value.Items().size() != 2) Fail(value, path, "expected [x, y]");
    return {ReadFloat(value.Items()[0], path + "[0]"), ReadFloat(value.Items()[1], path + "[1]")};
  }

  Color ReadColor(const JsonValue& value, const std::string& path) const {
    if (value.IsString()) {
      const std::string& text = value.AsString();
      // Seven characters are # and three channels, nine add alpha. With every digit tested here,
      // HexDigit cannot return -1 in the loop below.
      bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                 std::all_of(text.begin() + 1, text.end(), [](char c) { return HexDigit(c) >= 0; });
      if (!hex) Fail(value, path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      float channels[4] = {1, 1, 1, 1};
      // i walks the digit pairs after the # while c counts channels. In #FF8000 the second pair
      // gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502; alpha has no pair and stays 1,
      // opaque.
      for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        channels[c] = static_cast<float>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])) / 255.0f;
      }
      return {channels[0], channels[1], channels[2], channels[3]};
    }
    if (!value.IsArray() || (value.Items().size() != 3 && value.Items().size() != 4)) {
      Fail(value, path, "expected [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"");
    }
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.Items().size(); ++i) {
      std::string at = path + "[" + std::to_string(i) + "]";
      channels[i] = ReadFloat(value.Items()[i], at);
      // Channels in an array are fractions, unlike the bytes of the text form, and are refused
      // instead of clamped: [1, 0.5, 0] passes, [255, 128, 0] fails at its first channel.
      if (channels[i] < 0.0f || channels[i] > 1.0f) Fail(value.Items()[i], at, "a colour channel lies from 0 to 1");
    }
    return {channels[0], channels[1], channels[2], channels[3]};
  }

  // Held by reference, so the string must outlive the reader. Read keeps to this by using its
  // reader as a temporary within a single call.
  const std::string& file_;
};

}  // namespace

std::vector<AnimClip> AnimClipLoader::Read(const JsonValue& document, const std::string& file) {
  return ClipReader(file).ReadDocument(document);
}

// The path doubles as the file name that faults report and that each clip keeps in its file field.
std::vector<AnimClip> AnimClipLoader::ReadFile(const std::string& path) {
  return Read(JsonValue::ParseFile(path), path);
}

}  // namespace velkora
