/*
 * Runs the content check over scratch copies of the game's data and compares the printed lines,
 * word for word and in order, for sprites, icons and sounds that are named but not drawn or
 * synthesised. A test edits its ContentDataCopy, then Check reads the copy and At searches the
 * same files for the expected positions, so the edits come first. The sound tests also hold a
 * SoundList, which steers the process-wide VELKORA_SOUND_DIR variable and so has to exist before
 * Check runs.
 */
#include "check/content_checker.h"
#include "../content/content_data_copy.h"
#include "platform/audio/audio_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velkora {
namespace {

namespace fs = std::filesystem;

// Whole printed lines in the checker's order let one comparison cover file, position and wording.
std::vector<std::string> Lines(const ContentChecker& checker) {
  std::vector<std::string> lines;
  for (const ContentProblem& problem : checker.Problems()) lines.push_back(problem.Line());
  return lines;
}

// "file:line:column" of the first `mark` in the copy's `file`, just after `before` when given.
std::string At(const ContentDataCopy& data, const std::string& file, const std::string& mark,
               const std::string& before = "") {
  const std::string text = data.Read(file);
  const size_t found = text.find(before + mark);
  EXPECT_NE(found, std::string::npos) << before + mark;
  // The position is that of the mark, not of the text leading up to it: for idx 3 it is the
  // digit's.
  const size_t at = found + before.size();
  int line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  // Both numbers start at 1 and the column counts bytes, so a mark three bytes into its line is at
  // column 4.
  return data.Path(file) + ":" + std::to_string(line) + ":" + std::to_string(at - lineStart + 1);
}

std::vector<std::string> Check(const ContentDataCopy& data) {
  ContentChecker checker(data.Dir().string());
  checker.Run();
  return Lines(checker);
}

const std::string kLayout = "ui/asset_test.json";
const std::string kClips = "anim/asset_test.json";

// A sprite may be named with its folder, as ui/button, or by its bare file name, as e16_die_2;
// both must pass in a layout's components and in a clip's track.
TEST(ContentAssetCheck, SpritesNamedByLayoutsAndClipsAreFoundByTheirSheetOrTheirNameAlone) {
  ContentDataCopy data;
  data.Write(kLayout, R"({"name": "Probe", "components": [
  {"type": "Image", "sprite": "ui/button"},
  {"type": "SpriteRenderer", "sprite": "e16_die_2"},
  {"type": "Image", "sprite": "panel"},
  {"type": "Image", "sprite": ""}]})");
  data.Write(kClips, R"({"clips": [{"name": "Probe", "length": 0.2,
  "tracks": {"sprite": [{"time": 0, "value": "traps/t13_attack_2"}, {"time": 0.1, "value": "blast_4"}]}}]})");
  EXPECT_EQ(Check(data), std::vector<std::string>{});
}

// A name with a folder is reported with the one path it could have, a bare name with the folders
// searched. The same track's e1_move_0 is drawn and gives no line, and the layout's faults lie in
// a child, so the check has to go below the root.
TEST(ContentAssetCheck, EachMissingSpriteIsOneLineAtTheNameThatAsksForIt) {
  ContentDataCopy data;
  data.Write(kLayout, R"({"name": "Probe", "children": [{"name": "Deep", "components": [
  {"type": "Image", "sprite": "ui/buton"},
  {"type": "SpriteRenderer", "sprite": "e17_idle_0"}]}]})");
  data.Write(kClips, R"({"clips": [{"name": "ProbeMove", "length": 0.2,
  "tracks": {"sprite": [{"time": 0, "value": "enemies/e1_move_0"}, {"time": 0.1, "value": "enemies/e1_move_4"}]}}]})");
  const std::string art = data.Path("art");
  // The order counts: the clip file's line comes before the layout's, though the layout was
  // written first.
  EXPECT_EQ(Check(data),
            (std::vector<std::string>{
                At(data, kClips, "\"enemies/e1_move_4\"") +
                    ": clip ProbeMove names the sprite \"enemies/e1_move_4\", "
                    "which has no SVG (" +
                    art + "/enemies/e1_move_4.svg is missing)",
                At(data, kLayout, "\"ui/buton\"") + ": Image.sprite names the sprite \"ui/buton\", which has no SVG (" +
                    art + "/ui/buton.svg is missing)",
                At(data, kLayout, "\"e17_idle_0\"") +
                    ": SpriteRenderer.sprite names the sprite \"e17_idle_0\", which "
                    "has no SVG (no e17_idle_0.svg in " +
                    art + " or a folder of it)",
            }));
}

// Enemy and trap icons are reported at the idx they are built from. The line for the sword-force
// look carries just the art folder, with no line or column.
TEST(ContentAssetCheck, EveryIconTheScreensBuildFromANumberIsDrawn) {
  ContentDataCopy data;
  fs::remove(data.Dir() / "art/unit_icons/3.svg");
  fs::remove(data.Dir() / "art/trap_icons/13.svg");
  fs::remove(data.Dir() / "art/force_icons/53.svg");
  const std::string art = data.Path("art");
  EXPECT_EQ(Check(data), (std::vector<std::string>{
                             art + ": sword-force look 53 names the sprite \"force_icons/53\", which has no SVG (" +
                                 art + "/force_icons/53.svg is missing)",
                             At(data, "content/enemies.json", "3", "\"idx\": ") +
                                 ": the icon of enemy 3 names the sprite \"unit_icons/3\", which has no SVG (" + art +
                                 "/unit_icons/3.svg is missing)",
                             At(data, "content/traps.json", "13", "\"idx\": ") +
                                 ": the icon of trap 13 names the sprite \"trap_icons/13\", which has no SVG (" + art +
                                 "/trap_icons/13.svg is missing)",
                         }));
}

TEST(ContentAssetCheck, AMissingArtFolderIsOneLine) {
  ContentDataCopy data;
  fs::remove_all(data.Dir() / "art");
  EXPECT_EQ(Check(data),
            std::vector<std::string>{data.Path("art") + ": no art folder: every sprite would draw nothing"});
}

// Points the sound folder at a scratch list for the test's length.
class SoundList {
 public:
  // No list is made here: until CopyBuiltListWithout runs, the folder has no sounds.txt, which the
  // last test relies on.
  explicit SoundList(const fs::path& folder) : folder_(folder) {
    fs::create_directories(folder_);
    setenv("VELKORA_SOUND_DIR", folder_.c_str(), 1);
  }
  // The variable is removed, not set back to an earlier value. The tests declare the SoundList
  // after the data copy, so this happens before the copy is destroyed.
  ~SoundList() { unsetenv("VELKORA_SOUND_DIR"); }
  SoundList(const SoundList&) = delete;
  SoundList& operator=(const SoundList&) = delete;

  // The build's list, less `dropped`.
  void CopyBuiltListWithout(const std::string& dropped) const {
    std::ifstream in(BuiltList());
    std::ofstream out(folder_ / "sounds.txt");
    for (std::string line; std::getline(in, line);) {
      // Whole lines are compared, so dropping "stun" would keep a longer name that contains it.
      if (line != dropped) out << line << "\n";
    }
  }
  std::string Path() const { return (folder_ / "sounds.txt").string(); }

 private:
  static fs::path BuiltList() {
    // The constructor has pointed the variable at the scratch folder, so it is cleared while the
    // default directory is asked for, then put back. The value is copied first because unsetenv
    // may invalidate the pointer from getenv.
    const char* saved = std::getenv("VELKORA_SOUND_DIR");
    const std::string keep = saved ? saved : "";
    unsetenv("VELKORA_SOUND_DIR");
    const fs::path list = AudioService::DefaultClipDirectory() / "sounds.txt";
    if (!keep.empty()) setenv("VELKORA_SOUND_DIR", keep.c_str(), 1);
    return list;
  }

  fs::path folder_;
};

// The names stage_win and archer_attack_1 are in the build's list and give no line. The probe's
// SoundSystem does not mention stunSound, so that line points to the list instead of a place in
// the layout.
TEST(ContentAssetCheck, SoundsNamedByButtonsAndTheSoundSystemMustBeSynthesised) {
  ContentDataCopy data;
  SoundList sounds(data.Dir() / "sound");
  sounds.CopyBuiltListWithout("stun");
  data.Write(kLayout, R"({"name": "Probe", "components": [
  {"type": "ButtonSound", "otherSound": "stage_win"},
  {"type": "ButtonSound", "otherSound": "fanfare"},
  {"type": "SoundSystem", "bgmAudioSource": "Probe/Bgm", "winSound": "stage_win", "loseSound": "boo",
   "attackSounds": ["archer_attack_1", "twang"]}]})");
  EXPECT_EQ(Check(data), (std::vector<std::string>{
                             sounds.Path() +
                                 ": SoundSystem.stunSound names the sound \"stun\", which the build does not "
                                 "synthesise (" +
                                 sounds.Path() + ")",
                             At(data, kLayout, "\"fanfare\"") +
                                 ": ButtonSound.otherSound names the sound \"fanfare\", which the "
                                 "build does not synthesise (" +
                                 sounds.Path() + ")",
                             At(data, kLayout, "\"boo\"") +
                                 ": SoundSystem.loseSound names the sound \"boo\", which the build "
                                 "does not synthesise (" +
                                 sounds.Path() + ")",
                             At(data, kLayout, "\"twang\"") +
                                 ": SoundSystem.attackSounds names the sound \"twang\", which the "
                                 "build does not synthesise (" +
                                 sounds.Path() + ")",
                         }));
}

// The folder exists but holds no list, and one line has to stand for all the sounds.
TEST(ContentAssetCheck, WithoutSynthesisedSoundsTheCheckSaysWhatToBuild) {
  ContentDataCopy data;
  SoundList sounds(data.Dir() / "no_sound");
  EXPECT_EQ(Check(data), std::vector<std::string>{sounds.Path() +
                                                  ": no list of synthesised sounds: build the target velkora_sound"});
}

}  // namespace
}  // namespace velkora
