/*
 * Fills the coin line once, at start, from the saved total; an unset text reference is skipped.
 */
#include "garage/read_total_coins.h"

#include <string>

#include "base/saved_keys.h"

void ReadTotalCoins::describe(eng::TypeBuilder& t) {
  t.field("coinsTXT", &ReadTotalCoins::coinsTXT);
}

void ReadTotalCoins::onStart() {
  if (eng::Text* text = coinsTXT.get())
    text->setText("Total Score : " + std::to_string(SavedKeys::Coins.get()));
}
