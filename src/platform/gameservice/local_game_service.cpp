/*
 * Runs the game service against a CloudFolder while keeping the timing of a remote one. An
 * operation queues its work through Attempt and Later, and DeliverCompletions runs the work and
 * the callback together once the latency has passed, so disk access happens at delivery and not in
 * the starting call. Sign-in is tested when an operation starts, so Authenticate must have been
 * delivered before the others can succeed. opened_ links an open to later commits by remembering
 * the heads that the next commit supersedes.
 */
#include "platform/gameservice/local_game_service.h"

#include "platform/clock.h"
#include "platform/log.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace velkora {

CloudFaults CloudFaults::Parse(std::string_view list) {
  CloudFaults faults;
  size_t start = 0;
  // For "open, read" the first word ends at 4 and start becomes 5; the second runs to the end at
  // 10, and start 11 stops the loop. An empty list or a trailing comma gives an empty word, which
  // is ignored.
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view word = list.substr(start, end - start);
    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    if (word == "signin") {
      faults.signin = true;
    } else if (word == "open") {
      faults.open = true;
    } else if (word == "read") {
      faults.read = true;
    } else if (word == "write") {
      faults.write = true;
    } else if (!word.empty()) {
      throw std::invalid_argument("\"" + std::string(word) + "\" is not a cloud fault: use signin, open, read or write");
    }
    start = end + 1;
  }
  return faults;
}

// The flag wins over the variable, and an empty value of either counts as not given. The second
// member is true just for the default folder under dataDir.
CloudDirChoice ResolveCloudDir(const std::optional<std::string>& flag, const std::filesystem::path& dataDir) {
  if (flag && !flag->empty()) return {*flag, false};
  if (const char* env = std::getenv("VELKORA_CLOUD_DIR"); env && *env) return {env, false};
  return {dataDir / "cloud", true};
}

LocalGameService::LocalGameService(LocalGameServiceOptions options, const Clock& clock)
    : options_(std::move(options)), clock_(clock), folder_(options_.folder) {}

void LocalGameService::Later(std::function<void()> complete) {
  // now_ is the time of the latest delivery, not a fresh clock reading: at 10.0 with a latency of
  // 0.25 the entry is due at 10.25. One latency for all entries keeps the queue sorted by due
  // time, so checking the front is enough.
  pending_.push_back({now_ + options_.latencySeconds, std::move(complete)});
}

void LocalGameService::Attempt(const char* what, std::function<std::function<void()>()> work,
                               std::function<void()> fail) {
  // `what` is kept as a bare pointer until delivery, so callers must pass text that lives that
  // long, such as a literal.
  Later([what, work = std::move(work), fail = std::move(fail)] {
    // Whatever the folder does (a share gone, a full disk), the game hears a failure, never an exception,
    // and each completion runs once, outside the guarded work.
    std::function<void()> complete;
    try {
      complete = work();
    } catch (const std::exception& e) {
      Log::Format("cloud: {} failed: {}", what, e.what());
      complete = fail;
    }
    complete();
  });
}

void LocalGameService::DeliverCompletions(double nowSeconds) {
  // Time never runs backwards here, so a smaller nowSeconds cannot make new entries due before
  // older ones.
  now_ = std::max(now_, nowSeconds);
  // Operations that completions start wait for the next delivery.
  for (size_t count = pending_.size(); count > 0 && !pending_.empty() && pending_.front().due <= now_; --count) {
    // The entry leaves the queue before it runs, so a completion that throws or delivers again
    // cannot run it twice.
    std::function<void()> complete = std::move(pending_.front().complete);
    pending_.pop_front();
    complete();
  }
}

void LocalGameService::Authenticate(ResultCallback done) {
  Attempt(
      "the sign-in",
      [this, done] {
        if (options_.faults.signin) throw CloudError("refused on request (VELKORA_CLOUD_FAIL=signin)");
        folder_.OpenAccount(options_.createFolder, clock_.NowTicks());
        // Set before the callback runs, so the game can start operations from inside done(true). A
        // later sign-in that fails leaves the flag as it was.
        signedIn_ = true;
        return [done] {
          if (done) done(true);
        };
      },
      [done] {
        if (done) done(false);
      });
}

void LocalGameService::OpenWithAutomaticConflictResolution(const std::string& name, SlotCallback done) {
  const SavedGameMetadata unopened = SavedGameMetadata::Unopened(name);
  if (!signedIn_) {
    Later([done, unopened] { done(SavedGameStatus::NotSignedIn, unopened); });
    return;
  }
  Attempt(
      "opening the slot",
      [this, done, name]() -> std::function<void()> {
        if (options_.faults.open) throw CloudError("refused on request (VELKORA_CLOUD_FAIL=open)");
        const std::vector<SlotVersion> versions = folder_.Versions(name);
        const std::vector<SlotVersion> heads = CloudFolder::Heads(versions);
        SavedGameMetadata slot = SavedGameMetadata::Unopened(name);
        if (std::optional<SlotVersion> chosen = CloudFolder::Resolve(versions)) {
          slot.version = chosen->id;
          slot.lastModifiedTicks = chosen->committedTicks;
          slot.totalPlayedTimeTicks = chosen->playedTimeTicks;
          slot.description = chosen->description;
          if (heads.size() > 1) {
            Log::Format("cloud: the slot {} holds {} versions committed apart; {} has the longest played time", name,
                        heads.size(), chosen->id);
          }
        }
        // The entry is made even for a slot with no versions, since CommitUpdate refuses a name
        // missing from opened_. If B and C are heads and B is chosen, both are stored, and the
        // next commit supersedes both.
        OpenedSlot& opened = opened_[name];
        opened.heads.clear();
        for (const SlotVersion& head : heads) opened.heads.push_back(head.id);
        return [done, slot] { done(SavedGameStatus::Success, slot); };
      },
      [done, unopened] { done(SavedGameStatus::Failed, unopened); });
}

void LocalGameService::CommitUpdate(const SavedGameMetadata& slot, const SavedGameUpdate& update,
                                    std::vector<uint8_t> bytes, SlotCallback done) {
  if (!signedIn_) {
    Later([done, slot] { done(SavedGameStatus::NotSignedIn, slot); });
    return;
  }
  Attempt(
      "committing the slot",
      [this, done, slot, update, bytes = std::move(bytes)] {
        if (options_.faults.write) throw CloudError("refused on request (VELKORA_CLOUD_FAIL=write)");
        // What gets superseded comes from opened_ under the slot's name; slot.version is not
        // consulted.
        auto opened = opened_.find(slot.name);
        if (opened == opened_.end()) throw CloudError("the slot " + slot.name + " was not opened");
        // The commit time is read now, at delivery, not when the game called CommitUpdate.
        const SlotVersion version = folder_.CommitVersion(slot.name, clock_.NowTicks(), update.playedTimeTicks,
                                                          update.description, opened->second.heads, bytes);
        // A second commit without reopening supersedes just this one. A version synced in since
        // the open is not listed, so it stays a head until the next open takes it in.
        opened->second.heads = {version.id};
        SavedGameMetadata committed = SavedGameMetadata::Unopened(slot.name);
        committed.version = version.id;
        committed.lastModifiedTicks = version.committedTicks;
        committed.totalPlayedTimeTicks = version.playedTimeTicks;
        committed.description = version.description;
        return [done, committed] { done(SavedGameStatus::Success, committed); };
      },
      [done, slot] { done(SavedGameStatus::Failed, slot); });
}

void LocalGameService::ReadBinaryData(const SavedGameMetadata& slot, ReadCallback done) {
  if (!signedIn_) {
    Later([done] { done(SavedGameStatus::NotSignedIn, {}); });
    return;
  }
  Attempt(
      "reading the slot",
      [this, done, slot] {
        if (options_.faults.read) throw CloudError("refused on request (VELKORA_CLOUD_FAIL=read)");
        std::vector<uint8_t> bytes;
        // A slot nothing was committed to succeeds with no bytes. A version pruned since the open
        // throws in ReadVersion and comes out as Failed.
        if (!slot.version.empty()) bytes = folder_.ReadVersion(slot.name, slot.version);
        return [done, bytes = std::move(bytes)] { done(SavedGameStatus::Success, bytes); };
      },
      [done] { done(SavedGameStatus::Failed, {}); });
}

void LocalGameService::ReportScore(int64_t value, const std::string& leaderboardId, ResultCallback done) {
  if (!signedIn_) {
    Later([done] {
      if (done) done(false);
    });
    return;
  }
  Attempt(
      "posting a score",
      [this, done, value, leaderboardId] {
        if (options_.faults.write) throw CloudError("refused on request (VELKORA_CLOUD_FAIL=write)");
        folder_.AddScore(leaderboardId, {value, clock_.NowTicks()});
        return [done] {
          if (done) done(true);
        };
      },
      [done] {
        if (done) done(false);
      });
}

void LocalGameService::LoadScores(const std::string& leaderboardId, ScoresCallback done) {
  if (!signedIn_) {
    Later([done] { done(false, {}); });
    return;
  }
  Attempt(
      "reading a leaderboard",
      [this, done, leaderboardId] {
        // The scores are read while the completion is being built, still inside the guarded work,
        // so an error there reaches the game as done(false).
        return [done, scores = folder_.Scores(leaderboardId)] { done(true, scores); };
      },
      [done] { done(false, {}); });
}

void LocalGameService::UnlockAchievement(const std::string& id, ResultCallback done) {
  if (!signedIn_) {
    Later([done] {
      if (done) done(false);
    });
    return;
  }
  Attempt(
      "unlocking an achievement",
      [this, done, id] {
        if (options_.faults.write) throw CloudError("refused on request (VELKORA_CLOUD_FAIL=write)");
        // Unlock returns quietly when the achievement has an unlock file already, so a repeat also
        // reports true.
        folder_.Unlock(id, clock_.NowTicks());
        return [done] {
          if (done) done(true);
        };
      },
      [done] {
        if (done) done(false);
      });
}

void LocalGameService::LoadAchievements(AchievementsCallback done) {
  if (!signedIn_) {
    Later([done] { done(false, {}); });
    return;
  }
  Attempt(
      "reading the achievements",
      [this, done] {
        // As in LoadScores, the folder is read in the capture, before the callback is called.
        return [done, unlocks = folder_.Achievements()] { done(true, unlocks); };
      },
      [done] { done(false, {}); });
}

}  // namespace velkora
