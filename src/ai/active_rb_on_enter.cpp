/*
 * Switches gravity on for the listed bodies at a matching trigger entry; nothing here switches it
 * off again.
 */
#include "ai/active_rb_on_enter.h"

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

void ActiveRbOnEnter::describe(eng::TypeBuilder& t) {
  t.field("rigidbody", &ActiveRbOnEnter::rigidbody).field("tag", &ActiveRbOnEnter::tag);
}

void ActiveRbOnEnter::onTriggerEnter(eng::Collider& other) {
  // Either tag is enough: an untagged collider still counts when its body's object matches.
  if (!other.object().compareTag(tag) && !other.bodyObject().compareTag(tag)) return;
  for (const eng::Ref<eng::Rigidbody>& r : rigidbody)
    if (eng::Rigidbody* body = r.get()) body->setUseGravity(true);
}
