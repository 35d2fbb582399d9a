// The rate dialog and the driver's star row: offered until rated, the store page through the
// browser, the flow handed back to the scene's game manager on the hub.
#include "services/rate_us_dialg.h"

#include <gtest/gtest.h>

#include "base/game_events.h"
#include "platform/os/system_browser.h"
#include "services/rate_driver.h"
#include "services_fixture.h"

namespace {

using services_testing::AdsTest;
using services_testing::Strings;

// Stands in for the gameplay scene's manager: records what the dialogs hand back, as the
// operations the real one runs for it.
class FakeGameManager : public eng::Component {
 public:
  Strings calls;

 protected:
  void onEnable() override {
    // The handler captures this, so done_ is reset in onDisable and the subscription lives no
    // longer than the enabled component.
    done_ = engine().events().subscribe<RateDialogDone>([this](const RateDialogDone& e) {
      calls.push_back(e.rated ? "LevelComplete" : "rateusClose");
    });
  }
  void onDisable() override { done_.reset(); }

 private:
  eng::Subscription done_;
};

class RateTest : public AdsTest {
 protected:
  RateTest() {
    // The fake answers only to RateDialogDone, so what the tests read from calls is the event the
    // dialog or the star row published.
    gm = e.createObject("GameManager")->addComponent<FakeGameManager>();
    // With this set, opened() lists the addresses the code asked for, and the tests compare
    // against it. The ServicesTest destructor resets the settings, so the value does not reach
    // other tests.
    eng::Settings::instance().set("browser.recordOnly", true);
  }
  FakeGameManager* gm = nullptr;
};

TEST_F(RateTest, TheDialogIsOfferedUntilThePlayerRatesOnce) {
  eng::SceneObject* panel = e.createObject("Panel");
  // The panel starts hidden, so finding it active after ShowRateUS() proves that the call showed
  // it.
  panel->setActive(false);
  auto* dialog = e.createObject("Rate")->addComponent<RateUsDialg>();
  dialog->panel = panel;
  EXPECT_EQ(RateUsDialg::instance.get(), dialog);

  dialog->ShowRateUS();
  EXPECT_TRUE(panel->activeSelf());
  dialog->rateUsClose();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(gm->calls, Strings{"rateusClose"});
  dialog->ShowRateUS();
  EXPECT_TRUE(panel->activeSelf()) << "closing without rating leaves it offered";

  dialog->RateUs();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(store.getInt("rateUS"), 1);
  EXPECT_EQ(gm->calls, (Strings{"rateusClose", "LevelComplete"}));
  EXPECT_EQ(e.system<eng::SystemBrowser>().opened(),
            Strings{eng::Settings::instance().getString("urls.store")});
  dialog->ShowRateUS();
  EXPECT_FALSE(panel->activeSelf()) << "never again once rated";
}

TEST_F(RateTest, TheDialogGoingBringsTheRectangleBack) {
  // The ad manager has to finish initialising first, since the rectangle's flag is read from it
  // before and after the dialog goes.
  start();
  auto* dialog = e.createObject("Rate")->addComponent<RateUsDialg>();
  EXPECT_FALSE(m->rectBannerisShowing);
  dialog->object().setActive(false);
  EXPECT_TRUE(m->rectBannerisShowing);
}

TEST_F(RateTest, AStoreAddressThatIsNotAWebPageIsRefusedAndTheFlowGoesOn) {
  // A file address is not recorded as opened, yet LevelComplete still arrives: the event does not
  // depend on a page having been opened.
  eng::Settings::instance().set("urls.store", "file:///etc/passwd");
  auto* dialog = e.createObject("Rate")->addComponent<RateUsDialg>();
  dialog->RateUs();
  EXPECT_TRUE(e.system<eng::SystemBrowser>().opened().empty());
  EXPECT_EQ(gm->calls, Strings{"LevelComplete"});
}

TEST_F(RateTest, WithNoGameManagerTheButtonsSayWhyNothingFollows) {
  // gm is a plain pointer to the destroyed component, so nothing after this may use it.
  e.destroyImmediate(&gm->object());
  auto* dialog = e.createObject("Rate")->addComponent<RateUsDialg>();
  dialog->rateUsClose();
  EXPECT_TRUE(eng::Log::contains("no GameManager in the running scenes for rateusClose"));
}

class StarRowTest : public RateTest {
 protected:
  // Builds a row of five stars for a saved driver index. The stars, portraits and image are filled
  // in after addComponent, so the frame run at the end is what lets the component pick its
  // portrait from them.
  rateDriver* row(int driver) {
    store.setInt("CurrentDriver", driver);
    auto* r = e.createObject("Stars")->addComponent<rateDriver>();
    for (int i = 0; i < 5; ++i) r->Starts.push_back(e.createObject("Star" + std::to_string(i)));
    r->Drivers = {"driver-0", "driver-1", "driver-2"};
    r->NewCurrentDriver = e.createObject("Portrait")->addComponent<eng::Image>();
    frames(1);
    return r;
  }
  // One flag per star in the order of Starts, so a whole row can be compared at once.
  static std::vector<bool> lit(const rateDriver& r) {
    std::vector<bool> out;
    for (const eng::ObjectRef& s : r.Starts) out.push_back(s->activeSelf());
    return out;
  }
};

TEST_F(StarRowTest, StarsLightUpToThePressedOne) {
  rateDriver* r = row(1);
  // The index counts from zero and includes the pressed star, so 2 lights stars 0, 1 and 2.
  r->SelectStars(2);
  EXPECT_EQ(lit(*r), (std::vector<bool>{true, true, true, false, false}));
  // A lower press also puts out the stars above it: 1 and 2 go dark here.
  r->SelectStars(0);
  EXPECT_EQ(lit(*r), (std::vector<bool>{true, false, false, false, false}));
  // The last star has index 4, so 9 lights the whole row.
  r->SelectStars(9);
  EXPECT_EQ(lit(*r), std::vector<bool>(5, true));
  r->ResetStarts();
  EXPECT_EQ(lit(*r), std::vector<bool>(5, false));
  // With every star out, rate() still publishes the event with rated true.
  r->rate();
  EXPECT_EQ(gm->calls, Strings{"LevelComplete"});
}

TEST_F(StarRowTest, ThePortraitIsTheSavedDriversAndTheRectangleComesWithIt) {
  start();
  rateDriver* r = row(2);
  EXPECT_EQ(r->NewCurrentDriver->sprite, "driver-2");
  EXPECT_TRUE(m->rectBannerisShowing);
  // A saved index outside the list shows the nearest portrait, never one past the list.
  EXPECT_EQ(row(7)->NewCurrentDriver->sprite, "driver-2");
  EXPECT_TRUE(eng::Log::contains("no portrait for CurrentDriver 7", eng::LogLevel::Warning));
  // An index below the list is held at 0, just as 7 was held at 2, the last of three.
  EXPECT_EQ(row(-4)->NewCurrentDriver->sprite, "driver-0");
}

}  // namespace
