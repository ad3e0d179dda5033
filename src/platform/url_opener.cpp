/*
 * Filters addresses and passes the accepted ones to the current opener, which either logs them or
 * starts xdg-open. Both openers run the same check first, so a refused address is logged and goes
 * no further.
 */
#include "platform/url_opener.h"

#include "platform/log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace velkora {

namespace {

// The pointer is not owned: an opener that was set must outlive its use, or be replaced through
// SetCurrent first.
UrlOpener*& CurrentOpener() {
  static UrlOpener* opener = nullptr;
  return opener;
}

bool Refused(std::string_view url) {
  if (UrlOpener::IsWebAddress(url)) return false;
  Log::Format("Not opened: \"{}\" is not an http or https address", url);
  return true;
}

}  // namespace

UrlOpener& UrlOpener::Current() {
  static LoggingUrlOpener logging;
  UrlOpener* opener = CurrentOpener();
  return opener ? *opener : logging;
}

void UrlOpener::SetCurrent(UrlOpener* opener) { CurrentOpener() = opener; }

bool UrlOpener::IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://")) {
    rest = url.substr(8);
  } else if (url.starts_with("http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/') return false;
  // Unsigned, so that UTF-8 bytes from 0x80 up pass; as negative signed values they would fall
  // below the space and be refused.
  for (unsigned char c : url) {
    if (c <= ' ' || c == 0x7F) return false;
  }
  return true;
}

bool LoggingUrlOpener::Open(std::string_view url) {
  if (Refused(url)) return false;
  Log::Format("Open in the browser: {}", url);
  return true;
}

bool XdgUrlOpener::Open(std::string_view url) {
  if (Refused(url)) return false;
  std::string program = "xdg-open";
  std::string address(url);
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself. Zero means the process was started, not that a
  // browser showed the page.
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Format("Could not start xdg-open for {}: {}", url, std::strerror(error));
    return false;
  }
  Log::Format("Opened in the browser: {}", url);
  // xdg-open hands the address to the browser and ends; its exit is collected aside, so the game
  // neither waits for it nor leaves it behind as a zombie.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace velkora
