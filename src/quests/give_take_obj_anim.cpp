/*
 * Turns an animator's state exits into calls on ObjectsHolder. The listener exists only while the
 * component is enabled: onEnable keeps both the animator and the listener id, and onDisable needs
 * both to remove it.
 */
#include "quests/give_take_obj_anim.h"

#include "platform/core/scene_object.h"
#include "quests/objects_holder.h"

void GiveTakeObjAnim::describe(eng::TypeBuilder& t) {
  t.field("animator", &GiveTakeObjAnim::animator)
      .field("stateName", &GiveTakeObjAnim::stateName)
      .field("isGiver", &GiveTakeObjAnim::isGiver)
      .state("exits", &GiveTakeObjAnim::exits)
      .op("OnStateExit", &GiveTakeObjAnim::OnStateExit);
}

void GiveTakeObjAnim::onEnable() {
  // Kept apart from `animator`, so the listener is removed from the right one even if that field
  // changes while enabled.
  listened_ = animator ? animator.get() : object().getComponent<eng::Animator>();
  eng::Animator* a = listened_.get();
  if (!a) return;
  listener_ = a->stateExitListeners().add(
      [self = eng::Ref<GiveTakeObjAnim>(this)](const std::string& state) {
        // Resolved at each call, so an exit reported after the hook is gone does nothing.
        GiveTakeObjAnim* hook = self.get();
        if (hook && state == hook->stateName) hook->OnStateExit();
      });
}

void GiveTakeObjAnim::onDisable() {
  if (eng::Animator* a = listened_.get(); a && listener_) a->stateExitListeners().remove(listener_);
  listener_ = 0;
  listened_ = nullptr;
}

void GiveTakeObjAnim::OnStateExit() {
  ++exits;
  ObjectsHolder* hands = ObjectsHolder::instance.get();
  if (!hands) return;
  if (isGiver)
    hands->ObjectDropped();
  else
    hands->ObjectPickedUp();
}
