/*
 * Plays one sound per click; the volume field affects only otherSound, and without a sound system
 * the click is silent.
 */
#include "shell/button_sound.h"

#include "shell/sound_system.h"

namespace velkora {

void ButtonSound::OnPointerClick(const PointerEvent&) {
  SoundSystem* sound = SoundSystem::Inst();
  if (!sound) return;
  if (otherSound.empty()) {
    sound->PlayDefaultButtonSound(kDefaultClickVolume);
  } else {
    sound->PlayOneShot(otherSound, volume);
  }
}

}  // namespace velkora
