/*
 * Answers a scenario script's questions about the running game by turning records, views and the
 * battle state into ScriptValues, strings and flags. Register plugs the readers into the driver's
 * hooks. A record is matched by class name, then walked through its own Fields, with the ToValue
 * overloads calling each other for nested entries and lists. An empty optional is the common
 * answer for something that is not there.
 */
#include "shell/script_hooks.h"

#include "battle/battle_view.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/script/name_resolver.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/text.h"
#include "records/book_type.h"
#include "records/data_base_root.h"
#include "records/date_time.h"
#include "records/record_codec.h"
#include "records/record_dictionary.h"
#include "records/record_list.h"
#include "records/system_language.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "shell/application.h"

#include <array>
#include <cstdint>
#include <vector>

namespace velkora {

namespace {

// Indexed by the numeric value of DateTime's kind, so the order matters: kind 1 reads "Utc".
constexpr std::string_view kDateTimeKinds[] = {"Unspecified", "Utc", "Local", "LocalAmbiguousDst"};

ScriptValue ToValue(bool value) { return ScriptValue::Bool(value); }
ScriptValue ToValue(int32_t value) { return ScriptValue::Int(value); }
ScriptValue ToValue(int64_t value) { return ScriptValue::Int(value); }
// Kept unsigned, since a value above 9223372036854775807 would turn negative through the int64_t
// overload.
ScriptValue ToValue(uint64_t value) { return ScriptValue::UInt(value); }
ScriptValue ToValue(float value) { return ScriptValue::Float(value); }
ScriptValue ToValue(SystemLanguage value) { return ScriptValue::Int(static_cast<int32_t>(value)); }

// As the save inspector prints a date: its ticks and its kind.
ScriptValue ToValue(DateTime value) {
  ScriptValue out = ScriptValue::Object();
  out.Add("ticks", ScriptValue::Int(value.Ticks()));
  out.Add("kind", ScriptValue::String(std::string(kDateTimeKinds[static_cast<int>(value.Kind())])));
  return out;
}

template <size_t N>
ScriptValue ToValue(std::array<int32_t, N>& values) {
  ScriptValue out = ScriptValue::List();
  for (int32_t value : values) out.Append(ScriptValue::Int(value));
  return out;
}

// Declared ahead of its body because the list overload below calls it for entries, while the body
// reaches lists again through FieldCollector.
template <class Entry>
requires requires { Entry::kClassName; }
ScriptValue ToValue(Entry& entry);

template <class T>
ScriptValue ToValue(RecordList<T>& list) {
  ScriptValue out = ScriptValue::List();
  for (T& item : list) out.Append(ToValue(item));
  return out;
}

// Sections by name ("Enemy"), as scripts write `UserInfoDataBase.books.Enemy`.
ScriptValue ToValue(std::optional<UserInfoDataBase::Books>& books) {
  // Absent books give a default ScriptValue, which scripts can tell from an object without
  // sections.
  if (!books) return ScriptValue();
  ScriptValue out = ScriptValue::Object();
  for (auto& [type, list] : *books) {
    const std::optional<std::string_view> name = BookTypeName(type);
    // A section type without a name is still listed, under its number: type 42 would appear as
    // "42".
    out.Add(name ? std::string(*name) : std::to_string(static_cast<int32_t>(type)), ToValue(list));
  }
  return out;
}

// The visitor handed to an entry's Fields. The static type of each field picks the ToValue
// overload, so a new kind of field needs an overload declared above here, or the build stops.
struct FieldCollector {
  ScriptValue& out;
  template <class T>
  void operator()(std::string_view name, T& value) {
    out.Add(std::string(name), ToValue(value));
  }
};

template <class Entry>
requires requires { Entry::kClassName; }
ScriptValue ToValue(Entry& entry) {
  ScriptValue out = ScriptValue::Object();
  FieldCollector collector{out};
  entry.Fields(collector);
  return out;
}

// Gives the record as it is in memory now, unsaved changes included. IsLoaded is asked before
// Inst, so a query about a record that is not loaded ends without touching it.
template <class Record>
std::optional<ScriptValue> LiveRecord(std::string_view className) {
  if (className != Record::kClassName || !Record::IsLoaded()) return std::nullopt;
  return ToValue(Record::Inst());
}

// Decodes the saved text into a separate record, so the answer shows what was last stored and the
// live record stays untouched. Text that cannot be decoded is logged and then answered like a
// missing one.
template <class Record>
std::optional<ScriptValue> StoredRecord(std::string_view className) {
  if (className != Record::kClassName || !DataBaseRoot::HasStore()) return std::nullopt;
  const std::optional<std::string> text = DataBaseRoot::Store().Get(className);
  if (!text) return std::nullopt;
  try {
    const RecordPtr record = RecordCodec::DecodeRecord(*text, className);
    auto* typed = dynamic_cast<Record*>(record.get());
    if (typed) return ToValue(*typed);
  } catch (const RecordError& e) {
    Log::Format("The stored {} cannot be read: {}", className, e.what());
  }
  return std::nullopt;
}

// Reading fields through Fields() changes nothing, though the lister is not const.
GameObject* ObjectField(const Component& component, std::string_view field) {
  // A failed lookup, a null reference and a reference to something other than a GameObject all end
  // as null.
  const std::optional<Handled*> target = NameResolver::ReadReference(const_cast<Component&>(component), field);
  return target ? dynamic_cast<GameObject*>(*target) : nullptr;
}

}  // namespace

// The popup hook keeps a reference to the scene, so the scene must outlive the hooks.
void ScriptHooks::Register(ScriptDriver::Hooks& hooks, const Scene& scene) {
  hooks.record = &ReadRecord;
  hooks.stored = &ReadStoredRecord;
  hooks.views = &ViewOpen;
  hooks.popup = [&scene] { return TextPopup(scene); };
  hooks.state = []() -> std::optional<std::string> {
    const BattleView* battle = BattleView::Inst();
    // Outside a battle there is no state at all; inside one, a state missing from the name table
    // is given as its number.
    if (!battle) return std::nullopt;
    for (const EnumName& name : kBattleStateTypeNames) {
      if (name.value == static_cast<int32_t>(battle->curBattleStateType)) return std::string(name.name);
    }
    return std::to_string(static_cast<int32_t>(battle->curBattleStateType));
  };
  hooks.pause = &Application::NotifyPause;
}

// Each call passes on a name that is not its own, so the order does not affect the result. A
// further record type needs a line both here and in ReadStoredRecord.
std::optional<ScriptValue> ScriptHooks::ReadRecord(std::string_view className) {
  if (auto value = LiveRecord<UserInfoDataBase>(className)) return value;
  if (auto value = LiveRecord<UserBattleDataBase>(className)) return value;
  return LiveRecord<UserInventoryDataBase>(className);
}

std::optional<ScriptValue> ScriptHooks::ReadStoredRecord(std::string_view className) {
  if (auto value = StoredRecord<UserInfoDataBase>(className)) return value;
  if (auto value = StoredRecord<UserBattleDataBase>(className)) return value;
  return StoredRecord<UserInventoryDataBase>(className);
}

// Three answers: empty when rootView cannot be read, so the component does not count as a view;
// false when it holds no GameObject or an inactive one; true when that object is active.
std::optional<bool> ScriptHooks::ViewOpen(const Component& component) {
  const std::optional<Handled*> root = NameResolver::ReadReference(const_cast<Component&>(component), "rootView");
  if (!root) return std::nullopt;
  const auto* object = dynamic_cast<GameObject*>(*root);
  return object && object->ActiveSelf();
}

// Returns the text of the first open PopupView whose text root is active too. A popup failing one
// of the tests is skipped and the search goes on. An open popup with an empty line gives an empty
// string, not an empty optional.
std::optional<std::string> ScriptHooks::TextPopup(const Scene& scene) {
  std::vector<Component*> components;
  scene.FindAll(components, true);
  for (Component* component : components) {
    if (component->Type().Name() != "PopupView" || !ViewOpen(*component).value_or(false)) continue;
    const GameObject* textRoot = ObjectField(*component, "textPopupRoot");
    if (!textRoot || !textRoot->ActiveSelf()) continue;
    const std::optional<Handled*> text = NameResolver::ReadReference(*component, "centerText");
    if (const auto* centerText = text ? dynamic_cast<Text*>(*text) : nullptr) return centerText->text;
  }
  return std::nullopt;
}

}  // namespace velkora
