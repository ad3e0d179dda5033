#pragma once
// The sound of the running game: the backend every AudioSource plays through and the library of clips
// they name. Until start-up opens it, the backend is a null one without a clock, so code and tests that
// never open anything stay silent and work.
//
// Start-up, once the scene exists:  AudioService::Open(scene.time(), headless);
// and before SDL shuts down:        AudioService::Close();

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/null_audio_backend.h"

#include <filesystem>
#include <memory>

namespace velkora {

struct Time;

class AudioService final {
 public:
  AudioService() = delete;

  static AudioBackend& Backend();
  static AudioClipLibrary& Clips();

  // `--mute`: the next Open touches no sound device and plays nothing (cues are still recorded).
  static void SetMuted(bool muted);
  static bool Muted();

  // Loads the clips of `clipDirectory` (DefaultClipDirectory() when empty) and picks the backend: the
  // null one for a headless run (logging every cue) or a muted one; else the sound device, and when no
  // device opens, one log line and the null one, and the game goes on. `time` is the scene's time and
  // must outlive the backend.
  static void Open(const Time& time, bool headless, const std::filesystem::path& clipDirectory = {});
  // Puts `backend` in place of the current one (tests: a NullAudioBackend on their scene's time).
  static void Use(std::unique_ptr<AudioBackend> backend);
  // Closes the device, if one is open, and goes back to a null backend without a clock. Call it before
  // SDL shuts down.
  static void Close();

  // The backend in use when it is the null one (what tests and scenarios check), else null.
  static NullAudioBackend* Recorder();

  // $VELKORA_SOUND_DIR when set, else the folder the build synthesises the clips into.
  static std::filesystem::path DefaultClipDirectory();
};

}  // namespace velkora
