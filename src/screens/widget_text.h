#pragma once
// A text set through a layout's reference, which a layout may leave empty: then nothing is shown there.

#include "platform/scene/handle.h"
#include "platform/ui/text.h"

#include <string>
#include <utility>

namespace velkora {

inline void SetText(const Ref<Text>& widget, std::string value) {
  if (Text* text = widget.Get()) text->SetText(std::move(value));
}

}  // namespace velkora
