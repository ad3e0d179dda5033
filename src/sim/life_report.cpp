/*
 * Writes the outcome of one simulated life as a table or as a JSON object, both drawing on the
 * same helpers for folded purchases, the curve and the longest stretch. Only the rows per stage
 * are limited to the header's full stage range; the curve is cut at its last stage alone, while
 * totals, refusals and the longest stretch cover the whole life. Times arrive in seconds and are
 * turned into hours where a report prints hours. The result itself is only read.
 */
#include "sim/life_report.h"

#include "sim/json_text.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <ostream>

namespace velkora {

namespace {

constexpr double kSecondsPerHour = 3600.0;
// The stages the whole-life curve is told at.
constexpr int32_t kCurveStages[] = {10, 50, 100, 200, 300};

// Both ends are included. The losses and purchases of a row left out are not printed, but they
// still count in the totals.
bool Shown(const LifeReportHeader& header, int32_t stage) {
  return stage >= header.stages.first && stage <= header.stages.last;
}

// A line of the table names this many losses at most, the last ones.
constexpr size_t kLostAtShown = 12;

// "6 x3, 7": runs of the same stage folded; a long list shows its last losses and counts the others.
std::string LostAtText(const std::vector<int32_t>& lostAt) {
  std::string text;
  // With 15 losses `first` is 3: the last twelve are listed and "(and 3 earlier)" closes the text.
  const size_t first = lostAt.size() > kLostAtShown ? lostAt.size() - kLostAtShown : 0;
  for (size_t i = first; i < lostAt.size();) {
    // Only neighbours fold, which keeps the order of the losses: 6, 6, 7, 6 becomes "6 x2, 7, 6".
    // A run cut by `first` counts just its shown part.
    size_t j = i;
    while (j < lostAt.size() && lostAt[j] == lostAt[i]) ++j;
    if (!text.empty()) text += ", ";
    text += std::to_string(lostAt[i]);
    if (j - i > 1) text += fmt::format(" x{}", j - i);
    i = j;
  }
  if (first > 0) text += fmt::format(" (and {} earlier)", first);
  return text;
}

// `level` is the slot number for TrapPlaced and the level reached for upgrades. `count` is how
// many purchases were folded, printed as the gain. An equipped weapon uses neither.
std::string PurchaseText(PurchaseKind kind, int32_t idx, int64_t level, int64_t count) {
  switch (kind) {
    case PurchaseKind::WeaponEquipped:
      return fmt::format("equip weapon {}", idx);
    case PurchaseKind::TrapPlaced:
      return fmt::format("trap {} on slot {}", idx, level);
    case PurchaseKind::SwordForce:
      return fmt::format("force to {} (+{})", level, count);
    case PurchaseKind::PlaceCount:
      return fmt::format("trap {} places to {} (+{})", idx, level, count);
    case PurchaseKind::Skill:
      return fmt::format("skill {} to {} (+{})", idx, level, count);
    default:
      return fmt::format("{} {} to {} (+{})", PurchaseKindName(kind), idx, level, count);
  }
}

// Purchases folded into one entry: `level` is that of the latest one, `count` their number, and
// the gem fields are sums.
struct Group {
  PurchaseKind kind;
  int32_t idx;
  int64_t level;
  int64_t count;
  int64_t yellowGems;
  int64_t violetGems;
};

// One group per kind and item (per slot for placements), in the order first bought.
std::vector<Group> GroupPurchases(const std::vector<Purchase>& bought) {
  std::vector<Group> groups;
  for (const Purchase& p : bought) {
    auto same = [&](const Group& g) {
      // For placements the level is the slot and so part of the key: trap 2 on slots 3 and 5 stays
      // two entries. For other kinds a differing level must not split the group.
      return g.kind == p.kind && g.idx == p.idx && (p.kind != PurchaseKind::TrapPlaced || g.level == p.level);
    };
    auto found = std::find_if(groups.begin(), groups.end(), same);
    if (found == groups.end()) {
      groups.push_back({p.kind, p.idx, p.level, 1, p.yellowGems, p.violetGems});
    } else {
      // The latest purchase sets the level: a weapon bought to 2, 3 and then 4 ends as level 4
      // with count 3.
      found->level = p.level;
      ++found->count;
      found->yellowGems += p.yellowGems;
      found->violetGems += p.violetGems;
    }
  }
  return groups;
}

double Hours(double seconds) { return seconds / kSecondsPerHour; }

}  // namespace

// Each gap is credited to the stage that ended it. The strict comparison keeps the earlier of two
// equal gaps, and a life with no gap gives stage 0 and 0 seconds.
LifeStretch LongestStretch(const LifeResult& life) {
  LifeStretch longest;
  for (size_t i = 1; i < life.reached.size(); ++i) {
    const double gap = life.reached[i].seconds - life.reached[i - 1].seconds;
    if (gap > longest.seconds) longest = {life.reached[i].stage, gap};
  }
  // An unfinished life also waited in vain for the next stage. If stage 3 was reached at 1500 s
  // and play stopped at 4000 s, the gap is 2500 s for stage 4.
  if (!life.finished && !life.reached.empty()) {
    const double gap = life.seconds - life.reached.back().seconds;
    if (gap > longest.seconds) longest = {life.reached.back().stage + 1, gap};
  }
  return longest;
}

// An empty result keeps a stage never reached apart from one reached at 0 seconds.
std::optional<double> SecondsToReach(const LifeResult& life, int32_t stage) {
  for (const StageReached& reached : life.reached) {
    if (reached.stage == stage) return reached.seconds;
  }
  return std::nullopt;
}

std::string SummarisePurchases(const std::vector<Purchase>& bought) {
  std::string text;
  for (const Group& g : GroupPurchases(bought)) {
    if (!text.empty()) text += ", ";
    text += PurchaseText(g.kind, g.idx, g.level, g.count);
  }
  return text;
}

void WriteLifeTable(std::ostream& out, const LifeReportHeader& header, const LifeResult& life) {
  out << fmt::format("life of a new player, seed {}, stages {}-{}, time limit {} s a stage{}\n", header.seed,
                     header.stages.first, header.stages.last, header.timeLimit,
                     header.levelSkills ? "" : ", skills and sword force left alone");
  // The column widths must match those of the row format below, or the headings drift off their
  // columns.
  out << fmt::format("{:>5}  {:>7}  {:>5}  {:>5}  {:>9}  {:>7}  {}\n", "stage", "hours", "runs", "lost", "yellow",
                     "violet", "lost at / bought since the stage before");
  for (const StageReached& r : life.reached) {
    if (!Shown(header, r.stage)) continue;
    std::string notes = LostAtText(r.lostAt);
    if (!notes.empty()) notes = "lost at " + notes;
    const std::string bought = SummarisePurchases(r.bought);
    if (!bought.empty()) notes += (notes.empty() ? "" : "; ") + bought;
    out << fmt::format("{:>5}  {:>7.2f}  {:>5}  {:>5}  {:>9.0f}  {:>7.0f}  {}\n", r.stage, Hours(r.seconds), r.runs,
                       r.lostAt.size(), r.yellowGems, r.violetGems, notes);
  }
  // Each part brings its own leading "; " because the text is put straight after "since the last
  // stage reached", as in "(since the last stage reached; lost at 7 x2)".
  std::string since = LostAtText(life.lostAtSinceLast);
  if (!since.empty()) since = "; lost at " + since;
  if (!life.boughtSinceLast.empty()) since += "; bought " + SummarisePurchases(life.boughtSinceLast);
  if (life.finished) {
    out << fmt::format("won stage {} after {:.2f} hours of play: {} runs, {} lost{}\n", header.stages.last,
                       Hours(life.seconds), life.runs, life.lost,
                       since.empty() ? "" : " (since the last stage reached" + since + ")");
  } else {
    const int32_t highest = life.reached.empty() ? 0 : life.reached.back().stage;
    out << fmt::format("stopped at a wall: stage {} not won after {:.2f} hours of play, {} runs, {} lost{}\n", highest,
                       Hours(life.seconds), life.runs, life.lost,
                       since.empty() ? "" : " (since the last stage reached" + since + ")");
  }
  std::string curve;
  for (int32_t stage : kCurveStages) {
    // Leaving the loop here relies on kCurveStages being in ascending order. With a last stage of
    // 120 the curve tells 10, 50 and 100.
    if (stage > header.stages.last) break;
    const std::optional<double> seconds = SecondsToReach(life, stage);
    curve += fmt::format("{}stage {} {}", curve.empty() ? "" : ", ", stage,
                         seconds ? fmt::format("{:.2f} h", Hours(*seconds)) : std::string("not reached"));
  }
  if (!curve.empty()) out << "hours of play to reach: " << curve << "\n";
  const LifeStretch stretch = LongestStretch(life);
  out << fmt::format("longest play without a new stage: {:.2f} h, waiting for stage {}\n", Hours(stretch.seconds),
                     stretch.stage);
  out << fmt::format("refusals: {}\n", life.refused.size());
  for (const Refusal& refusal : life.refused) {
    out << fmt::format("  {} ({}): {}\n", refusal.operation, refusal.idx, refusal.message);
  }
}

namespace {

std::string PurchasesJson(const std::vector<Purchase>& bought) {
  std::string json = "[";
  for (const Group& g : GroupPurchases(bought)) {
    // A size above 1 means that an entry already follows the opening bracket, so a comma is due.
    // For a placed trap the "level" member holds the slot.
    json += fmt::format(
        "{}{{\"kind\":\"{}\",\"idx\":{},\"level\":{},\"count\":{},\"yellowGems\":{},\"violetGems\":{}}}",
        json.size() > 1 ? "," : "", PurchaseKindName(g.kind), g.idx, g.level, g.count, g.yellowGems, g.violetGems);
  }
  return json + "]";
}

}  // namespace

void WriteLifeJson(std::ostream& out, const LifeReportHeader& header, const LifeResult& life) {
  out << fmt::format(
      "{{\"mode\":\"life\",\"seed\":{},\"stages\":{{\"first\":{},\"last\":{}}},\"timeLimit\":{},\"levelSkills\":{},"
      "\"finished\":{},\"seconds\":{},\"runs\":{},\"lost\":{},\"reached\":[",
      header.seed, header.stages.first, header.stages.last, header.timeLimit, header.levelSkills, life.finished,
      Round3(life.seconds), life.runs, life.lost);
  // A flag rather than the index decides on the comma, since rows outside the range are skipped
  // and the first one written need not be the first in the list.
  bool first = true;
  for (const StageReached& r : life.reached) {
    if (!Shown(header, r.stage)) continue;
    out << (first ? "\n" : ",\n");
    first = false;
    out << fmt::format(
        "{{\"stage\":{},\"seconds\":{},\"runs\":{},\"lostAt\":[{}],\"yellowGems\":{},\"violetGems\":{},\"bought\":{}}}",
        r.stage, Round3(r.seconds), r.runs, fmt::join(r.lostAt, ","), Round3(r.yellowGems), Round3(r.violetGems),
        PurchasesJson(r.bought));
  }
  out << "\n],\"curve\":{";
  bool firstCurve = true;
  for (int32_t stage : kCurveStages) {
    if (stage > header.stages.last) break;
    // A stage not reached is written as null, so the key is present either way.
    const std::optional<double> seconds = SecondsToReach(life, stage);
    out << fmt::format("{}\"{}\":{}", firstCurve ? "" : ",", stage,
                       seconds ? fmt::format("{}", Round3(Hours(*seconds))) : std::string("null"));
    firstCurve = false;
  }
  const LifeStretch stretch = LongestStretch(life);
  out << fmt::format(
      "}},\"longestStretch\":{{\"stage\":{},\"hours\":{}}},\"lostAtSinceLast\":[{}],\"boughtSinceLast\":{},"
      "\"refusals\":[",
      stretch.stage, Round3(Hours(stretch.seconds)), fmt::join(life.lostAtSinceLast, ","),
      PurchasesJson(life.boughtSinceLast));
  for (size_t i = 0; i < life.refused.size(); ++i) {
    const Refusal& r = life.refused[i];
    // Operation and message are escaped because a message can be popup text with quotes or line
    // breaks in it.
    out << fmt::format("{}{{\"operation\":{},\"idx\":{},\"message\":{}}}", i == 0 ? "" : ",", JsonString(r.operation),
                       r.idx, JsonString(r.message));
  }
  out << "]}\n";
}

}  // namespace velkora
