#pragma once
// The click of a button: sits beside the button on its object and plays when the button is clicked (a
// press and a release on it), its own clip when it has one, else the sound system's default click.

#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

#include <string>

namespace velkora {

class ButtonSound final : public Component, public PointerClickHandler {
  VELKORA_COMPONENT(ButtonSound)

 public:
  // The default click is quieter than a button's own sound.
  static constexpr float kDefaultClickVolume = 0.4f;

  std::string otherSound;  // empty: the default click
  float volume = 0.7f;

  void Fields(FieldVisitor& v) override {
    v("otherSound", otherSound);
    v("volume", volume);
  }

  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace velkora
