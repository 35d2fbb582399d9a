#pragma once
// A coin display: every text of coinsTexts shows the saved "Coins" when the display is enabled,
// on UpdateCurrencyTexts, and whenever the balance changes while it is enabled (every earner and
// spender tells EventManager::UpdateCoins, base/coin_balance.h), so each payment shows at once
// on every panel that has one.
//
// `instance` is the display created last.
// Scene fields: coinsTexts. Operations: UpdateCurrencyTexts.
// Hooks: onCreate, onEnable, onDisable.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event_hub.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

class CurrencyUpdater : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<CurrencyUpdater> instance;

  std::vector<eng::Ref<eng::Text>> coinsTexts;

  void UpdateCurrencyTexts();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  eng::Subscription coins_;
};
