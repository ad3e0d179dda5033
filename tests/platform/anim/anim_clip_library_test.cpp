/*
 * Turns folders of JSON clip files into a library looked up by clip name, and checks what happens
 * when a file, a name or the folder is bad. Each test writes its files through Write into a folder
 * of its own, loads them into the fixture's library, and then reads back names, clips or error
 * text.
 */
#include "platform/anim/anim_clip_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace velkora {
namespace {

namespace fs = std::filesystem;

class AnimClipLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the running test's name, so two tests never load or delete each other's
    // files.
    dir = fs::path(VELKORA_TEST_BINARY_DIR) /
          ("clips_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that broke off before TearDown can leave files behind, and LoadDirectory would pick
    // them up.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Write(const std::string& name, const std::string& text) {
    fs::path path = dir / name;
    // The stream is a temporary, so the text is flushed and the file closed before the path is
    // returned.
    std::ofstream(path) << text;
    return path.string();
  }

  fs::path dir;
  AnimClipLibrary library;
};

TEST_F(AnimClipLibraryTest, LoadsEveryClipFileOfAFolder) {
  Write("b.json", R"({"clips": [{"name": "Walk", "length": 1, "loop": true}]})");
  Write("a.json", R"({"clips": [{"name": "Idle", "length": 2}, {"name": "Attack", "length": 0.5}]})");
  Write("notes.txt", "not a clip file");
  library.LoadDirectory(dir.string());

  // Names come back sorted, not in the order of files or clips, and notes.txt is passed over
  // without an error.
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"Attack", "Idle", "Walk"}));
  ASSERT_NE(library.Find("Walk"), nullptr);
  EXPECT_TRUE(library.Find("Walk")->loop);
  EXPECT_EQ(library.Find("Attack")->length, 0.5);
  EXPECT_EQ(library.Find("Run"), nullptr);
}

TEST_F(AnimClipLibraryTest, ASecondClipOfTheSameNameNamesBothPlaces) {
  std::string first = Write("a.json", R"({"clips": [{"name": "Idle", "length": 2}]})");
  std::string second =
      Write("b.json", "{\"clips\": [\n  {\"name\": \"Walk\", \"length\": 1},\n  {\"name\": \"Idle\", \"length\": 1}]}");
  try {
    library.LoadDirectory(dir.string());
    FAIL() << "no error";
  } catch (const DataError& e) {
    // The columns point at each clip's opening brace: two spaces put one at column 3, and the 11
    // characters of {"clips": [ put the other at column 12.
    EXPECT_EQ(std::string(e.what()),
              second + ":3:3: Idle: a second clip named \"Idle\"; the first is at " + first + ":1:12");
  }
  // What came before the faulty clip stays.
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"Idle", "Walk"}));
  EXPECT_EQ(library.Find("Idle")->length, 2.0);
}

TEST_F(AnimClipLibraryTest, AFaultyFileFailsTheFolder) {
  Write("a.json", R"({"clips": [{"name": "Idle", "length": 0}]})");
  EXPECT_THROW(library.LoadDirectory(dir.string()), DataError);
}

TEST_F(AnimClipLibraryTest, AMissingFolderIsAnError) {
  EXPECT_THROW(library.LoadDirectory((dir / "none").string()), DataError);
}

TEST_F(AnimClipLibraryTest, AClipOutlivesAClearedLibrary) {
  library.LoadFile(Write("a.json", R"({"clips": [{"name": "Idle", "length": 2}]})"));
  std::shared_ptr<const AnimClip> idle = library.Find("Idle");
  library.Clear();
  EXPECT_EQ(library.Size(), 0u);
  EXPECT_EQ(idle->name, "Idle");
  // Clear also forgets the names, so loading Idle again is not a duplicate.
  library.LoadFile(dir.string() + "/a.json");
  EXPECT_EQ(library.Size(), 1u);
}

}  // namespace
}  // namespace velkora
