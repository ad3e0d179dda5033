#pragma once
// A scratch copy of the game's content, localisation, art, clips and layouts for tests that break it on
// purpose; removed again when the test ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace velkora {

inline std::string GameDataDir() { return std::string(VELKORA_SOURCE_DIR) + "/data"; }

class ContentDataCopy {
 public:
  ContentDataCopy() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(VELKORA_TEST_BINARY_DIR) / "content_data" /
           (std::string(test->test_suite_name()) + "." + test->name() + "." + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const std::filesystem::path source(GameDataDir());
    // The templates' Animators bind to the clips when they load; the asset checks look for the sprites
    // that the clips, layouts and world files name.
    for (const char* folder : {"content", "art", "anim", "ui", "world"}) {
      std::filesystem::copy(source / folder, dir_ / folder, std::filesystem::copy_options::recursive);
    }
    for (const char* file : {"localisation.json", "physics.json", "settings.json"}) {
      std::filesystem::copy_file(source / file, dir_ / file);
    }
  }
  ~ContentDataCopy() { std::filesystem::remove_all(dir_); }
  ContentDataCopy(const ContentDataCopy&) = delete;
  ContentDataCopy& operator=(const ContentDataCopy&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  std::string Path(const std::string& file) const { return (dir_ / file).string(); }

  std::string Read(const std::string& file) const {
    std::ifstream in(dir_ / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const std::string& file, const std::string& text) const {
    std::ofstream(dir_ / file, std::ios::binary) << text;
  }
  // Replaces the first occurrence of `from` in `file`; false when it does not occur.
  bool Replace(const std::string& file, const std::string& from, const std::string& to) const {
    std::string text = Read(file);
    const size_t at = text.find(from);
    if (at == std::string::npos) return false;
    Write(file, text.replace(at, from.size(), to));
    return true;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace velkora
