#pragma once
// The lines of the screens that show what the game service keeps (leaderboards, achievements): a
// ScrollList whose object carries this component, and rows of ServiceLineRow that each show one line.
// A screen fills `lines` and calls Show; the rows draw them.

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/scroll_list_row.h"

#include <string>
#include <vector>

namespace velkora {

class Image;
class ScrollList;
class Text;

struct ServiceLine {
  std::string title;
  std::string detail;
  std::string value;
  std::string icon;  // a sprite name; empty hides the icon
  bool lit = true;   // white when lit (a score, an achievement unlocked), grey otherwise
};

class ServiceLineList final : public Component {
  VELKORA_COMPONENT(ServiceLineList)

 public:
  std::vector<ServiceLine> lines;

  // Lays the ScrollList beside it out for `shown` from the top.
  void Show(std::vector<ServiceLine> shown);
  const ServiceLine* Line(int index) const;
};

class ServiceLineRow final : public ScrollListRow {
  VELKORA_COMPONENT(ServiceLineRow)

 public:
  Ref<Text> titleText;
  Ref<Text> detailText;
  Ref<Text> valueText;
  Ref<Image> iconImage;

  void Fields(FieldVisitor& v) override;
  void Reload(ScrollList& list, int index) override;
};

}  // namespace velkora
