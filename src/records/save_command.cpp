/*
 * Runs the save sub-commands: decode prints records as JSON, encode turns JSON into stored or
 * printed text, and check tries to decode what a data dir holds. The parser writes into one shared
 * SaveOptions and the caller's LaunchSettings, then the chosen callback throws CommandExit with
 * its handler's result. Failures the handlers foresee end in Stop, which throws the same type.
 * Store work happens while an OpenedStore is alive, because that object attaches the store to
 * DataBaseRoot and detaches it again on every way out of its scope.
 */
#include "records/save_command.h"

#include "platform/clock.h"
#include "platform/command.h"
#include "platform/data/json.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/store/data_dir.h"
#include "platform/store/key_value_store.h"
#include "platform/store/store_error.h"
#include "records/data_base_root.h"
#include "records/record_codec.h"
#include "records/record_json.h"
#include "records/record_plausibility.h"
#include "records/user_battle_data_base.h"
#include "records/user_inventory_data_base.h"

#include <CLI/CLI.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkora {

namespace {

// The order here is the order in which check reports. CheckKey spells the same names out in its
// message, so a new key has to be added there too.
constexpr std::array<std::string_view, 3> kRecordKeys{UserInfoDataBase::kClassName, UserBattleDataBase::kClassName,
                                                      UserInventoryDataBase::kClassName};

// One instance serves decode and encode. An empty key means that no KEY was given, and each
// sub-command's --text fills a different field.
struct SaveOptions {
  std::string key;
  std::optional<std::string> textSource;  // decode --text FILE|-
  bool printText = false;                 // encode --text
  bool force = false;                     // encode --force: store values the game never makes
  KnownItemsSource knownItems;
};

// Ends the command with `code` after one line on stderr.
[[noreturn]] void Stop(int code, const std::string& message) {
  std::cerr << "velkora save: " << message << "\n";
  // Throwing instead of exiting lets a caller that catches this unwind the stack, so an
  // OpenedStore detaches its store first.
  throw CommandExit{code};
}

bool IsRecordKey(std::string_view key) {
  for (std::string_view known : kRecordKeys) {
    if (key == known) return true;
  }
  return false;
}

// An empty key passes, since KEY may be left out; RunEncode tests for the case where it is needed.
void CheckKey(const std::string& key) {
  if (!key.empty() && !IsRecordKey(key)) {
    Stop(kExitFailed, "unknown record key \"" + key +
                         "\" (expected UserInfoDataBase, UserBattleDataBase or "
                         "UserInventoryDataBase)");
  }
}

// Has to run before records are loaded, because new ones take their times from the shared clock.
// Without --now the clock stays as it is.
void UseLaunchClock(const LaunchSettings& settings) {
  if (!settings.now) return;
  try {
    Clock::Shared() = Clock::FromIso(*settings.now);
  } catch (const ClockError& e) {
    Stop(kExitUsage, std::string("--now: ") + e.what());
  }
}

std::filesystem::path DataDirOf(const LaunchSettings& settings) {
  try {
    return ResolveDataDir(settings.dataDir);
  } catch (const DataDirUnknown& e) {
    Stop(kExitFailed, e.what());
  }
}

std::string ReadAll(std::istream& in) { return std::string(std::istreambuf_iterator<char>(in), {}); }

std::string ReadSource(const std::string& source) {
  // A file really named "-" has to be given with a path, such as ./-.
  if (source == "-") return ReadAll(std::cin);
  // Binary mode keeps the bytes as they are, without newline translation on platforms that do it.
  std::ifstream in(source, std::ios::binary);
  if (!in) Stop(kExitFailed, "cannot read " + source);
  return ReadAll(in);
}

// The store of a data dir, attached to the records while the command runs.
class OpenedStore {
 public:
  explicit OpenedStore(const std::filesystem::path& dir)
      : dataDir_(DataDir::Open(dir)), store_(KeyValueStore::Open(dataDir_)) {
    Log::OpenFile(dataDir_.Path().string());
    // DataBaseRoot gets the address of a member, so this object must stay in place until its
    // destructor clears that pointer.
    DataBaseRoot::UseStore(&store_);
  }
  // The body runs before the members are destroyed, so DataBaseRoot never points at a store that
  // is already gone.
  ~OpenedStore() { DataBaseRoot::UseStore(nullptr); }
  OpenedStore(const OpenedStore&) = delete;
  OpenedStore& operator=(const OpenedStore&) = delete;

  KeyValueStore& Store() { return store_; }
  const std::filesystem::path& File() const { return store_.File(); }

 private:
  // Must stay declared before store_: members are initialized in declaration order, and store_ is
  // opened from this one.
  DataDir dataDir_;
  KeyValueStore store_;
};

// Base64 text goes out as the store holds it, as one line.
void PrintText(const std::string& text) { std::cout << text << "\n" << std::flush; }

// The stored text of `root`; one past the reader's limits is refused, naming the limit.
std::string EncodeOrStop(const RecordRoot& root) {
  try {
    return RecordCodec::Encode(root);
  } catch (const RecordError& e) {
    Stop(kExitFailed, std::string("the record ") + e.what());
  }
}

// The inventory a battle record's trap slots must stand in: the stored one, or a new player's.
std::optional<UserInventoryDataBase> StoredInventory(KeyValueStore& store) {
  std::optional<std::string> text = store.Get(UserInventoryDataBase::kClassName);
  // A missing entry, an empty text and an undecodable one all give nullopt, which the caller
  // passes on as a null inventory.
  if (!text || text->empty()) return std::nullopt;
  try {
    // The cast below relies on the class name asked for here. The optional receives a copy, so the
    // result outlives the record pointer.
    RecordPtr record = RecordCodec::DecodeRecord(*text, UserInventoryDataBase::kClassName);
    return static_cast<const UserInventoryDataBase&>(*record);
  } catch (const RecordError&) {
    return std::nullopt;  // the next start keeps it aside and makes a new one
  }
}

// Refuses values the game never makes, each on a line of its own, unless --force says they are meant.
void RefuseImplausible(const RecordRoot& root, const SaveOptions& options, const PlausibilityContext& context) {
  // Problems from all records are gathered before anything is decided, so one run reports them
  // together.
  std::vector<std::string> problems;
  auto check = [&](const RecordPtr& record) {
    for (std::string& line : ImplausibleValues(*record, context)) problems.push_back(std::move(line));
  };
  if (const RecordPtr* record = std::get_if<RecordPtr>(&root)) {
    check(*record);
  } else {
    for (const RecordPtr& each : std::get<RecordPtrList>(root)) check(each);
  }
  if (problems.empty() || options.force) return;
  // With 25 problems, 20 are printed, then "... and 5 more", and the closing line still gives the
  // full 25.
  constexpr size_t kShown = 20;
  for (size_t i = 0; i < problems.size() && i < kShown; ++i) std::cerr << "velkora save: " << problems[i] << "\n";
  if (problems.size() > kShown) std::cerr << "velkora save: ... and " << problems.size() - kShown << " more\n";
  Stop(kExitFailed, std::to_string(problems.size()) + (problems.size() == 1 ? " value" : " values") +
                        " the game never makes; nothing was stored (--force stores them anyway)");
}

PlausibilityContext ContextOf(const SaveOptions& options) {
  PlausibilityContext context;
  // Calling an empty std::function throws std::bad_function_call, so the source is tested first.
  if (options.knownItems) context.items = options.knownItems();
  return context;
}

// Works on the given text alone: no data dir is resolved and no store is opened.
int DecodeText(const SaveOptions& options) {
  std::string text = ReadSource(*options.textSource);
  RecordRoot root;
  try {
    root = RecordCodec::Decode(text);
  } catch (const RecordError& e) {
    Stop(kExitFailed, std::string("the text cannot be decoded: ") + e.what());
  }
  if (!options.key.empty()) {
    // The pointer is null when the text holds a list, so with a KEY only a single record of that
    // class is accepted, even if a list contains one.
    const RecordPtr* record = std::get_if<RecordPtr>(&root);
    if (!record || (*record)->ClassName() != options.key) {
      Stop(kExitFailed, "the text does not hold a " + options.key);
    }
  }
  std::cout << RecordJson::Write(root);
  return kExitOk;
}

int RunDecode(const LaunchSettings& settings, const SaveOptions& options) {
  CheckKey(options.key);
  if (options.textSource) return DecodeText(options);
  // Comes before the store is opened and LoadUserData makes any missing record, so that --now sets
  // the times of new records.
  UseLaunchClock(settings);
  try {
    OpenedStore opened(DataDirOf(settings));
    // As a run of the game does from start-up to quit: a missing record is made as on a first run, one
    // that cannot be read is kept aside and replaced, and all are saved, so what is printed is stored.
    DataBaseRoot::LoadUserData();
    DataBaseRoot::SaveUserDataAll();
    // KEY only narrows what is printed; by now all records have been loaded and saved.
    if (!options.key.empty()) {
      for (const RecordPtr& record : DataBaseRoot::userDataBaseList) {
        if (record->ClassName() == options.key) std::cout << RecordJson::Write(*record);
      }
      return kExitOk;
    }
    RecordPtrList live;
    for (const RecordPtr& record : DataBaseRoot::userDataBaseList) live.Add(record);
    std::cout << RecordJson::Write(RecordRoot{live});
  } catch (const StoreError& e) {
    Stop(kExitFailed, e.what());
  } catch (const RecordError& e) {
    Stop(kExitFailed, std::string("the records were not saved: ") + e.what());
  }
  return kExitOk;
}

int RunEncode(const LaunchSettings& settings, const SaveOptions& options) {
  CheckKey(options.key);
  // Only --text can do without KEY, as nothing is stored then; that is also the one way to encode
  // a list of records.
  if (options.key.empty() && !options.printText) Stop(kExitUsage, "encode needs the KEY to store the record under");
  RecordRoot root;
  try {
    root = RecordJson::Read(JsonValue::Parse(ReadAll(std::cin), "<stdin>"), "<stdin>");
  } catch (const DataError& e) {
    Stop(kExitFailed, e.what());
  }
  // Null for a list. Storing requires a KEY, and the test below stops on a null pointer when there
  // is one, so the dereference in the Set call always has a record.
  const RecordPtr* record = std::get_if<RecordPtr>(&root);
  if (!options.key.empty() && (!record || (*record)->ClassName() != options.key)) {
    std::string found = record ? "a " + std::string((*record)->ClassName()) : std::string("a list of records");
    Stop(kExitFailed, "the JSON holds " + found + ", not a " + options.key);
  }
  PlausibilityContext context = ContextOf(options);
  // This path opens no store, so a battle record is checked without looking up the stored
  // inventory.
  if (options.printText) {
    RefuseImplausible(root, options, context);
    PrintText(EncodeOrStop(root));
    return kExitOk;
  }
  try {
    OpenedStore opened(DataDirOf(settings));
    // Declared at this level because context keeps a pointer to it, which must stay valid until
    // RefuseImplausible returns.
    std::optional<UserInventoryDataBase> inventory;
    if (options.key == UserBattleDataBase::kClassName) inventory = StoredInventory(opened.Store());
    context.inventory = inventory ? &*inventory : nullptr;
    RefuseImplausible(root, options, context);
    // The record is encoded before Set is entered, so one that cannot be encoded stops the command
    // with the old text still in place.
    opened.Store().Set(options.key, EncodeOrStop(RecordRoot{*record}));
    // Flushed before the success line, so a StoreError here ends in a failure message instead of a
    // false report.
    opened.Store().Flush();
    std::cout << "stored " << options.key << " in " << opened.File().string() << "\n";
  } catch (const StoreError& e) {
    Stop(kExitFailed, e.what());
  }
  return kExitOk;
}

int RunCheck(const LaunchSettings& settings) {
  std::filesystem::path dir = DataDirOf(settings);
  std::error_code error;
  // These tests come before OpenedStore, so a mistyped path is reported instead of being opened.
  // The error_code overloads return false on a file system error instead of throwing, which ends
  // in the "no data dir" message.
  if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error)) {
    Stop(kExitFailed, "the data dir " + dir.string() + " is not a folder");
  }
  if (!std::filesystem::is_directory(dir, error)) Stop(kExitFailed, "no data dir at " + dir.string());
  // Counts unreadable records and kept-aside texts alike: one of the first and two of the second
  // give "3 problems". A record not stored yet is not counted.
  int wrong = 0;
  try {
    OpenedStore opened(dir);
    KeyValueStore& store = opened.Store();
    for (std::string_view key : kRecordKeys) {
      std::optional<std::string> text = store.Get(key);
      if (!text || text->empty()) {
        std::cout << key << ": not stored yet (the next start makes a new one)\n";
        continue;
      }
      // Caught inside the loop, so one unreadable record does not hide the state of the others.
      // The decoded record is dropped; unlike decode, nothing is loaded, replaced or saved.
      try {
        RecordCodec::DecodeRecord(*text, key);
        std::cout << key << ": fine\n";
      } catch (const RecordError& e) {
        std::cout << key << ": cannot be read: " << e.what() << "\n";
        ++wrong;
      }
    }
    for (std::string_view key : kRecordKeys) {
      // Looks for the prefix under which LoadStored keeps undecodable texts, so the two spellings
      // must agree. One record may have several of them.
      for (const std::string& aside : store.Keys(std::string(key) + ".corrupt.")) {
        std::cout << aside << ": kept aside, a record that could not be read (" << store.Get(aside)->size()
                  << " characters)\n";
        ++wrong;
      }
    }
  } catch (const StoreError& e) {
    Stop(kExitFailed, e.what());
  }
  if (wrong > 0)
    Stop(kExitFailed, std::to_string(wrong) + " problem" + (wrong == 1 ? "" : "s") + " in " + dir.string());
  return kExitOk;
}

void AddDataDirOption(CLI::App* command, LaunchSettings& settings) {
  command->add_option("--data-dir", settings.dataDir, "Folder of saves (default: as the game finds it)");
}

}  // namespace

// The callbacks keep a reference to settings, which must therefore outlive the parsing of app.
void RegisterSaveCommand(CLI::App& app, LaunchSettings& settings, KnownItemsSource knownItems) {
  // Shared ownership, because the options are bound to these fields and parsing happens after this
  // function has returned.
  auto options = std::make_shared<SaveOptions>();
  options->knownItems = std::move(knownItems);
  CLI::App* save = app.add_subcommand("save", "The save inspector: stored records as JSON and back, and a check");
  // Alone, it lists its sub-commands, as its help does, and ends as a usage error.
  save->require_subcommand(0, 1);
  save->callback([save] {
    // With a sub-command given, the exit code is left to that one's own callback.
    if (!save->get_subcommands().empty()) return;
    std::cerr << save->help();
    throw CommandExit{kExitUsage};
  });

  CLI::App* decode = save->add_subcommand(
      "decode", "Print the stored records as JSON (all three without KEY; a new data dir gets first-run records)");
  decode->add_option("KEY", options->key, "UserInfoDataBase, UserBattleDataBase or UserInventoryDataBase");
  decode->add_option("--text", options->textSource,
                     "Decode this Base64 text instead (a file, or - for standard input): a record or a list of them");
  AddDataDirOption(decode, settings);
  // A parser callback returns nothing, so the handler's exit code leaves as an exception.
  decode->callback([&settings, options] { throw CommandExit{RunDecode(settings, *options)}; });

  CLI::App* encode =
      save->add_subcommand("encode", "Store the record given as JSON on standard input under KEY (flushed)");
  // Writes to the same field as decode's KEY; the two cannot clash, since at most one sub-command
  // is accepted.
  encode->add_option("KEY", options->key, "UserInfoDataBase, UserBattleDataBase or UserInventoryDataBase");
  encode->add_flag("--text", options->printText, "Print the Base64 text instead of storing it");
  encode->add_flag("--force", options->force,
                   "Store values the game never makes (negative gems, unknown idx, ...), as for a test state");
  AddDataDirOption(encode, settings);
  encode->callback([&settings, options] { throw CommandExit{RunEncode(settings, *options)}; });

  CLI::App* check = save->add_subcommand(
      "check", "Read every stored record and list kept-aside ones; exit 1 when any cannot be read or was kept aside");
  AddDataDirOption(check, settings);
  check->callback([&settings] { throw CommandExit{RunCheck(settings)}; });
}

}  // namespace velkora
