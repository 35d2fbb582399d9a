// Every saved key whose value picks an entry of a list (the quest chain of both quest modes, the
// characters and what they wear, the driver pictures, the older levels, the control types), fed
// what no build writes: -1, the smallest and the largest int, and one past the end of the list
// the scene configures. Under the sanitizers a read outside a list fails the test; each value is
// brought into range by its rule or refused with a warning naming the key.
#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include "core/car_input.h"
#include "core/current_player.h"
#include "core/success.h"
#include "core/top_bar_script.h"
#include "platform/core/log.h"
#include "platform/media/animator.h"
#include "platform/ui/image.h"
#include "quest_fixture.h"
#include "services/rate_driver.h"

namespace quest_testing {
namespace {

enum class Fed { MinusOne, Smallest, Largest, OnePastTheEnd };

class SavedIndex;

struct IndexKey {
  const char* key;
  int entries;  // the list the scene configures for it
  void (SavedIndex::*check)(const char* key, int value);
};

void PrintTo(const IndexKey& k, std::ostream* os) {
  *os << k.key;
}
void PrintTo(Fed f, std::ostream* os) {
  static const char* const kNames[] = {"-1", "INT_MIN", "INT_MAX", "one past the end"};
  *os << kNames[static_cast<int>(f)];
}

class SavedIndex : public QuestTest,
                   public ::testing::WithParamInterface<std::tuple<IndexKey, Fed>> {
 public:
  void run() {
    const auto& [row, fed] = GetParam();
    const int value = fed == Fed::MinusOne   ? -1
                      : fed == Fed::Smallest ? INT_MIN
                      : fed == Fed::Largest  ? INT_MAX
                                             : row.entries;
    store.setInt(row.key, value);
    (this->*row.check)(row.key, value);
  }

  bool warned(const std::string& text) { return eng::Log::contains(text, eng::LogLevel::Warning); }

  // The quest chain: the next quest wraps to the first past the end, and a negative level, which
  // would index before the list, is level 0. The level counts on from there without overflow.
  void questChain(const char* key, int value) {
    const bool gangster = std::string(key) == "GangsterLevelNum";
    Quest* q0 = makeQuest("Q0", {ofType(QuestTypes::Kill)});
    Quest* q1 = makeQuest("Q1", {ofType(QuestTypes::Kill)});
    Quest* q2 = makeQuest("Q2", {ofType(QuestTypes::Kill)});
    makeScene({q0, q1, q2}, gangster ? Mode::Gangster : Mode::Camper);
    qm->ServeQuestAccordingly();
    EXPECT_EQ(qm->_quest, 0);
    EXPECT_TRUE(qm->isCallRinging);
    qm->InitiateSpecificQuest();
    EXPECT_EQ(qm->currentQuest.get(), q0);

    const int level = value < 0 ? 0 : gangster && value >= 11 ? value - 10 : value;
    EXPECT_EQ(gangster ? gm->currentGangsterLevel : gm->currentCamperLevel, level);
    EXPECT_EQ(warned("saved " + std::string(key) + " " + std::to_string(value) + " is below 0"),
              value < 0);
    const std::string n = std::to_string(static_cast<long long>(level) + 1);
    EXPECT_TRUE(logged(gangster ? "M_C_L_" + n + "_ST" : "CV_L_" + n + "_ST")) << n;

    qm->CompleteQuest();
    const int goneOnTo = level == INT_MAX ? INT_MAX : level + 1;
    EXPECT_EQ(gangster ? gm->currentGangsterLevel : gm->currentCamperLevel, goneOnTo);
    EXPECT_EQ(onDisk(key), goneOnTo) << "the level gone on to is saved";
  }

  // The characters and what each wears: an index with no entry shows nothing for it.
  void dressing(const char* key, int value) {
    const bool player = std::string(key) == "Player";
    if (!player) store.setInt("Player", 1);
    eng::SceneObject* rig = e.createObject("Rig");
    auto* animator = rig->addComponent<eng::Animator>();
    animator->avatar = "before";
    eng::SceneObject* o = inactive("Dressed", rig);
    auto* dressed = o->addComponent<CurrentPlayer>();
    dressed->avatar = {"rig0", "rig1"};
    dressed->CurrentPlayer1 = 1;
    for (int c = 0; c < 2; ++c) {
      PlayerInfo info;
      const std::string name = "Character" + std::to_string(c);
      info.Player = inactive(name);
      for (int i = 0; i < 2; ++i) {
        info.PlayerFace.push_back(inactive(name + " face"));
        info.playerHairs.push_back(inactive(name + " hair"));
        info.playerOutfits.push_back(inactive(name + " outfit"));
      }
      dressed->PlayerInfoData.push_back(info);
    }
    o->setActive(true);
    frames(1);

    const PlayerInfo& worn = dressed->PlayerInfoData[1];
    EXPECT_EQ(shown(worn.Player.get()), !player);
    EXPECT_EQ(animator->avatar, player ? "before" : "rig1");
    const std::string k(key);
    const auto count = [](const std::vector<eng::ObjectRef>& list) {
      int n = 0;
      for (const eng::ObjectRef& r : list) n += shown(r.get()) ? 1 : 0;
      return n;
    };
    EXPECT_EQ(count(worn.PlayerFace), player || k == "SelectedFace" ? 0 : 1);
    EXPECT_EQ(count(worn.playerHairs), player || k == "SelectedHair" ? 0 : 1);
    EXPECT_EQ(count(worn.playerOutfits), player || k == "SelectedOutfit" ? 0 : 1);
    EXPECT_FALSE(shown(dressed->PlayerInfoData[0].Player.get()));
    EXPECT_TRUE(warned("CurrentPlayer: saved " + k + " " + std::to_string(value) +
                       " names none of the 2 entries"));
  }

  // The driver pictures of the top bar and of the rate panel: the nearest picture, with a warning.
  void driverPicture(const char*, int value) {
    auto* picture = e.createObject("Picture")->addComponent<eng::Image>();
    picture->sprite = "before";
    eng::SceneObject* bar = inactive("TopBar");
    auto* top = bar->addComponent<TopBarScript>();
    top->CurrentDriver = {"driver0", "driver1"};
    top->NewCurrentDriver = picture;
    auto* portrait = e.createObject("Portrait")->addComponent<eng::Image>();
    portrait->sprite = "before";
    eng::SceneObject* rate = inactive("Rate");
    auto* panel = rate->addComponent<rateDriver>();
    panel->Drivers = {"driver0", "driver1"};
    panel->NewCurrentDriver = portrait;
    bar->setActive(true);
    rate->setActive(true);
    frames(1);
    const char* nearest = value < 0 ? "driver0" : "driver1";
    EXPECT_EQ(picture->sprite, nearest);
    EXPECT_EQ(portrait->sprite, nearest);
    EXPECT_TRUE(warned("TopBarScript: saved CurrentDriver " + std::to_string(value)));
    EXPECT_TRUE(warned("rateDriver: no portrait for CurrentDriver " + std::to_string(value)));
  }

  // The older levels run 0 to 19 and start over after the last: so does a level outside them.
  void olderLevel(const char*, int value) {
    eng::SceneObject* o = inactive("Success");
    auto* success = o->addComponent<Success>();
    success->vehicleType = VehicleType::Car;
    o->setActive(true);
    success->Continue();
    EXPECT_EQ(onDisk("LevelNum", -7), 0);
    EXPECT_TRUE(warned("Success: saved LevelNum " + std::to_string(value)));
  }

  // The control types 0 (arrows), 1 (wheel) and 2 (tilt): another leaves the sets as the scene
  // shows them, and the switch goes back to the arrows.
  void controlType(const char*, int value) {
    eng::SceneObject* o = inactive("Controls");
    auto* c = o->addComponent<CarInput>();
    c->arrowControlls = e.createObject("Arrows", o);
    c->steeringWheelControll = e.createObject("Wheel Set", o);
    c->arrowControlSelectBtn = e.createObject("Arrow Button", o);
    c->steeringControlSelectBtn = e.createObject("Wheel Button", o);
    o->setActive(true);
    c->CheckControlsStatus();
    EXPECT_EQ(c->controllType, value);
    EXPECT_TRUE(shown(c->arrowControlls.get()));
    EXPECT_TRUE(shown(c->steeringWheelControll.get()));
    c->SwitchControl();
    EXPECT_EQ(c->controllType, 0);
    EXPECT_EQ(onDisk("Controll", -7), 0);
  }
};

const IndexKey kKeys[] = {
    {"CamperLevelNum", 3, &SavedIndex::questChain},
    {"GangsterLevelNum", 3, &SavedIndex::questChain},
    {"Player", 2, &SavedIndex::dressing},
    {"SelectedFace", 2, &SavedIndex::dressing},
    {"SelectedHair", 2, &SavedIndex::dressing},
    {"SelectedOutfit", 2, &SavedIndex::dressing},
    {"CurrentDriver", 2, &SavedIndex::driverPicture},
    {"LevelNum", 20, &SavedIndex::olderLevel},
    {"Controll", 3, &SavedIndex::controlType},
};

TEST_P(SavedIndex, IsBroughtIntoRangeOrRefused) {
  run();
}

std::string keyAndValue(const ::testing::TestParamInfo<SavedIndex::ParamType>& i) {
  static const char* const kFed[] = {"MinusOne", "Smallest", "Largest", "OnePastTheEnd"};
  return std::string(std::get<0>(i.param).key) + "_" + kFed[static_cast<int>(std::get<1>(i.param))];
}

INSTANTIATE_TEST_SUITE_P(Keys, SavedIndex,
                         ::testing::Combine(::testing::ValuesIn(kKeys),
                                            ::testing::Values(Fed::MinusOne, Fed::Smallest,
                                                              Fed::Largest, Fed::OnePastTheEnd)),
                         keyAndValue);

}  // namespace
}  // namespace quest_testing
