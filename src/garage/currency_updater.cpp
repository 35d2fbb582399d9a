/*
 * Keeps a set of texts equal to the saved coin balance by rewriting them on enable and on each
 * coin event until disabled.
 */
#include "garage/currency_updater.h"

#include <string>

#include "base/event_manager.h"
#include "base/saved_keys.h"

void CurrencyUpdater::describe(eng::TypeBuilder& t) {
  t.field("coinsTexts", &CurrencyUpdater::coinsTexts)
      .op("UpdateCurrencyTexts", &CurrencyUpdater::UpdateCurrencyTexts);
}

void CurrencyUpdater::onCreate() {
  instance = this;
}

void CurrencyUpdater::onEnable() {
  // Written at once, because changes made while the display was disabled were not heard.
  UpdateCurrencyTexts();
  coins_ = EventManager::UpdateCoins.subscribe([this](int) { UpdateCurrencyTexts(); });
}

void CurrencyUpdater::onDisable() {
  // Dropping the subscription ends the callback, which captures this.
  coins_ = {};
}

// The saved balance, not the total an event carried: the key is the balance.
void CurrencyUpdater::UpdateCurrencyTexts() {
  const std::string coins = std::to_string(SavedKeys::Coins.get());
  for (const eng::Ref<eng::Text>& ref : coinsTexts)
    if (eng::Text* text = ref.get()) text->setText(coins);
}
