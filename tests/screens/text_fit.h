#pragma once
// How wide a text key is drawn by the game's font, in the language where it is widest: what a label or
// line must have room for, whatever the player's language.

#include "content/game_data_base.h"
#include "platform/render/font.h"
#include "records/system_language.h"

#include <algorithm>
#include <memory>
#include <string>

namespace velkora::test {

class TextFit {
 public:
  TextFit() : font_(Font::Open(FontLocator().Locate(std::nullopt))) {}

  // The widest of the key's three texts at `fontSize`, with that text for a failure's message.
  std::pair<int, std::string> Widest(const std::string& key, float fontSize) {
    std::pair<int, std::string> widest{0, key};
    for (SystemLanguage language : {SystemLanguage::Korean, SystemLanguage::English, SystemLanguage::Japanese}) {
      const std::string shown = GameDataBase::Inst()->FindLocalizationsText(key, language);
      const int width = font_->Measure(shown, static_cast<int>(fontSize));
      if (width > widest.first) widest = {width, shown};
    }
    return widest;
  }

 private:
  std::unique_ptr<Font> font_;
};

}  // namespace velkora::test
