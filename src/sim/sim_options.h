#pragma once
// What `velkora sim` was asked to play: a profile (built in, or a real player's data dir), the stages to
// measure one by one, how many runs each gets and the seed every run's own seed derives from; or a new
// player's whole life through the stages.

#include <cstdint>
#include <optional>
#include <string>

namespace velkora {

struct StageRange {
  int32_t first = 1;
  int32_t last = 10;
  bool operator==(const StageRange&) const = default;
};

struct SimOptions {
  std::optional<std::string> profile;  // new, early, mid or late
  std::optional<std::string> dataDir;  // a player's records instead of a profile, read only
  StageRange stages;
  int32_t runs = 5;
  uint64_t seed = 1;
  bool json = false;
  // A run still going after this many game seconds counts as lost.
  double timeLimit = 600.0;
  // A player's whole life instead of one profile's stages one by one (LiveLife): the life ends when
  // stages.last is won, or after wallHours of play without a new stage; levelSkills lets it level the
  // skills and the sword force too.
  bool life = false;
  double wallHours = 10.0;
  bool levelSkills = true;
};

// "A-B" or a single stage "A"; nullopt when malformed, when A is below 1 or when B is below A.
std::optional<StageRange> ParseStageRange(const std::string& text);

// The first usage fault of `options`, as the one line the command prints, or nullopt when they hold.
// `lastStage` is the highest stage the content covers.
std::optional<std::string> CheckSimOptions(const SimOptions& options, int32_t lastStage);

}  // namespace velkora
