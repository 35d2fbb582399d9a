/*
 * Decides which button a press of the back key reaches. Enabled BackKeys list themselves with the
 * router under a rising shown number, and beforeUpdate picks one through current and clicks its
 * button. took_ holds from one beforeUpdate to the next.
 */
#include "platform/ui/back_key.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace eng {

void BackKey::describe(TypeBuilder& t) {
  t.field("button", &BackKey::button).field("priority", &BackKey::priority);
}

Button* BackKey::target() const {
  if (Button* b = button.get()) return b;
  return object().getComponent<Button>();
}

void BackKey::onEnable() {
  BackKeyRouter& router = engine().system<BackKeyRouter>();
  shownAt_ = router.nextShown();
  router.add(*this);
}

void BackKey::onDisable() {
  if (BackKeyRouter* router = engine().findSystem<BackKeyRouter>()) router->remove(*this);
}

void BackKeyRouter::add(BackKey& k) {
  // Keeps a key from being listed twice, and drops entries whose BackKey is gone.
  remove(k);
  keys_.emplace_back(&k);
}

void BackKeyRouter::remove(BackKey& k) {
  std::erase_if(keys_, [&](const Ref<BackKey>& r) { return !r || r.get() == &k; });
}

BackKey* BackKeyRouter::current() const {
  BackKey* best = nullptr;
  for (const Ref<BackKey>& r : keys_) {
    BackKey* k = r.get();
    if (!k || !k->isActiveAndEnabled()) continue;
    // With priorities 0, 0 and 1 shown at 5, 8 and 2, the third wins; without it, the one shown at
    // 8.
    if (!best || k->priority > best->priority ||
        (k->priority == best->priority && k->shownAt() > best->shownAt()))
      best = k;
  }
  return best;
}

bool BackKeyRouter::press() {
  BackKey* k = current();
  Button* b = k ? k->target() : nullptr;
  return b && b->click();
}

void BackKeyRouter::beforeUpdate() {
  took_ = false;
  if (!engine_.system<Input>().keyDown(Input::kBackKey)) return;
  // Noted before press, whose click may hide the panel and so change what current gives.
  took_ = current() != nullptr;
  press();
}

}  // namespace eng
