/*
 * Checks that a quit asked for through Application shows in the next Input poll, and that the quit
 * notification has a single slot.
 */
#include "shell/application.h"

#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

TEST(Application, QuitIsAskedForLikeClosingTheWindow) {
  Input input;
  input.Poll();
  ASSERT_FALSE(input.QuitRequested());
  Application::Quit();
  input.Poll();
  EXPECT_TRUE(input.QuitRequested());
}

TEST(Application, TheQuitNotificationRunsWhatWasSetLast) {
  int first = 0;
  int second = 0;
  Application::SetOnQuit([&first] { ++first; });
  Application::SetOnQuit([&second] { ++second; });
  Application::NotifyQuit();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Null empties the slot, and notifying with nothing set is allowed.
  Application::SetOnQuit(nullptr);
  Application::NotifyQuit();
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace velkora
