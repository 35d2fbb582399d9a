#pragma once
// What the device's back key (Input::kBackKey, Escape at a desk) does on a screen: presses the
// button of the topmost screen that has one. A BackKey on a panel (or a HUD) names the button
// the key presses while the panel is shown; of all the BackKeys whose objects are active when
// the key goes down, the one of highest priority acts, and of equal ones the one shown last (a
// panel opened over another). Only that one: the key goes no further.
//
// A BackKey with no button (and none on its own object) takes the key and does nothing with it,
// for a panel with no way back that must not let the key reach what is under it. A button that
// would not take a press (not interactable, inactive) is the same: nothing happens.
//
// A screen that acts on the key itself (a menu's own way out) asks the router whether a BackKey
// took the key this frame (BackKeyRouter::tookKey), so the key does one thing: a panel shown
// over the screen closes, and the screen under it does not act as well.
//
// Scene fields: button (default: the Button on the object), priority (0).
// Hooks: onEnable, onDisable. The choosing runs in a system before the components' onUpdate.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/system.h"
#include "platform/ui/button.h"

namespace eng {

class BackKey : public Component {
 public:
  static void describe(TypeBuilder& t);

  Ref<Button> button;
  int priority = 0;

  // The button the key presses, or null.
  Button* target() const;
  // The order it was last shown in, for ties.
  unsigned long shownAt() const { return shownAt_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  unsigned long shownAt_ = 0;
};

class BackKeyRouter : public System {
 public:
  explicit BackKeyRouter(Engine& e) : engine_(e) {}
  void add(BackKey& k);
  void remove(BackKey& k);
  // The BackKey the key reaches now, or null.
  BackKey* current() const;
  // Presses current()'s button; true when a button took the press.
  bool press();
  // Whether the back key went down this frame and a BackKey took it (pressed or not).
  bool tookKey() const { return took_; }
  unsigned long nextShown() { return ++shown_; }

  void beforeUpdate() override;
  // With the UI pointer: after the input's edges are read, before they are cleared.
  int order() const override { return -10; }

 private:
  Engine& engine_;
  std::vector<Ref<BackKey>> keys_;
  unsigned long shown_ = 0;
  bool took_ = false;
};

}  // namespace eng
