#pragma once
// How a game library reaches a component of a library built on top of it (the quests, the levels,
// the tutorial, the traffic) without including it: the lower library names what it needs as a
// small interface I, and the later component implements I and attaches itself while it serves
// its scene.
//
//   class QuestManager : public eng::Component, public QuestFlow {
//     void onCreate() override { Seam<QuestFlow>::attach(*this, *this); }
//     void onDestroy() override { Seam<QuestFlow>::detach(*this); }
//   };
//   if (QuestFlow* q = Seam<QuestFlow>::current()) q->StartQuestTimer(10);
//
// current() reads none once the attached component is destroyed (whatever the unload order, with
// or without detach), so nothing dangles; the caller then does what it does when an optional
// object is missing: nothing. Whether the first or the latest component keeps the seam is the
// implementer's rule (attach replaces; attachFirst keeps a live one).
//
// Header-only, so libraries below the gameplay core (fuel) use it too. Main thread only.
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
