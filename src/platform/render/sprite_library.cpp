#include "platform/render/sprite_library.h"

#include "platform/render/sprite_sheet_library.h"

namespace velkora {

namespace {

SpriteLibrary* current = nullptr;

}  // namespace

SpriteLibrary& SpriteLibrary::Current() {
  if (current) return *current;
  // Until the game installs its sheets every name is missing, which draws nothing and says so once.
  static SpriteSheetLibrary empty;
  return empty;
}

void SpriteLibrary::SetCurrent(SpriteLibrary* library) { current = library; }

}  // namespace velkora
