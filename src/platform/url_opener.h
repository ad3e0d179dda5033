#pragma once
// Opening a web address in the desktop's browser, as a phone opens a link. The game's addresses are
// settings of the build, never text a player typed; even so only http and https addresses are handed
// on, so nothing else can reach the opener's command line.
//
// The browser is started through xdg-open with an argument vector (posix_spawnp), never through a
// shell, and the game does not wait for it. Headless runs and tests use the logging opener, which
// only writes the address to the debug log.

#include <string>
#include <string_view>

namespace velkora {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False (with a log line) when the address is refused or the browser could not be started.
  virtual bool Open(std::string_view url) = 0;

  // The opener of the running game: the logging one unless the play command set another.
  static UrlOpener& Current();
  // Null goes back to the logging opener.
  static void SetCurrent(UrlOpener* opener);

  // Whether `url` is an http or https address with a host and no space or control character.
  static bool IsWebAddress(std::string_view url);
};

class LoggingUrlOpener final : public UrlOpener {
 public:
  bool Open(std::string_view url) override;
};

class XdgUrlOpener final : public UrlOpener {
 public:
  bool Open(std::string_view url) override;
};

}  // namespace velkora
