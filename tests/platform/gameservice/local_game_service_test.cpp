// The local game service on a cloud folder: completions on the loop only, sign-in, the versions of a
// slot (committed apart and resolved by played time, kept, damaged ones skipped), the faults, and the
// scores and achievements two machines share.

#include "../store/scratch_dir.h"
#include "platform/clock.h"
#include "platform/gameservice/local_game_service.h"
#include "platform/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velkora {
namespace {

constexpr int64_t kStart = 639336168000000000;  // 2026-12-23 10:00
// One hour is 36000000000 ticks, the number that the damaged files test looks for in a version's
// text.
constexpr int64_t kHour = 3600 * kTicksPerSecond;
// Holds only characters that EncodeName leaves as they are, so SlotFolder can use it directly as
// the folder's name.
const std::string kSlot = "Brindlemoor-VELKORA";

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// One machine: its service on the shared folder, its own clock and its own loop time.
class Machine {
 public:
  explicit Machine(const std::filesystem::path& folder, CloudFaults faults = {}, double latency = 0.0)
      : clock_(Clock::Fixed(kStart)),
        service_(LocalGameServiceOptions{folder, true, faults, latency}, clock_) {}

  LocalGameService& Service() { return service_; }
  Clock& Time() { return clock_; }

  // One frame of the loop later.
  void Frame() {
    // Loop time decides when completions are due. It is separate from `clock_`, which gives the
    // versions their timestamps and moves only through Time().Advance.
    now_ += 1.0 / 30.0;
    service_.DeliverCompletions(now_);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // The callback refers to a local, so it has to run within the one Frame below. A machine with
  // more latency than a frame must go through Service() and Frames(), as the first test does. The
  // same holds for Open, Commit and Read.
  bool SignIn() {
    std::optional<bool> result;
    service_.Authenticate([&](bool ok) { result = ok; });
    Frame();
    return result.value_or(false);
  }

  // The result starts as Failed, so a completion that did not come reads as a failure.
  std::pair<SavedGameStatus, SavedGameMetadata> Open() {
    std::pair<SavedGameStatus, SavedGameMetadata> result{SavedGameStatus::Failed, {}};
    service_.OpenWithAutomaticConflictResolution(kSlot, [&](SavedGameStatus status, const SavedGameMetadata& slot) {
      result = {status, slot};
    });
    Frame();
    return result;
  }

  // `slot` says which version the commit builds on. Passing one from an earlier open is how the
  // tests make two machines commit apart.
  SavedGameStatus Commit(const SavedGameMetadata& slot, int64_t playedTicks, const std::string& content) {
    SavedGameStatus result = SavedGameStatus::Failed;
    service_.CommitUpdate(slot, {playedTicks, "saved " + content}, Bytes(content),
                          [&](SavedGameStatus status, const SavedGameMetadata&) { result = status; });
    Frame();
    return result;
  }

  // Opens and commits in one go, as a save does.
  void Save(int64_t playedTicks, const std::string& content) {
    // The ASSERT macros return from this function alone and need it to be void; after a failure
    // here the calling test still goes on.
    auto [status, slot] = Open();
    ASSERT_EQ(status, SavedGameStatus::Success);
    ASSERT_EQ(Commit(slot, playedTicks, content), SavedGameStatus::Success);
  }

  std::pair<SavedGameStatus, std::string> Read(const SavedGameMetadata& slot) {
    std::pair<SavedGameStatus, std::string> result{SavedGameStatus::Failed, ""};
    service_.ReadBinaryData(slot, [&](SavedGameStatus status, const std::vector<uint8_t>& bytes) {
      result = {status, std::string(bytes.begin(), bytes.end())};
    });
    Frame();
    return result;
  }

  // What an open followed by a read finds.
  std::string Load() {
    auto [status, slot] = Open();
    EXPECT_EQ(status, SavedGameStatus::Success);
    return Read(slot).second;
  }

 private:
  // Declared before `service_`, because members are initialised in order of declaration and the
  // service is built on this clock.
  Clock clock_;
  LocalGameService service_;
  double now_ = 0.0;
};

class LocalGameServiceTest : public ::testing::Test {
 protected:
  std::filesystem::path Folder() const { return scratch_.Path() / "cloud"; }
  std::filesystem::path SlotFolder() const { return Folder() / "slots" / kSlot; }
  size_t VersionFiles() const {
    size_t count = 0;
    // Adds 1 for each file whose last extension is `.version`. The iterator throws when the folder
    // does not exist, so something must have been committed before.
    for (const auto& entry : std::filesystem::directory_iterator(SlotFolder())) count += entry.path().extension() == ".version";
    return count;
  }

  ScratchDir scratch_;
  LogCapture log_;
};

TEST_F(LocalGameServiceTest, CompletionsComeFromTheLoopNeverFromTheStartingCall) {
  Machine machine(Folder(), {}, 0.5);
  bool called = false;
  machine.Service().Authenticate([&](bool ok) {
    called = true;
    EXPECT_TRUE(ok);
  });
  EXPECT_FALSE(called);
  machine.Frames(14);  // 0.47 s of the half second's latency
  EXPECT_FALSE(called);
  // Sixteen frames make 0.53 s. Fifteen would land on the half second itself, where rounding in
  // the sum could decide either way.
  machine.Frames(2);
  EXPECT_TRUE(called);
  EXPECT_TRUE(machine.Service().IsAuthenticated());

  // An operation a completion starts waits for a later delivery, even with no latency.
  Machine quick(Folder());
  ASSERT_TRUE(quick.SignIn());
  int opened = 0;
  quick.Service().OpenWithAutomaticConflictResolution(kSlot, [&](SavedGameStatus, const SavedGameMetadata&) {
    ++opened;
    quick.Service().OpenWithAutomaticConflictResolution(kSlot, [&](SavedGameStatus, const SavedGameMetadata&) { ++opened; });
  });
  quick.Frame();
  // Were the queue drained until empty, the inner open would finish in the same frame and this
  // would be 2.
  EXPECT_EQ(opened, 1);
  quick.Frame();
  EXPECT_EQ(opened, 2);
}

TEST_F(LocalGameServiceTest, SignInNeedsAFolderThatTakesFilesAndWritesTheAccountOnce) {
  Machine machine(Folder());
  ASSERT_TRUE(machine.SignIn());
  EXPECT_TRUE(std::filesystem::is_regular_file(Folder() / "account.json"));
  machine.Service().SignOut();
  EXPECT_FALSE(machine.Service().IsAuthenticated());

  // A folder the player named is not made: a share that is not mounted must not be replaced by an empty one.
  const Clock clock = Clock::Fixed(kStart);
  struct Case {
    const char* name;
    std::filesystem::path folder;
  };
  std::ofstream(scratch_.Path() / "plain-file") << "x";
  for (const Case& c : {Case{"missing", scratch_.Path() / "not-mounted"}, Case{"a file", scratch_.Path() / "plain-file"}}) {
    SCOPED_TRACE(c.name);
    LocalGameService service(LocalGameServiceOptions{c.folder, false, {}, 0.0}, clock);
    std::optional<bool> result;
    service.Authenticate([&](bool ok) { result = ok; });
    service.DeliverCompletions(1.0);
    // An empty optional is not equal to false, so this also proves that the completion ran.
    EXPECT_EQ(result, false);
    EXPECT_FALSE(service.IsAuthenticated());
  }
  EXPECT_FALSE(std::filesystem::exists(scratch_.Path() / "not-mounted"));
  EXPECT_EQ(log_.Count("cloud: the sign-in failed"), 2);
}

TEST_F(LocalGameServiceTest, SignedOutOperationsReportSoAndTouchNothing) {
  Machine machine(Folder());
  auto [status, slot] = machine.Open();
  EXPECT_EQ(status, SavedGameStatus::NotSignedIn);
  // Open gave no usable slot, so an unopened one is made by hand to reach the commit's own sign-in
  // check.
  EXPECT_EQ(machine.Commit(SavedGameMetadata::Unopened(kSlot), 1, "x"), SavedGameStatus::NotSignedIn);
  // The cloud folder is made at sign-in, so neither building the machine nor the refused calls may
  // leave one behind.
  EXPECT_FALSE(std::filesystem::exists(Folder()));
}

TEST_F(LocalGameServiceTest, ACommitIsTheNextOpensContentWithItsPlayedTimeAndDescription) {
  Machine machine(Folder());
  ASSERT_TRUE(machine.SignIn());
  auto [status, fresh] = machine.Open();
  ASSERT_EQ(status, SavedGameStatus::Success);
  // A slot without versions is no error: it opens with Success, an empty version and no played
  // time, and reads as empty content.
  EXPECT_TRUE(fresh.version.empty());
  EXPECT_EQ(fresh.totalPlayedTimeTicks, 0);
  EXPECT_EQ(machine.Read(fresh), std::make_pair(SavedGameStatus::Success, std::string()));

  // Moves the clock away from kStart, so the modified time checked below can only come from the
  // moment of the commit.
  machine.Time().Advance(60.0);
  ASSERT_EQ(machine.Commit(fresh, 5 * kHour, "first"), SavedGameStatus::Success);
  auto [reopened, slot] = machine.Open();
  EXPECT_EQ(slot.totalPlayedTimeTicks, 5 * kHour);
  EXPECT_EQ(slot.lastModifiedTicks, kStart + 60 * kTicksPerSecond);
  EXPECT_EQ(slot.description, "saved first");
  EXPECT_EQ(machine.Read(slot).second, "first");

  // Committing with a shorter played time on the same line of versions replaces it: it is no conflict.
  ASSERT_EQ(machine.Commit(slot, 1 * kHour, "second"), SavedGameStatus::Success);
  EXPECT_EQ(machine.Load(), "second");
  // The replaced version stays on disk as a file of its own: two commits, two files.
  EXPECT_EQ(VersionFiles(), 2u);
}

TEST_F(LocalGameServiceTest, VersionsCommittedApartResolveToTheLongestPlayedTime) {
  Machine first(Folder());
  Machine second(Folder());
  ASSERT_TRUE(first.SignIn());
  ASSERT_TRUE(second.SignIn());
  first.Save(1 * kHour, "common");

  // Both open the same version, then each commits without seeing the other's.
  auto [s1, fromFirst] = first.Open();
  auto [s2, fromSecond] = second.Open();
  // The nine-hour version is stamped at 120 s and the three-hour one at 600 s, so picking the
  // newest instead of the longest played would give the wrong content.
  first.Time().Advance(120.0);
  ASSERT_EQ(first.Commit(fromFirst, 9 * kHour, "long"), SavedGameStatus::Success);
  second.Time().Advance(600.0);
  ASSERT_EQ(second.Commit(fromSecond, 3 * kHour, "short but later"), SavedGameStatus::Success);

  EXPECT_EQ(second.Load(), "long");
  EXPECT_EQ(first.Load(), "long");
  // One line for each of the two loads: opening picks a winner but does not end the conflict in
  // the folder, so the other machine meets it again.
  EXPECT_EQ(log_.Count("versions committed apart"), 2);

  // The next commit supersedes both: a shorter played time then wins, and nothing is in conflict.
  auto [s3, resolved] = second.Open();
  // Two hours would lose against nine if the versions were still apart. It wins because this
  // commit builds on the resolved slot and so replaces both.
  ASSERT_EQ(second.Commit(resolved, 2 * kHour, "after"), SavedGameStatus::Success);
  // Drops the lines of the earlier conflict, so the zero below speaks of the last load alone.
  log_.Clear();
  EXPECT_EQ(first.Load(), "after");
  EXPECT_EQ(log_.Count("versions committed apart"), 0);
}

TEST_F(LocalGameServiceTest, TheNewestTenVersionsAreKeptAndAnUnresolvedOneToo) {
  Machine first(Folder());
  Machine second(Folder());
  ASSERT_TRUE(first.SignIn());
  ASSERT_TRUE(second.SignIn());
  first.Save(1, "start");
  auto [s, apart] = second.Open();
  auto [status, slot] = first.Open();
  second.Time().Advance(1.0);
  ASSERT_EQ(second.Commit(apart, 100 * kHour, "apart"), SavedGameStatus::Success);

  // The first machine keeps committing over its own line, never having opened the other's version.
  for (int i = 0; i < 14; ++i) {
    first.Time().Advance(10.0);
    // Passes the slot opened before the loop each time. Opening again would take in the other
    // machine's version, and the next commit would then settle the conflict.
    ASSERT_EQ(first.Commit(slot, 200 * kHour + i, "save " + std::to_string(i)), SavedGameStatus::Success);
  }
  // Sixteen versions were committed: the start, the one apart and fourteen saves. The ten newest
  // are saves 4 to 13, and the one apart is kept beyond them because no commit has replaced it.
  EXPECT_EQ(VersionFiles(), CloudFolder::kKeptVersions + 1);
  // Save 13 has the longest played time, 200 hours and 13 ticks against 100 hours for the version
  // apart.
  EXPECT_EQ(first.Load(), "save 13");
  EXPECT_EQ(log_.Count("versions committed apart"), 1);
}

TEST_F(LocalGameServiceTest, DamagedHalfSyncedAndForeignFilesAreSkippedWithALogLine) {
  Machine machine(Folder());
  ASSERT_TRUE(machine.SignIn());
  machine.Save(1 * kHour, "good");
  std::filesystem::path good;
  // There has been one commit, so the folder holds one file and the loop ends with its path.
  for (const auto& entry : std::filesystem::directory_iterator(SlotFolder())) good = entry.path();
  std::ifstream in(good, std::ios::binary);
  std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  // A longer played time on each, so one that was not skipped would win.
  auto write = [&](const std::string& name, const std::string& content) {
    std::ofstream(SlotFolder() / name, std::ios::binary) << content;
  };
  std::string longer = whole;
  // Both texts are 24 characters long, so the length of the file does not change. 99000000000
  // ticks are 2.75 hours against the good version's one. If the text were not found, replace would
  // throw rather than leave the file as it was.
  longer.replace(longer.find("\"playedTime\":36000000000"), 24, "\"playedTime\":99000000000");
  write("00000000000000000001-aaaaaaaaaaaaaaaa.version", longer.substr(0, longer.size() - 2));  // half synced
  std::string flipped = longer;
  // Changes one bit and keeps the length, so the checksum has to notice it.
  flipped.back() ^= 1;
  write("00000000000000000002-bbbbbbbbbbbbbbbb.version", flipped);  // damaged content
  write("00000000000000000003-cccccccccccccccc.version", "{not a version");
  write("notes.txt", "foreign");
  write("00000000000000000004-dddddddddddddddd.sync-conflict-20270103-ABC.version", longer);  // a sync tool's copy
  write(".syncthing.x.tmp", longer);  // a sync tool's file under way: passed over in silence

  EXPECT_EQ(machine.Load(), "good");
  // Counts the cut, the flipped and the unreadable version, the foreign text file and the sync
  // tool's copy. Each is logged once, although the load both opens and reads.
  EXPECT_EQ(log_.Count("skipped"), 5);
  EXPECT_EQ(log_.Count("conflict file"), 1);
  EXPECT_EQ(log_.Count("cut short"), 1);
  EXPECT_EQ(log_.Count("checksum"), 1);
}

TEST_F(LocalGameServiceTest, EachFaultFailsItsOperationAndChangesNothing) {
  {
    Machine setup(Folder());
    ASSERT_TRUE(setup.SignIn());
    setup.Save(1 * kHour, "kept");
  }
  struct Case {
    const char* faults;
    bool signsIn, opens, reads, writes;
  };
  // The flags are the expected outcomes in the order of the steps. The loop leaves a case at its
  // first failed sign-in or open, so the flags after that are not checked; a failed read does not
  // stop the commit.
  for (const Case& c : {Case{"signin", false, false, false, false}, Case{"open", true, false, false, false},
                        Case{"read", true, true, false, true}, Case{"write", true, true, true, false}}) {
    SCOPED_TRACE(c.faults);
    Machine machine(Folder(), CloudFaults::Parse(c.faults));
    EXPECT_EQ(machine.SignIn(), c.signsIn);
    if (!c.signsIn) continue;
    auto [status, slot] = machine.Open();
    EXPECT_EQ(status == SavedGameStatus::Success, c.opens);
    if (!c.opens) continue;
    EXPECT_EQ(machine.Read(slot).first == SavedGameStatus::Success, c.reads);
    const size_t before = VersionFiles();
    EXPECT_EQ(machine.Commit(slot, 2 * kHour, "new") == SavedGameStatus::Success, c.writes);
    // A failed commit must leave no file behind, not even one that later opens would skip.
    EXPECT_EQ(VersionFiles(), before + (c.writes ? 1 : 0));
  }
  Machine after(Folder());
  ASSERT_TRUE(after.SignIn());
  EXPECT_EQ(after.Load(), "new");  // written by the read fault's machine only
  EXPECT_THROW(CloudFaults::Parse("signin,disk"), std::invalid_argument);
  CloudFaults all = CloudFaults::Parse("signin, open,read,write");
  EXPECT_TRUE(all.signin && all.open && all.read && all.write);
}

TEST_F(LocalGameServiceTest, NamesNeverLeadOutOfTheFolder) {
  // Letters and the hyphen stay, while a dot becomes %2E and a slash %2F. "../x" thus turns into a
  // single folder name instead of a step upwards.
  EXPECT_EQ(CloudFolder::EncodeName("Brindlemoor-VELKORA"), "Brindlemoor-VELKORA");
  EXPECT_EQ(CloudFolder::EncodeName("../x"), "%2E%2E%2Fx");
  EXPECT_EQ(CloudFolder::EncodeName("."), "%2E");
  EXPECT_THROW(CloudFolder::EncodeName(""), CloudError);
  CloudFolder folder(Folder());
  folder.OpenAccount(true, kStart);
  // Taken as it stands, this name would lead from `cloud/slots` two folders up to `escape` beside
  // the cloud folder, the very path checked below.
  folder.CommitVersion("../../escape", kStart, 1, "d", {}, Bytes("x"));
  EXPECT_EQ(folder.Versions("../../escape").size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(scratch_.Path() / "escape"));
  // A version's name is refused here, where a slot's name is encoded.
  EXPECT_THROW(folder.ReadVersion("../../escape", "../account"), CloudError);
}

TEST_F(LocalGameServiceTest, ScoresAndAchievementsAreSharedThroughTheFolder) {
  Machine first(Folder());
  Machine second(Folder());
  ASSERT_TRUE(first.SignIn());
  ASSERT_TRUE(second.SignIn());
  int reported = 0;
  // The best score comes neither first nor last, so returning the oldest or the newest one would
  // not pass.
  for (int64_t value : {125, 300, 90}) {
    first.Time().Advance(60.0);
    first.Service().ReportScore(value, "archer", [&](bool ok) { reported += ok; });
    first.Frame();
  }
  second.Time().Advance(3600.0);
  // A null callback is allowed when the caller does not need the outcome. This score is stamped an
  // hour after the start, later than the other three at 60, 120 and 180 s.
  second.Service().ReportScore(10, "archer", nullptr);
  second.Service().UnlockAchievement("first_win", nullptr);
  second.Frame();
  // Puts the first machine at 7380 s, so its unlock is the later of the two and must not replace
  // the time from 3600 s.
  first.Time().Advance(7200.0);
  first.Service().UnlockAchievement("first_win", nullptr);
  first.Frame();
  EXPECT_EQ(reported, 3);

  std::optional<LeaderboardScores> scores;
  first.Service().LoadScores("archer", [&](bool ok, const LeaderboardScores& s) {
    EXPECT_TRUE(ok);
    scores = s;
  });
  std::vector<AchievementUnlock> unlocks;
  first.Service().LoadAchievements([&](bool, const std::vector<AchievementUnlock>& u) { unlocks = u; });
  first.Frame();
  // Both the scores and the best entry are optional, so they are checked before the lines below
  // dereference them.
  ASSERT_TRUE(scores && scores->best);
  EXPECT_EQ(scores->best->value, 300);
  ASSERT_EQ(scores->recent.size(), 4u);
  EXPECT_EQ(scores->recent[0].value, 10);  // newest first
  EXPECT_EQ(scores->recent[3].value, 125);
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0].id, "first_win");
  EXPECT_EQ(unlocks[0].unlockedTicks, kStart + 3600 * kTicksPerSecond);  // the first unlock's time stays
}

}  // namespace
}  // namespace velkora
