/*
 * Checks how a font file is chosen: from an explicit path, from fontconfig's answer, or from a
 * list of known files, in that order. The parser is tested on plain strings. The search order is
 * tested with a stand-alone finder function and scratch files, so it doesn't depend on installed
 * fonts; the last test does ask the real system.
 */
#include "platform/render/font_locator.h"

#include "render_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace velkora {
namespace {

using test::ScratchDir;

// An empty file means the answer must be refused.
struct AnswerCase {
  std::string name;
  std::string answer;
  std::optional<FontFile> file;
};

// An answer is family, path and face index, separated by tabs. fc-match names its closest font
// even when the wanted family is absent, so the family has to be checked: DejaVu Sans is a valid
// reply but not a usable one.
TEST(FontLocator, ReadsFontconfigsAnswer) {
  const std::vector<AnswerCase> cases = {
      {"collection face", "Noto Sans CJK KR,Noto Sans CJK KR Regular\t/usr/share/fonts/NotoSansCJK-Regular.ttc\t1",
       FontFile{"/usr/share/fonts/NotoSansCJK-Regular.ttc", 1}},
      {"trailing line feed", "Noto Sans CJK JP\t/f/a.otf\t0\n", FontFile{"/f/a.otf", 0}},
      {"tabs are the separators, colons are not", "Noto Sans CJK KR\t/odd:dir/x.ttc\t2", FontFile{"/odd:dir/x.ttc", 2}},
      {"another family is no answer", "DejaVu Sans\t/usr/share/fonts/DejaVuSans.ttf\t0", std::nullopt},
      {"no file", "Noto Sans CJK KR\t\t0", std::nullopt},
      {"bad index", "Noto Sans CJK KR\t/f/a.ttc\tone", std::nullopt},
      {"negative index", "Noto Sans CJK KR\t/f/a.ttc\t-1", std::nullopt},
      {"not the asked format", "/f/a.ttc: \"Noto Sans CJK KR\" \"Regular\"", std::nullopt},
      {"nothing", "", std::nullopt},
  };
  for (const AnswerCase& c : cases) EXPECT_EQ(FontLocator::ParseFcMatchAnswer(c.answer), c.file) << c.name;
}

class FontLocatorTest : public ::testing::Test {
 protected:
  // One letter is enough content, because Locate is judged here only by which path it picks, not
  // by whether the file opens as a font.
  FontLocatorTest() {
    std::ofstream(scratch.Path() / "fontconfig.ttc") << "x";
    std::ofstream(scratch.Path() / "debian.ttc") << "x";
    std::ofstream(scratch.Path() / "mine.ttf") << "x";
  }
  FontFile At(const std::string& name, int face = 0) const { return {scratch.Path() / name, face}; }

  // Members are built before the constructor body runs, so the directory is there when the files
  // are written.
  ScratchDir scratch{"fonts"};
};

TEST_F(FontLocatorTest, TakesTheFlagThenFontconfigThenTheKnownFiles) {
  // All three sources can answer here, so the two results below show the order: the flag wins, and
  // without it fontconfig beats the known file.
  const FontLocator both([this] { return std::optional<FontFile>(At("fontconfig.ttc", 1)); }, {At("debian.ttc", 1)});
  EXPECT_EQ(both.Locate((scratch.Path() / "mine.ttf").string()), At("mine.ttf"));
  EXPECT_EQ(both.Locate(std::nullopt), At("fontconfig.ttc", 1));

  // gone.ttc is never created, so the search has to step over it to the next known file.
  const FontLocator noFontconfig([] { return std::optional<FontFile>(); }, {At("gone.ttc"), At("debian.ttc", 1)});
  EXPECT_EQ(noFontconfig.Locate(std::nullopt), At("debian.ttc", 1));

  const FontLocator staleFontconfig([this] { return std::optional<FontFile>(At("removed.ttc")); }, {At("debian.ttc")});
  EXPECT_EQ(staleFontconfig.Locate(std::nullopt), At("debian.ttc")) << "a file fontconfig names must exist";
}

TEST_F(FontLocatorTest, SaysWhatToDoWhenThereIsNoFont) {
  const FontLocator none([] { return std::optional<FontFile>(); }, {At("gone.ttc")});
  try {
    none.Locate(std::nullopt);
    FAIL() << "found a font";
  } catch (const FontError& e) {
    // The message must offer both ways out: the package to install and the option that names a
    // file.
    EXPECT_NE(std::string(e.what()).find("fonts-noto-cjk"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("--font FILE"), std::string::npos) << e.what();
  }
  const std::string missing = (scratch.Path() / "typo.ttf").string();
  try {
    none.Locate(missing);
    FAIL() << "took a missing --font file";
  } catch (const FontError& e) {
    // The error repeats the path as given, so a typing mistake can be spotted.
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
  }
}

// fonts-noto-cjk is among the packages the build installs.
TEST(FontLocatorSystem, FontconfigFindsNotoSansCjk) {
  const std::optional<FontFile> found = FontLocator::RunFcMatch();
  // ASSERT ends the test here, since the lines below dereference the result.
  ASSERT_TRUE(found) << "fc-match found no Noto Sans CJK";
  EXPECT_TRUE(std::filesystem::exists(found->path)) << found->path;
  EXPECT_EQ(FontLocator().Locate(std::nullopt), *found);
}

}  // namespace
}  // namespace velkora
