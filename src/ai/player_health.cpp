/*
 * Takes damage off the player's health, mirrors it on the HUD and fails the level when it runs
 * out. onCreate sets the maximum that show() divides by.
 */
#include "ai/player_health.h"

#include <algorithm>
#include <string>

#include "core/game_manager.h"

void PlayerHealth::describe(eng::TypeBuilder& t) {
  t.field("Health", &PlayerHealth::Health)
      .above(0)
      .field("healthBar", &PlayerHealth::healthBar)
      .field("healthText", &PlayerHealth::healthText)
      .state("MaxHealth", &PlayerHealth::MaxHealth)
      .state("isDown", &PlayerHealth::isDown)
      .op("DealDamage", &PlayerHealth::DealDamage);
}

void PlayerHealth::onCreate() {
  instance_ = this;
  MaxHealth = Health;
  show();
}

void PlayerHealth::show() {
  // 25 of 100 fills 0.25; a maximum of 0 gives an empty bar instead of a division by zero.
  if (eng::Image* bar = healthBar.get())
    bar->setFillAmount(MaxHealth > 0 ? std::clamp(float(Health) / float(MaxHealth), 0.0f, 1.0f)
                                     : 0);
  if (eng::Text* text = healthText.get()) text->setText(std::to_string(std::max(Health, 0)));
}

void PlayerHealth::DealDamage(int damage) {
  // Zero or negative damage is ignored, so this cannot heal.
  if (isDown || damage <= 0) return;
  Health = std::max(Health - damage, 0);
  show();
  if (Health > 0) return;
  // Set before LevelFailed, so damage dealt during that call is ignored.
  isDown = true;
  if (GameManager* gm = GameManager::Instance.get()) gm->LevelFailed();
}
