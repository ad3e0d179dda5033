/*
 * Turns parsed JSON into scene objects in two passes. The first creates objects and components and
 * writes plain values, but only queues references as paths, since a target may be built later than
 * the field that names it. The second looks the queued paths up, stores the handles and then
 * validates the components. The queue and the root of the current tree are members reset by
 * BuildTree, so one reader carries one tree at a time from BuildTree to ResolveTree.
 */
#include "platform/scene/object_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/field_copier.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace velkora {

namespace {

// Build rejects any other key, so a new object-level key must be added here as well as read there.
constexpr std::string_view kObjectKeys[] = {"name", "active", "layer", "position", "rotation", "scale", "components",
                                            "children"};

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Gives -1 for a character that is no hex digit; the colour branch of ReadValue tests for that
// sign.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// It never returns, and callers rely on that: they use a value right after the check that would
// have failed.
void ObjectReader::Fail(SourcePos pos, const std::string& path, const std::string& message) const {
  throw DataError(file_, pos, path, message);
}

// The scope is declared first and so ends last, after references are set and validation has
// passed; that is when the components may wake. BuildTree cleans up after itself, which is why
// only ResolveTree needs the catch here.
GameObject* ObjectReader::Read(const JsonValue& tree, GameObject* parent) {
  Scene::ConstructionScope scope(scene_);
  BuildTree(tree, parent);
  GameObject* root = treeRoot_;
  try {
    ResolveTree(tree);
  } catch (...) {
    // The scope would wake what was built; take the tree away first.
    Discard();
    throw;
  }
  return root;
}

GameObject* ObjectReader::BuildTree(const JsonValue& tree, GameObject* parent) {
  // Entries left by a ResolveTree that threw point into fields of a discarded tree, so they must
  // go before anything new is queued.
  pendingRefs_.clear();
  treeRoot_ = nullptr;
  try {
    Build(tree, parent);
  } catch (...) {
    // Build can throw before it has created any object; the root is then still null and Discard
    // does nothing.
    Discard();
    throw;
  }
  return treeRoot_;
}

// Clearing the root makes a second call harmless.
void ObjectReader::Discard() {
  if (treeRoot_) scene_.DestroyNow(treeRoot_);
  treeRoot_ = nullptr;
}

// Needs a BuildTree that succeeded, as the root is used unchecked. References come first so that
// Validate sees them set.
void ObjectReader::ResolveTree(const JsonValue& tree) {
  ResolveRefs(*treeRoot_);
  ValidateTree(*treeRoot_, tree.Pos());
}

// Creates one object and, by recursion, everything below it. The checks on shape, name and keys
// run before CreateObject, so a fault there adds no object; until the name is known, messages show
// "?" in its place, as in "Top/?".
GameObject* ObjectReader::Build(const JsonValue& tree, GameObject* parent) {
  std::string where = parent ? parent->Path() + "/?" : "?";
  if (!tree.IsObject()) Fail(tree.Pos(), where, "expected an object, found " + std::string(JsonValue::KindName(tree.GetKind())));
  const JsonValue* name = tree.Find("name");
  if (!name) Fail(tree.Pos(), where, "missing required field \"name\"");
  if (!name->IsString()) Fail(name->Pos(), where + ".name", "expected a string");
  for (const auto& member : tree.Members()) {
    if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), member.key) == std::end(kObjectKeys)) {
      Fail(member.keyPos, where, "unknown field " + Quote(member.key));
    }
  }

  GameObject* object = scene_.CreateObject(name->AsString(), parent);
  // Only the outermost call finds this null, so nested calls leave the root alone.
  if (!treeRoot_) treeRoot_ = object;
  std::string path = object->Path();
  auto fail = [&](SourcePos pos, const std::string& field, const std::string& message) {
    Fail(pos, path + field, message);
  };
  {
    if (const JsonValue* active = tree.Find("active")) {
      if (!active->IsBool()) fail(active->Pos(), ".active", "expected true or false");
      object->activeSelf_ = active->AsBool();
      // Must be settled before the children are built, because a child with its own "active"
      // combines it with this flag.
      object->activeInHierarchy_ = object->activeSelf_ && (!parent || parent->activeInHierarchy_);
    }
    if (const JsonValue* layer = tree.Find("layer")) {
      // IsInteger is tested before AsInt64 is used, and the range makes the cast to int below
      // lossless.
      if (!layer->IsInteger() || layer->AsInt64() < 0 || layer->AsInt64() > 31) {
        fail(layer->Pos(), ".layer", "expected a layer number from 0 to 31");
      }
      object->SetLayer(static_cast<int>(layer->AsInt64()));
    }
    Vec2 vec;
    if (const JsonValue* p = tree.Find("position")) {
      ReadValue(&vec, *p, path + ".position");
      object->transform().SetLocalPosition(vec);
    }
    if (const JsonValue* s = tree.Find("scale")) {
      ReadValue(&vec, *s, path + ".scale");
      object->transform().SetLocalScale(vec);
    }
    if (const JsonValue* r = tree.Find("rotation")) {
      float degrees = 0;
      ReadValue(&degrees, *r, path + ".rotation");
      object->transform().SetLocalRotation(degrees);
    }
    if (const JsonValue* components = tree.Find("components")) {
      if (!components->IsArray()) fail(components->Pos(), ".components", "expected an array");
      for (const JsonValue& entry : components->Items()) {
        if (!entry.IsObject()) fail(entry.Pos(), ".components", "expected an object with a \"type\"");
        const JsonValue* type = entry.Find("type");
        if (!type || !type->IsString()) fail(entry.Pos(), ".components", "missing required field \"type\"");
        const ComponentType* info = ComponentRegistry::Find(type->AsString());
        if (!info) fail(type->Pos(), ".components", "unknown component type " + Quote(type->AsString()));
        Component* component = object->AddComponent(*info);
        if (!component) fail(type->Pos(), ".components", Quote(type->AsString()) + " cannot be made from data");
        std::string componentPath = path + "." + type->AsString();
        if (const JsonValue* enabled = entry.Find("enabled")) {
          if (!enabled->IsBool()) fail(enabled->Pos(), "." + type->AsString() + ".enabled", "expected true or false");
          // Written straight to the member: the construction scope still holds back waking at this
          // point.
          component->enabled_ = enabled->AsBool();
        }
        // "type" and "enabled" were handled above; without reserving them they would be reported
        // as unknown fields.
        ReadFields([component](FieldVisitor& v) { component->Fields(v); }, entry, componentPath, {"type", "enabled"});
      }
    }
    if (const JsonValue* children = tree.Find("children")) {
      if (!children->IsArray()) fail(children->Pos(), ".children", "expected an array");
      // A fault in any child unwinds through all levels to BuildTree, which removes the whole tree
      // from its root.
      for (const JsonValue& child : children->Items()) Build(child, object);
    }
  }
  return object;
}

// Unknown members are rejected before any field is written, so a misspelt key leaves the target
// untouched. A missing required field is found only while filling, when earlier fields may already
// be set. An absent optional field keeps the value it had.
void ObjectReader::ReadFields(const std::function<void(FieldVisitor&)>& lister, const JsonValue& object,
                              const std::string& path, std::initializer_list<std::string_view> reserved,
                              GameObject* root) {
  if (!object.IsObject()) Fail(object.Pos(), path, "expected an object, found " + std::string(JsonValue::KindName(object.GetKind())));
  std::vector<NamedField> fields = CollectFields(lister);
  for (const auto& member : object.Members()) {
    bool known = std::find(reserved.begin(), reserved.end(), member.key) != reserved.end() ||
                 std::any_of(fields.begin(), fields.end(), [&](const NamedField& f) { return f.name == member.key; });
    if (!known) Fail(member.keyPos, path, "unknown field " + Quote(member.key));
  }
  for (const NamedField& field : fields) {
    std::string fieldPath = path + "." + std::string(field.name);
    const JsonValue* value = object.Find(field.name);
    if (!value) {
      if ((static_cast<uint32_t>(field.flags) & static_cast<uint32_t>(FieldFlags::Required)) != 0) {
        Fail(object.Pos(), fieldPath, "missing required field " + Quote(field.name));
      }
      continue;
    }
    ReadValue(field.field, *value, fieldPath);
  }
  // Without a root the references stay queued; Build and nested structs rely on this, as their
  // tree is not complete yet.
  if (root) ResolveRefs(*root);
}

// Picks the conversion by the pointer or descriptor type held in the field. Lists, structs,
// vectors and colour arrays recurse with a longer path, so a fault names the exact element, such
// as ".position[1]".
void ObjectReader::ReadValue(const FieldRef& field, const JsonValue& value, const std::string& path) {
  auto expect = [&](bool ok, const char* what) {
    if (!ok) Fail(value.Pos(), path, std::string("expected ") + what + ", found " + std::string(JsonValue::KindName(value.GetKind())));
  };
  // The bounds are checked as double, before any narrowing: 1e39 for a float field is reported as
  // out of range rather than cast.
  auto number = [&](double lo, double hi) {
    expect(value.IsNumber(), "a number");
    double d = value.AsDouble();
    if (!std::isfinite(d) || d < lo || d > hi) Fail(value.Pos(), path, "number " + value.NumberText() + " is out of range");
    return d;
  };
  std::visit(
      [&](const auto& target) {
        using T = std::decay_t<decltype(target)>;
        if constexpr (std::is_same_v<T, bool*>) {
          expect(value.IsBool(), "true or false");
          *target = value.AsBool();
        } else if constexpr (std::is_same_v<T, int32_t*> || std::is_same_v<T, int64_t*>) {
          using I = std::remove_pointer_t<T>;
          expect(value.IsNumber(), "an integer");
          // Separate from the check above so that 1.5 is quoted in the message instead of being
          // described as a number.
          if (!value.IsInteger()) Fail(value.Pos(), path, "expected an integer, found " + value.NumberText());
          int64_t v = value.AsInt64();
          // Bites for 32-bit fields, where 3000000000 is refused; for 64-bit ones it can never be
          // true.
          if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) {
            Fail(value.Pos(), path, "number " + value.NumberText() + " is out of range");
          }
          *target = static_cast<I>(v);
        } else if constexpr (std::is_same_v<T, float*>) {
          *target = static_cast<float>(number(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()));
        } else if constexpr (std::is_same_v<T, double*>) {
          *target = number(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
        } else if constexpr (std::is_same_v<T, std::string*>) {
          expect(value.IsString(), "a string");
          *target = value.AsString();
        } else if constexpr (std::is_same_v<T, Vec2*>) {
          // The size is checked here because the loop below indexes both items.
          expect(value.IsArray() && value.Items().size() == 2, "[x, y]");
          float xy[2];
          for (int i = 0; i < 2; ++i) ReadValue(&xy[i], value.Items()[i], path + "[" + std::to_string(i) + "]");
          *target = {xy[0], xy[1]};
        } else if constexpr (std::is_same_v<T, Color*>) {
          if (value.IsString()) {
            const std::string& text = value.AsString();
            // A length of 7 or 9 means "#" plus three or four digit pairs, so the loop never reads
            // half a pair. "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0; the loop ends
            // at i = 3 since 7 < 7 fails, and alpha keeps its 1.
            bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#';
            float channels[4] = {1, 1, 1, 1};
            for (size_t i = 0; ok && 1 + 2 * i < text.size(); ++i) {
              int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
              ok = hi >= 0 && lo >= 0;
              if (ok) channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (!ok) Fail(value.Pos(), path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + Quote(text));
            *target = {channels[0], channels[1], channels[2], channels[3]};
          } else {
            expect(value.IsArray() && (value.Items().size() == 3 || value.Items().size() == 4),
                   "a colour [r, g, b] or [r, g, b, a]");
            // Array channels are stored as given, without the division by 255 used for hex text;
            // with three items alpha stays 1.
            float channels[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < value.Items().size(); ++i) {
              ReadValue(&channels[i], value.Items()[i], path + "[" + std::to_string(i) + "]");
            }
            *target = {channels[0], channels[1], channels[2], channels[3]};
          }
        } else if constexpr (std::is_same_v<T, EnumField>) {
          if (value.IsString()) {
            auto it = std::find_if(target.names.begin(), target.names.end(),
                                   [&](const EnumName& n) { return n.name == value.AsString(); });
            if (it == target.names.end()) Fail(value.Pos(), path, "unknown value " + Quote(value.AsString()));
            target.set(target.target, it->value);
          } else {
            // An integer need not belong to a listed name; only the 32-bit range is checked.
            expect(value.IsInteger(), "a name or an integer");
            int64_t v = value.AsInt64();
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
              Fail(value.Pos(), path, "number " + value.NumberText() + " is out of range");
            }
            target.set(target.target, static_cast<int32_t>(v));
          }
        } else if constexpr (std::is_same_v<T, RefField>) {
          if (value.IsNull()) {
            *target.id = {};
            // Leaves only the visitor lambda; null needs no lookup, so nothing is queued.
            return;
          }
          expect(value.IsString(), "a path or null");
          // The queued entry keeps a pointer to the handle inside the field, so that storage must
          // stay where it is until ResolveRefs has run.
          pendingRefs_.push_back({target, value.AsString(), value.Pos(), path});
        } else if constexpr (std::is_same_v<T, ListField>) {
          expect(value.IsArray(), "an array");
          const auto& items = value.Items();
          // Sized once before any element is read, since reference elements queue pointers to
          // their handles and a later resize could move them.
          target.resize(target.target, items.size());
          for (size_t i = 0; i < items.size(); ++i) {
            ReadValue(ListElement(target, i), items[i], path + "[" + std::to_string(i) + "]");
          }
        } else if constexpr (std::is_same_v<T, StructField>) {
          ReadFields([&target](FieldVisitor& v) { target.fields(target.target, v); }, value, path);
        }
      },
      field);
}

// Goes parent before children and stops at the first component with a fault, reporting only its
// first message. The position is that of the whole tree, as components keep none of their own; the
// object path tells them apart.
void ObjectReader::ValidateTree(const GameObject& object, SourcePos pos) const {
  std::vector<std::string> faults;
  for (const auto& component : object.Components()) {
    component->Validate(faults);
    if (!faults.empty()) Fail(pos, object.Path() + "." + std::string(component->Type().Name()), faults.front());
  }
  for (const GameObject* child : object.Children()) ValidateTree(*child, pos);
}

void ObjectReader::ResolveRefs(GameObject& root) {
  for (const PendingRef& ref : pendingRefs_) {
    // The tree is searched before the scene, so a path that exists in both means the object in the
    // tree. An empty path is the root itself.
    GameObject* object = ref.target.empty() ? &root : root.Find(ref.target);
    if (!object) object = scene_.Find(ref.target);
    if (!object) Fail(ref.pos, ref.path, "no object at path " + Quote(ref.target));
    const Handled* picked = ref.field.pick(*object);
    // The handle is stored raw, and Ref casts it to its type without a check, so a wrong type has
    // to be stopped here.
    if (!picked || !ref.field.accepts(picked)) {
      Fail(ref.pos, ref.path, "the object at " + Quote(ref.target) + " has no component of the field's type");
    }
    *ref.field.id = picked->Id();
  }
  // Keeps a later ReadFields call with a root from resolving these again through old pointers.
  pendingRefs_.clear();
}

}  // namespace velkora
