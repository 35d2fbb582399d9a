#pragma once
// A UI button. A press runs the code listeners in the order they were added, then the
// operations bound in scene data. Removing every listener leaves the scene bindings in place.
// Scene fields: interactable, onClick (bindings). State: clickCount.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/listener_list.h"
#include "platform/core/op_binding.h"

namespace eng {

class Button : public Component {
 public:
  static void describe(TypeBuilder& t);

  bool interactable = true;
  std::vector<OpBinding> onClick;  // operations bound in scene data

  ListenerId addListener(std::function<void()> fn) { return listeners_.add(std::move(fn)); }
  bool removeListener(ListenerId id) { return listeners_.remove(id); }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  // The whole list, for another button to take over (copy) or to inspect.
  ListenerList<>& clickListeners() { return listeners_; }
  const ListenerList<>& clickListeners() const { return listeners_; }

  // What a press does: nothing unless the button is interactable, enabled and its object
  // active; true when the press was taken.
  bool click();
  int clickCount() const { return clicks_; }  // presses taken

 private:
  ListenerList<> listeners_;
  int clicks_ = 0;
};

}  // namespace eng
