#include "platform/audio/audio_service.h"

#include "platform/game_data.h"

#include "platform/audio/audio_error.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/log.h"

#include <cstdlib>
#include <utility>

namespace velkora {

namespace {

struct ServiceState {
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  AudioClipLibrary clips;
  bool muted = false;
};

// Built on the first call, so static initialisers in other files can already use it.
ServiceState& State() {
  static ServiceState state;
  return state;
}

}  // namespace

AudioBackend& AudioService::Backend() { return *State().backend; }

AudioClipLibrary& AudioService::Clips() { return State().clips; }

void AudioService::SetMuted(bool muted) { State().muted = muted; }

bool AudioService::Muted() { return State().muted; }

void AudioService::Open(const Time& time, bool headless, const std::filesystem::path& clipDirectory) {
  const std::filesystem::path folder = clipDirectory.empty() ? DefaultClipDirectory() : clipDirectory;
  const size_t loaded = Clips().LoadDirectory(folder);
  Log::Format("{} sound clips from {}", loaded, folder.string());

  // The device closes before another backend is chosen, so a reopen can open it again.
  Close();
  if (!headless && !Muted()) {
    try {
      Use(SdlAudioBackend::Open());
      return;
    } catch (const AudioError& e) {
      Log::Format("Sound is off: {}", e.what());
    }
  }
  auto recorder = std::make_unique<NullAudioBackend>(&time);
  // A muted run, or one whose device failed, records its cues without logging them.
  recorder->SetLogCues(headless);
  Use(std::move(recorder));
}

void AudioService::Use(std::unique_ptr<AudioBackend> backend) {
  // The old backend goes before the new one is kept, as only one device may be open at a time.
  State().backend.reset();
  // Null selects the clockless null backend, which is what Close relies on.
  State().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioService::Close() { Use(nullptr); }

NullAudioBackend* AudioService::Recorder() { return dynamic_cast<NullAudioBackend*>(State().backend.get()); }

std::filesystem::path AudioService::DefaultClipDirectory() {
  if (const char* dir = std::getenv("VELKORA_SOUND_DIR"); dir && *dir) return dir;
  return GameData::Current().sound;
}

}  // namespace velkora
