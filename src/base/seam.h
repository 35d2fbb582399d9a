#pragma once
// How a game library asks something of a component of a library built on top of it (the levels,
// the tutorial) without including it, when it needs an answer: the lower library names what it
// needs as a small interface I on this floor, and the later component implements I and attaches
// itself while it serves its scene. What needs no answer goes up as an event on the hub instead
// (base/game_events.h).
//
//   class LevelStuff : public eng::Component, public LevelSetup {
//     void onCreate() override { Seam<LevelSetup>::attach(*this, *this); }
//     void onDestroy() override { Seam<LevelSetup>::detach(*this); }
//   };
//   if (LevelSetup* level = Seam<LevelSetup>::current()) coins += level->levelReward();
//
// current() reads none once the attached component is destroyed (whatever the unload order, with
// or without detach), so nothing dangles; the caller then does what it does when an optional
// object is missing: nothing. Whether the first or the latest component keeps the seam is the
// implementer's rule (attach replaces; attachFirst keeps a live one).
//
// It also keeps a library's own scene-wide part that lives inside a component of a library above
// (the fuel watch inside the game manager): Seam<FuelWatch>::current() is the scene's watch.
// Header-only. Main thread only.
#include "platform/core/component.h"
#include "platform/core/handle.h"

template <class I>
class Seam {
 public:
  static I* current() { return owner_.get() ? impl_ : nullptr; }
  // The component behind current(), or null.
  static eng::Component* owner() { return owner_.get(); }

  static void attach(eng::Component& owner, I& impl) {
    owner_ = &owner;
    impl_ = &impl;
  }
  // Attaches unless a live component holds the seam already; true when this one holds it now.
  static bool attachFirst(eng::Component& owner, I& impl) {
    if (!current()) attach(owner, impl);
    return owner_.get() == &owner;
  }
  // Lets go when this owner holds the seam (a later one may have replaced it).
  static void detach(const eng::Component& owner) {
    if (owner_.get() != &owner) return;
    owner_.reset();
    impl_ = nullptr;
  }

 private:
  static inline eng::Ref<eng::Component> owner_;
  static inline I* impl_ = nullptr;
};
