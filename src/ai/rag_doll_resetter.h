#pragma once
// On a ragdoll kept under its owner: when it is switched off it goes back to its place (local
// position zero, no local turn), so the next time it shows it shows where its owner stands.
// Hooks: onDisable.
#include "platform/core/component.h"

class RagDollResetter : public eng::Component {
 public:
  static void describe(eng::TypeBuilder&) {}

 protected:
  void onDisable() override;
};
