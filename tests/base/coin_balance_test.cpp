// The coin balance: every earning and spending reads, changes and writes "Coins" at once and
// tells the displays; a spend never goes below 0, an earning never wraps.
#include "base/coin_balance.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/prefs/prefs_store.h"

namespace {

// Runs CoinBalance's earn and spend against a private store and checks the value returned, the
// number left under "Coins" and the totals sent through UpdateCoins. The fixture collects those
// totals in `told`, so a refused change shows as an empty list. Members are destroyed in reverse
// order, so the subscription goes before the vector its callback fills, and the scope before the
// store it refers to.
class CoinBalanceTest : public ::testing::Test {
 protected:
  eng::PrefsStore store_{""};
  eng::PrefsScope use_{store_};
  std::vector<int> told;
  eng::Subscription heard_ =
      EventManager::UpdateCoins.subscribe([this](int total) { told.push_back(total); });
};

TEST_F(CoinBalanceTest, EarningsAndSpendsChangeTheSavedBalanceAndTellTheDisplays) {
  const struct {
    const char* what;
    int before;
    bool earn;
    int amount;
    // For a spend this is the value returned. For both kinds it also says whether exactly one
    // notice, carrying the new total, is expected.
    bool taken;
    int after;
  } cases[] = {
      {"a quest's reward", 40, true, 500, true, 540},
      {"a purchase it can pay", 900, false, 300, true, 600},
      {"a purchase of exactly the balance", 300, false, 300, true, 0},
      {"a purchase one coin short", 299, false, 300, false, 299},
      {"a purchase from nothing", 0, false, 1, false, 0},
      {"a free purchase", 0, false, 0, true, 0},
      {"an earning at the top stops there", INT_MAX - 10, true, 1000, true, INT_MAX},
      {"a negative price is no refund", 50, false, -100, false, 50},
      {"a negative earning takes nothing", 50, true, -100, false, 50},
      {"a damaged negative balance pays for nothing", -20, false, 0, false, -20},
  };
  for (const auto& c : cases) {
    store_.setInt("Coins", c.before);
    told.clear();
    if (c.earn)
      EXPECT_EQ(CoinBalance::earn(c.amount), c.after) << c.what;
    else
      EXPECT_EQ(CoinBalance::spend(c.amount), c.taken) << c.what;
    EXPECT_EQ(store_.getInt("Coins"), c.after) << c.what;
    if (c.taken)
      EXPECT_EQ(told, std::vector<int>{c.after}) << c.what;
    else
      EXPECT_TRUE(told.empty()) << c.what << ": nothing changed, nothing told";
  }
}

TEST_F(CoinBalanceTest, EachChangeReadsTheBalanceAnewSoChangesInOneFrameAddUp) {
  CoinBalance::earn(30);
  CoinBalance::earn(30);
  // This write bypasses CoinBalance, so no notice is sent: 30 + 30 + 5 = 65 is then spent in full,
  // and `told` goes from 60 straight to 0.
  store_.setInt("Coins", store_.getInt("Coins") + 5);  // another writer in between
  EXPECT_TRUE(CoinBalance::spend(65));
  EXPECT_EQ(store_.getInt("Coins"), 0);
  EXPECT_EQ(told, (std::vector<int>{30, 60, 0}));
}

}  // namespace
