#pragma once
// The player's health in the gangster mode, which gunmen's shots take down (EnemyAI::CheckTarget
// hands each hit's ShootDamage here). At 0 the level is lost: the game manager's LevelFailed,
// once, and nothing more is taken. The HUD's bar shows what is left (fillAmount Health /
// MaxHealth) and its text the number.
//
// The latest one created serves its scene (current(); none once it is gone), so a scene without
// one takes no damage.
// Scene fields: Health (100, above 0), healthBar (an image), healthText. State: MaxHealth (taken
// when created), isDown. Operations: DealDamage(int). Hooks: onCreate.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class PlayerHealth : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static PlayerHealth* current() { return instance_.get(); }

  int Health = 100;
  int MaxHealth = 0;
  eng::Ref<eng::Image> healthBar;
  eng::Ref<eng::Text> healthText;
  bool isDown = false;

  void DealDamage(int damage);

 protected:
  void onCreate() override;

 private:
  void show();
  static inline eng::Ref<PlayerHealth> instance_;
};
