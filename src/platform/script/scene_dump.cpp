/*
 * Turns a scene into one JSON tree and writes it to a file. ToJson groups the live components by
 * object once, then ObjectJson walks down from each root, looking up its object's components in
 * that map. A component's fields reach the JSON through visitors: FieldsWriter receives each field
 * and FieldJson converts it, going back through a visitor for list elements and struct members.
 * The JSON type keeps insertion order, so the order of the assignments here is the order of the
 * keys in the dump.
 */
#include "platform/script/scene_dump.h"

#include "platform/scene/fields.h"
#include "platform/scene/scene.h"
#include "platform/text/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_query.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace velkora {

namespace {

using Json = nlohmann::ordered_json;

// A float as its shortest round-trip decimal, so 0.1f reads 0.1 rather than 0.10000000149011612.
Json FloatJson(float value) {
  // JSON has no number for NaN or infinity and the library would write null, so these go out as
  // strings.
  if (!std::isfinite(value)) return FormatFloatRoundTrip(value);
  const std::string text = FormatFloatRoundTrip(value);
  double shortest = value;
  // The text is parsed as a double, not a float, because the library prints a double's own
  // shortest form and so gives the same short decimal back. If parsing fails, the plainly widened
  // value stays.
  std::from_chars(text.data(), text.data() + text.size(), shortest);
  return shortest;
}

Json ColorJson(Color c) { return Json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)}); }

// Declared ahead because the two visitors below call it, while its list and struct cases create
// those visitors.
Json FieldJson(const FieldRef& field);

// Collects the one value a list element visits with.
class ElementReader final : public FieldVisitor {
 public:
  // The name and flags are dropped, as an array element has none. An element that visits nothing
  // leaves the value null, and a second visit would replace the first.
  void Visit(std::string_view, FieldRef field, FieldFlags) override { value = FieldJson(field); }
  Json value;
};

// Fills an object with the fields a lister visits.
class FieldsWriter final : public FieldVisitor {
 public:
  explicit FieldsWriter(Json& out) : out_(out) {}
  void Visit(std::string_view name, FieldRef field, FieldFlags) override { out_[std::string(name)] = FieldJson(field); }

 private:
  Json& out_;
};

// A component reference gives its object's path, so the dump does not tell which component on that
// object was meant. An id that resolves to nothing, or to neither kind, becomes null.
Json ReferenceJson(const RefField& ref) {
  const Handled* target = HandleTable::Get().Resolve(*ref.id);
  if (const auto* object = dynamic_cast<const GameObject*>(target)) return object->Path();
  if (const auto* component = dynamic_cast<const Component*>(target)) return component->gameObject().Path();
  return nullptr;
}

Json FieldJson(const FieldRef& field) {
  struct Writer {
    Json operator()(bool* v) const { return *v; }
    Json operator()(int32_t* v) const { return *v; }
    Json operator()(int64_t* v) const { return *v; }
    Json operator()(float* v) const { return FloatJson(*v); }
    Json operator()(double* v) const { return std::isfinite(*v) ? Json(*v) : Json(std::to_string(*v)); }
    Json operator()(std::string* v) const { return *v; }
    Json operator()(Vec2* v) const { return Json::array({FloatJson(v->x), FloatJson(v->y)}); }
    Json operator()(Color* v) const { return ColorJson(*v); }
    Json operator()(const EnumField& e) const {
      const int32_t value = e.get(e.target);
      // The first name with a matching value wins; a value without a name goes out as its number.
      for (const EnumName& name : e.names) {
        if (name.value == value) return std::string(name.name);
      }
      return value;
    }
    Json operator()(const RefField& ref) const { return ReferenceJson(ref); }
    Json operator()(const ListField& list) const {
      Json items = Json::array();
      const size_t size = list.size(list.target);
      for (size_t i = 0; i < size; ++i) {
        // A fresh reader for each element keeps one element's value from showing up in the next.
        ElementReader element;
        list.element(list.target, i, element, "");
        items.push_back(std::move(element.value));
      }
      return items;
    }
    Json operator()(const StructField& s) const {
      Json members = Json::object();
      FieldsWriter writer(members);
      s.fields(s.target, writer);
      return members;
    }
  };
  return std::visit(Writer{}, field);
}

// The live components of every object, in their order on it.
using ComponentsByObject = std::unordered_map<const GameObject*, std::vector<Component*>>;

Json ObjectJson(const GameObject& object, const ComponentsByObject& componentsOf,
                const NameResolver::ViewReader& views) {
  Json out = Json::object();
  out["name"] = object.Name();
  out["active"] = object.ActiveSelf();
  out["visible"] = UiQuery::IsVisible(object);
  // An input field's content takes precedence over a Text on the same object. With neither there
  // is no "text" key at all.
  if (const auto* field = object.GetComponent<InputField>()) {
    out["text"] = field->GetText();
  } else if (const auto* text = object.GetComponent<Text>()) {
    out["text"] = text->text;
  }
  if (const auto* image = object.GetComponent<Image>()) {
    out["sprite"] = image->sprite;
    const Color tint = image->Tint();
    // The colour as drawn: the image's own colour times its tint, channel by channel, so red 0.5
    // under a tint of 0.5 is dumped as 0.25.
    out["tint"] =
        ColorJson({image->color.r * tint.r, image->color.g * tint.g, image->color.b * tint.b, image->color.a * tint.a});
  }
  Json components = Json::array();
  static const std::vector<Component*> kNone;
  const auto own = componentsOf.find(&object);
  for (Component* component : own == componentsOf.end() ? kNone : own->second) {
    Json fields = Json::object();
    FieldsWriter writer(fields);
    component->Fields(writer);
    Json entry = Json{{"type", std::string(component->Type().Name())}, {"enabled", component->Enabled()}};
    // Calling an empty reader would throw, hence the test. Components the reader does not know as
    // views get no "open" key.
    if (std::optional<bool> open = views ? views(*component) : std::nullopt) entry["open"] = *open;
    entry["fields"] = std::move(fields);
    components.push_back(std::move(entry));
  }
  out["components"] = std::move(components);
  Json children = Json::array();
  for (const GameObject* child : object.Children()) {
    // An object being destroyed is left out together with everything below it.
    if (!child->IsBeingDestroyed()) children.push_back(ObjectJson(*child, componentsOf, views));
  }
  out["children"] = std::move(children);
  return out;
}

}  // namespace

std::string SceneDump::ToJson(const Scene& scene, const NameResolver::ViewReader& views) {
  std::vector<Component*> components;
  scene.FindAll(components, true);
  ComponentsByObject componentsOf;
  for (Component* component : components) componentsOf[&component->gameObject()].push_back(component);
  Json objects = Json::array();
  for (const GameObject* root : scene.Roots()) {
    if (!root->IsBeingDestroyed()) objects.push_back(ObjectJson(*root, componentsOf, views));
  }
  Json out = Json::object();
  out["time"] = scene.time().time;
  out["frame"] = scene.time().frameCount;
  out["objects"] = std::move(objects);
  // Non-ASCII text is written as it is, and invalid UTF-8 is replaced rather than making the dump
  // throw.
  return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void SceneDump::Write(const Scene& scene, const std::filesystem::path& file, const NameResolver::ViewReader& views) {
  std::error_code error;
  // The error is ignored here because a folder that could not be made shows up as a stream that
  // fails to open.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << ToJson(scene, views);
  // Closing flushes the buffer, so the test after it also catches data that could not be written
  // out at the end.
  out.close();
  if (!out) throw std::runtime_error("cannot write the dump " + file.string());
}

}  // namespace velkora
