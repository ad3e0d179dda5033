/*
 * Keeps saved-game versions, scores and unlocks as separate files under one root. The object holds
 * just that path, so a query lists and parses the folder afresh and sees what a sync tool brought
 * in. Writes go through WriteFileAtomically, and NewFileStem puts the time first in a name, so the
 * sorted listing from FilesOf is also in time order. Versions and ReadEvents drop what they cannot
 * parse, and Heads, Resolve, Scores and Achievements work from what is left. CommitVersion and
 * AddScore write first and prune afterwards, so a failed write removes nothing.
 */
#include "platform/gameservice/cloud_folder.h"

#include "platform/file_write.h"
#include "platform/log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <system_error>

namespace velkora {

namespace fs = std::filesystem;

namespace {

// ParseVersion compares the first line of a file with this text exactly, so changing it makes the
// versions already on disk unreadable.
constexpr std::string_view kVersionMagic = "velkora-cloud-version 1";
constexpr std::string_view kVersionExtension = ".version";
constexpr std::string_view kScoreExtension = ".score";
constexpr std::string_view kUnlockExtension = ".unlock";
constexpr const char* kAccountFile = "account.json";
// A slot's content is a few kilobytes; the bound keeps a stray huge file from being read whole.
constexpr uintmax_t kMaxVersionBytes = 64u << 20;
constexpr uintmax_t kMaxEventBytes = 64u << 10;

std::string SystemMessage(int error) { return std::generic_category().message(error); }

// Random enough that two machines never pick the same name; not the game's seeded generator, which two
// machines running the same script would share.
std::string Token() {
  // Both statics are set up on the first call and then shared, so later tokens continue one
  // sequence. The process id is mixed in beside two draws from the device.
  static std::random_device device;
  static std::mt19937_64 generator((static_cast<uint64_t>(device()) << 32) ^ device() ^
                                   (static_cast<uint64_t>(getpid()) << 16));
  return fmt::format("{:016x}", generator());
}

// FNV-1a: xor the byte in first, then multiply, with unsigned overflow wrapping as intended. The
// result is stored in version headers, so a change to the constants or the order would make
// existing versions fail their checksum.
uint64_t Fnv1a64(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (uint8_t byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

// Flushes the directory itself, because a rename can be lost in a crash even when the file's own
// bytes are on disk. This is best effort: a folder that cannot be opened is ignored, and the write
// still counts as done.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes `content` so that `file` appears whole or not at all. The temporary's name is unique among the
// machines sharing the folder and starts with a dot, which readers skip.
void WriteFileAtomically(const fs::path& file, std::string_view content) {
  std::error_code ec;
  // The first write to a slot, leaderboard or achievement makes its folder here; an existing
  // folder is no error.
  fs::create_directories(file.parent_path(), ec);
  if (ec) throw CloudError("cannot create " + file.parent_path().string() + ": " + ec.message());
  try {
    // The temporary sits in the target's own folder so that the rename stays within one file
    // system, where it can replace the name in a single step.
    WriteWholeFile(file, std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()),
                   file.parent_path() / (".tmp-" + Token()));
  } catch (const FileWriteError& e) {
    throw CloudError(e.what());
  }
  SyncFolder(file.parent_path());
}

// The size is checked before anything is read. nullopt covers a missing, oversized or unopenable
// file alike; an empty file gives an empty string.
std::optional<std::string> ReadSmallFile(const fs::path& file, uintmax_t limit) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(file, ec);
  if (ec || size > limit) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The files of `folder` with `extension` whose names are ours, sorted by name; others are logged, and
// the dot files of a write under way (ours or a sync tool's) are passed over in silence.
std::vector<fs::path> FilesOf(const fs::path& folder, std::string_view extension) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A folder that was never made is an ordinary empty result and is not logged, which is how an
  // unknown slot or leaderboard comes out as having nothing in it.
  if (!fs::is_directory(folder, ec)) return files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".")) continue;
    if (!entry.is_regular_file(ec) || entry.path().extension() != extension) {
      Log::Format("cloud: {} skipped: not a file of the account", entry.path().string());
      continue;
    }
    files.push_back(entry.path());
  }
  // Directory iteration has no set order. AddScore prunes from the front of this list, so it
  // relies on the oldest names coming first.
  std::sort(files.begin(), files.end());
  return files;
}

// Zero padding makes text order equal number order: 42 becomes eighteen zeros and "42", which
// sorts before 100 padded the same way. The largest int64_t has 19 digits, so 20 always suffice.
// Negative ticks are clamped to 0, since a minus sign would fail IsOurStem.
std::string NewFileStem(int64_t ticks) { return fmt::format("{:020}-{}", std::max<int64_t>(ticks, 0), Token()); }

struct ParsedVersion {
  SlotVersion version;
  std::vector<uint8_t> bytes;
};

// The header and content of a version file; nullopt (with the reason) for anything damaged or cut short.
// The names this account gives its files: "<20 digits of ticks>-<16 hex digits>".
bool IsOurStem(std::string_view stem) {
  // 20 digits, one dash and 16 hex digits make 37. Upper-case hex is refused because Token writes
  // lower case.
  if (stem.size() != 37 || stem[20] != '-') return false;
  for (size_t i = 0; i < stem.size(); ++i) {
    const char c = stem[i];
    if (i == 20) continue;
    if (i < 20 ? !(c >= '0' && c <= '9') : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::optional<ParsedVersion> ParseVersion(const fs::path& file, std::string& why) {
  if (!IsOurStem(file.stem().string())) {
    why = "not a name this account gives its versions (a copy or a sync tool's conflict file?)";
    return std::nullopt;
  }
  std::optional<std::string> text = ReadSmallFile(file, kMaxVersionBytes);
  if (!text) {
    why = "unreadable";
    return std::nullopt;
  }
  // The layout is a magic line, a line of JSON, then raw content. The magic is 23 characters long,
  // so in a good file magicEnd is 23 and the JSON starts at 24. Only the first two newlines
  // matter; later ones belong to the content.
  const size_t magicEnd = text->find('\n');
  const size_t headerEnd = magicEnd == std::string::npos ? std::string::npos : text->find('\n', magicEnd + 1);
  if (headerEnd == std::string::npos || std::string_view(*text).substr(0, magicEnd) != kVersionMagic) {
    why = "not a version file";
    return std::nullopt;
  }
  ParsedVersion parsed;
  try {
    const nlohmann::json header = nlohmann::json::parse(text->substr(magicEnd + 1, headerEnd - magicEnd - 1));
    // The id comes from the file name, not the header, so it matches the names that other versions
    // list in `supersedes`.
    parsed.version.id = file.stem().string();
    parsed.version.committedTicks = header.at("committed").get<int64_t>();
    parsed.version.playedTimeTicks = header.at("playedTime").get<int64_t>();
    parsed.version.description = header.at("description").get<std::string>();
    parsed.version.supersedes = header.at("supersedes").get<std::vector<std::string>>();
    parsed.version.size = header.at("size").get<uint64_t>();
    const std::string checksum = header.at("fnv1a64").get<std::string>();
    // With empty content the header's newline is the last byte, and substr at exactly the end
    // still gives a valid empty view.
    const std::string_view content = std::string_view(*text).substr(headerEnd + 1);
    // The length is compared before the checksum so that a half-copied file is reported as cut
    // short rather than as a mismatch.
    if (content.size() != parsed.version.size) {
      why = fmt::format("{} bytes of {} (cut short)", content.size(), parsed.version.size);
      return std::nullopt;
    }
    parsed.bytes.assign(content.begin(), content.end());
    if (fmt::format("{:016x}", Fnv1a64(parsed.bytes)) != checksum) {
      why = "its content does not match its checksum";
      return std::nullopt;
    }
  } catch (const nlohmann::json::exception& e) {
    why = std::string("damaged header (") + e.what() + ")";
    return std::nullopt;
  }
  return parsed;
}

// `ticks` is taken out of the body because each kind of event has it; the other fields stay in the
// JSON for the caller to check.
struct EventFile {
  int64_t ticks = 0;
  nlohmann::json body;
};

std::vector<std::pair<fs::path, EventFile>> ReadEvents(const fs::path& folder, std::string_view extension) {
  std::vector<std::pair<fs::path, EventFile>> events;
  for (const fs::path& file : FilesOf(folder, extension)) {
    std::optional<std::string> text = ReadSmallFile(file, kMaxEventBytes);
    try {
      // Thrown inside the try so that an unreadable file takes the same path as bad JSON or a
      // missing "ticks": one log line, and the rest are still read.
      if (!text) throw CloudError("unreadable");
      EventFile event;
      event.body = nlohmann::json::parse(*text);
      event.ticks = event.body.at("ticks").get<int64_t>();
      events.emplace_back(file, std::move(event));
    } catch (const std::exception& e) {
      Log::Format("cloud: {} skipped: {}", file.string(), e.what());
    }
  }
  return events;
}

void WriteEvent(const fs::path& folder, std::string_view extension, nlohmann::json body) {
  // The time in the name is taken from the body, so the two agree for any time that is not
  // negative. A body without "ticks" throws before anything is written.
  const int64_t ticks = body.at("ticks").get<int64_t>();
  WriteFileAtomically(folder / (NewFileStem(ticks) + std::string(extension)), body.dump() + "\n");
}

void RemoveQuietly(const fs::path& file) {
  std::error_code ec;
  // Removing a file that is already gone is not an error, so nothing is logged when another
  // machine pruned it first.
  fs::remove(file, ec);
  if (ec) Log::Format("cloud: {} not removed: {}", file.string(), ec.message());
}

}  // namespace

CloudFolder::CloudFolder(fs::path root) : root_(std::move(root)) {}

std::string CloudFolder::EncodeName(std::string_view name) {
  if (name.empty()) throw CloudError("an empty name cannot name a slot, a leaderboard or an achievement");
  std::string encoded;
  // "Slot 1" becomes "Slot%201" and ".." becomes "%2E%2E". The percent sign is itself encoded, as
  // %25, so two different names cannot end up in the same folder. The loop variable is unsigned so
  // that bytes above 127 print as two hex digits.
  for (unsigned char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (plain) {
      encoded.push_back(static_cast<char>(c));
    } else {
      encoded += fmt::format("%{:02X}", c);
    }
  }
  return encoded;
}

fs::path CloudFolder::SlotFolder(std::string_view slot) const { return root_ / "slots" / EncodeName(slot); }

void CloudFolder::OpenAccount(bool create, int64_t nowTicks) const {
  std::error_code ec;
  // A failure here is not reported at once; the checks below find the folder missing or unusable
  // and give the message.
  if (create) fs::create_directories(root_, ec);
  if (!fs::exists(root_, ec)) throw CloudError("the cloud folder " + root_.string() + " is not there");
  if (!fs::is_directory(root_, ec)) throw CloudError("the cloud folder " + root_.string() + " is not a folder");
  // Adding an entry to a directory takes both write and search permission.
  if (::access(root_.c_str(), W_OK | X_OK) != 0) {
    throw CloudError("cannot write to the cloud folder " + root_.string() + ": " + SystemMessage(errno));
  }
  const fs::path account = root_ / kAccountFile;
  // An account file that exists is left alone, so its "created" time stays that of the first
  // sign-in.
  if (fs::exists(account, ec)) return;
  WriteFileAtomically(account, nlohmann::json{{"format", 1}, {"created", nowTicks}}.dump() + "\n");
  Log::Format("cloud: a new account in {}", root_.string());
}

std::vector<SlotVersion> CloudFolder::Versions(std::string_view slot) const {
  std::vector<SlotVersion> versions;
  for (const fs::path& file : FilesOf(SlotFolder(slot), kVersionExtension)) {
    std::string why;
    if (std::optional<ParsedVersion> parsed = ParseVersion(file, why)) {
      versions.push_back(std::move(parsed->version));
    } else {
      Log::Format("cloud: {} skipped: {}", file.string(), why);
    }
  }
  // File names begin with the commit time; equal times keep the order of their tokens.
  std::stable_sort(versions.begin(), versions.end(),
                   [](const SlotVersion& a, const SlotVersion& b) { return a.committedTicks < b.committedTicks; });
  return versions;
}

std::vector<SlotVersion> CloudFolder::Heads(const std::vector<SlotVersion>& versions) {
  std::set<std::string> superseded;
  // An id listed here may belong to a version pruned long ago, which is harmless. If B and C both
  // supersede A, the set holds A, and B and C are the heads.
  for (const SlotVersion& version : versions) superseded.insert(version.supersedes.begin(), version.supersedes.end());
  std::vector<SlotVersion> heads;
  for (const SlotVersion& version : versions) {
    if (!superseded.contains(version.id)) heads.push_back(version);
  }
  return heads;
}

std::optional<SlotVersion> CloudFolder::Resolve(const std::vector<SlotVersion>& versions) {
  std::optional<SlotVersion> best;
  for (const SlotVersion& head : Heads(versions)) {
    // Played times of 500 and 300 pick the 500 even if the 300 was committed later. The >= lets
    // the later element win when both times are equal.
    if (!best || head.playedTimeTicks > best->playedTimeTicks ||
        (head.playedTimeTicks == best->playedTimeTicks && head.committedTicks >= best->committedTicks)) {
      best = head;
    }
  }
  return best;
}

std::vector<uint8_t> CloudFolder::ReadVersion(std::string_view slot, std::string_view id) const {
  // The id becomes part of a path, so it is checked first: the accepted form has no slash or dot
  // that could lead to another folder.
  if (!IsOurStem(id)) {
    throw CloudError("\"" + std::string(id) + "\" is not a version of the slot " + std::string(slot));
  }
  const fs::path file = SlotFolder(slot) / (std::string(id) + std::string(kVersionExtension));
  std::string why;
  std::optional<ParsedVersion> parsed = ParseVersion(file, why);
  if (!parsed) throw CloudError("the version " + file.string() + " cannot be read: " + why);
  return std::move(parsed->bytes);
}

SlotVersion CloudFolder::CommitVersion(std::string_view slot, int64_t committedTicks, int64_t playedTimeTicks,
                                       const std::string& description, const std::vector<std::string>& supersedes,
                                       const std::vector<uint8_t>& bytes) const {
  SlotVersion version{NewFileStem(committedTicks), committedTicks, playedTimeTicks, description, supersedes,
                      bytes.size()};
  const nlohmann::json header = {{"slot", std::string(slot)},
                                 {"committed", committedTicks},
                                 {"playedTime", playedTimeTicks},
                                 {"description", description},
                                 {"supersedes", supersedes},
                                 {"size", bytes.size()},
                                 {"fnv1a64", fmt::format("{:016x}", Fnv1a64(bytes))}};
  std::string content = std::string(kVersionMagic) + "\n" + header.dump() + "\n";
  content.append(bytes.begin(), bytes.end());
  const fs::path folder = SlotFolder(slot);
  WriteFileAtomically(folder / (version.id + std::string(kVersionExtension)), content);

  // The folder is read again after the write, so the new version counts among the newest, and
  // versions synced in meanwhile take part in the pruning too.
  const std::vector<SlotVersion> versions = Versions(slot);
  std::set<std::string> heads;
  for (const SlotVersion& head : Heads(versions)) heads.insert(head.id);
  // The comparison guards the unsigned subtraction from wrapping. With 13 versions keptFrom is 3,
  // so indices 0 to 2 may go; if one of them is a head, 11 versions remain.
  const size_t keptFrom = versions.size() > kKeptVersions ? versions.size() - kKeptVersions : 0;
  for (size_t i = 0; i < keptFrom; ++i) {
    if (!heads.contains(versions[i].id)) RemoveQuietly(folder / (versions[i].id + std::string(kVersionExtension)));
  }
  return version;
}

void CloudFolder::AddScore(std::string_view leaderboard, const ScoreEntry& score) const {
  const fs::path folder = root_ / "leaderboards" / EncodeName(leaderboard);
  WriteEvent(folder, kScoreExtension, {{"ticks", score.postedTicks}, {"value", score.value}});

  std::vector<std::pair<fs::path, EventFile>> events = ReadEvents(folder, kScoreExtension);
  if (events.size() <= kKeptScores) return;
  // The best stays; of the rest, the newest kKeptScores.
  auto best = std::max_element(events.begin(), events.end(), [](const auto& a, const auto& b) {
    return a.second.body.at("value").template get<int64_t>() < b.second.body.at("value").template get<int64_t>();
  });
  const fs::path bestFile = best->first;
  // Written as a sum because a subtraction could wrap. With 25 posts the indices 0 to 4 are
  // candidates; if the best is among them, four are removed and 21 stay.
  for (size_t i = 0; i + kKeptScores < events.size(); ++i) {
    if (events[i].first != bestFile) RemoveQuietly(events[i].first);
  }
}

LeaderboardScores CloudFolder::Scores(std::string_view leaderboard) const {
  LeaderboardScores scores;
  for (const auto& [file, event] : ReadEvents(root_ / "leaderboards" / EncodeName(leaderboard), kScoreExtension)) {
    const nlohmann::json* value = event.body.contains("value") ? &event.body.at("value") : nullptr;
    if (!value || !value->is_number_integer()) {
      Log::Format("cloud: {} skipped: no score in it", file.string());
      continue;
    }
    ScoreEntry entry{value->get<int64_t>(), event.ticks};
    // Events arrive oldest name first, so the strict > leaves the earliest of equal values in
    // place. The best is picked before the list is cut, so an old record still counts.
    if (!scores.best || entry.value > scores.best->value) scores.best = entry;
    scores.recent.push_back(entry);
  }
  std::stable_sort(scores.recent.begin(), scores.recent.end(),
                   [](const ScoreEntry& a, const ScoreEntry& b) { return a.postedTicks > b.postedTicks; });
  if (scores.recent.size() > kKeptScores) scores.recent.resize(kKeptScores);
  return scores;
}

void CloudFolder::Unlock(std::string_view achievement, int64_t ticks) const {
  const fs::path folder = root_ / "achievements" / EncodeName(achievement);
  // This looks only at the files present now. Two machines that unlock before syncing each leave a
  // file, and Achievements settles it by taking the smaller time.
  if (!ReadEvents(folder, kUnlockExtension).empty()) return;
  WriteEvent(folder, kUnlockExtension, {{"ticks", ticks}, {"id", std::string(achievement)}});
}

std::vector<AchievementUnlock> CloudFolder::Achievements() const {
  std::map<std::string, int64_t> first;
  std::error_code ec;
  const fs::path folder = root_ / "achievements";
  if (!fs::is_directory(folder, ec)) return {};
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_directory(ec)) continue;
    for (const auto& [file, event] : ReadEvents(entry.path(), kUnlockExtension)) {
      const nlohmann::json* id = event.body.contains("id") ? &event.body.at("id") : nullptr;
      // The stored id must encode to the folder it lies in, so an unlock file copied into another
      // achievement's folder does not count for either.
      if (!id || !id->is_string() || EncodeName(id->get<std::string>()) != entry.path().filename().string()) {
        Log::Format("cloud: {} skipped: it names another achievement", file.string());
        continue;
      }
      // emplace keeps an existing entry and reports added as false; unlocks at 900 and 700
      // therefore end as 700. The map also gives the result its order by id.
      auto [it, added] = first.emplace(id->get<std::string>(), event.ticks);
      if (!added) it->second = std::min(it->second, event.ticks);
    }
  }
  std::vector<AchievementUnlock> unlocks;
  for (const auto& [id, ticks] : first) unlocks.push_back({id, ticks});
  return unlocks;
}

}  // namespace velkora
