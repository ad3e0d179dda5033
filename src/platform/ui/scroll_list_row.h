#pragma once
// The base of a component that fills a ScrollList row for the index the list gives it. Implementations
// call the base's Reload first, then fill themselves in.

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace velkora {

class ScrollList;

class ScrollListRow : public Component {
 public:
  // The row now shows row `index` (0 for the first) of `list`.
  virtual void Reload(ScrollList& list, int index);
  // The row keeps its index and is asked to refresh what it shows.
  virtual void SelfReload() {}

  ScrollList* List() const { return list_.Get(); }
  int Index() const { return index_; }

 private:
  Ref<ScrollList> list_;
  int index_ = -1;
};

}  // namespace velkora
