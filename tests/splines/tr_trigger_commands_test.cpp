// Trigger commands: receiver lookup (self, objects, names through the shared cache, tags),
// omitted animators and what each command does to a receiver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "node_test_support.h"
#include "platform/media/animator.h"
#include "platform/media/audio.h"
#include "splines/tr_trigger_node.h"

namespace TrelvoPro::testing {
namespace {

// The object is given only along with kSceneObject, and the string is then left empty; name and
// tag receivers keep a null object.
TRCmdReceiver Receiver(TRCmdReceiverIdType type, std::string nameOrTag,
                       eng::SceneObject* o = nullptr) {
  TRCmdReceiver r;
  r.m_idType = type;
  r.m_nameOrTag = std::move(nameOrTag);
  r.m_sceneObj = o;
  return r;
}

// The scene object stays null and the delay 0, so a command built here has run by the time Fire
// returns. Tests fill in receivers, locator and the other fields afterwards, on the returned
// value.
TRCmd Cmd(TRCmdId id, float fValue = 0, std::string str = "") {
  return TRCmd(static_cast<int>(id), fValue, std::move(str), nullptr, 0);
}

// Each test gets a fresh 10-unit road with a trigger node at parameter 0.5 and one animator,
// "Car", on the same spline. The animator is the one that triggers, so it is also the receiver
// meant by "self".
class TriggerCommandsTest : public NodeTest {
 protected:
  void SetUp() override {
    NodeTest::SetUp();
    spline = MakeSpline(e, "Road", {{0, 0, 0}, {10, 0, 0}});
    node = e.createObject("Trigger", &spline->object())->addComponent<TRTriggerNode>();
    node->SettVal(0.5f);
    anim = MakeAnimator("Car", spline);
  }
  // Fires the node with exactly this command.
  void Fire(const TRCmd& cmd) {
    // Replacing the whole list keeps commands of an earlier Fire in the same test from running
    // again.
    node->Commands() = {cmd};
    // OnTriggered is called directly, so neither the node's direction nor its crossing state
    // decides whether the commands run.
    node->OnTriggered(*anim);
  }
  // Templates are not part of this count: three receivers of a "Spark" template give exactly 3 in
  // the test below.
  int CountNamed(const std::string& name) const {
    int n = 0;
    for (eng::SceneObject* o : e.allObjects(true))
      if (o->name() == name) ++n;
    return n;
  }

  TRSpline* spline = nullptr;
  TRTriggerNode* node = nullptr;
  TRSplineAnimator* anim = nullptr;
};

TEST_F(TriggerCommandsTest, SetActiveByNameFindsTheSwitchedOffObjectThroughTheCache) {
  // The name cache is static and shared by every node, so an entry left by another test has to go
  // before the lookup is observed.
  TRTriggerNode::StoredRefFromName().erase("Door");
  eng::SceneObject* door = e.createObject("Door");
  TRCmd off = Cmd(TRCmdId::SetActive, 0);
  off.m_sendToSelf = false;
  off.m_receivers = {Receiver(TRCmdReceiverIdType::kName, "Door")};
  Fire(off);
  EXPECT_FALSE(door->activeSelf());
  // The first lookup by name leaves the object it found in the cache.
  EXPECT_EQ(TRTriggerNode::StoredRefFromName()["Door"].get(), door);

  // Renamed while off: only the cache still knows it by the old name.
  door->setName("Door (closed)");
  // The copy still asks for "Door", a name no object bears any more. A fresh search would find
  // nothing, so only the cached reference can switch the door back on.
  TRCmd on = off;
  on.m_fValue = 1;
  Fire(on);
  EXPECT_TRUE(door->activeSelf());
  EXPECT_TRUE(anim->object().activeSelf());  // not a receiver: SendToSelf is off
}

TEST_F(TriggerCommandsTest, CachedNameWhoseObjectIsGoneIsLookedUpAgain) {
  eng::SceneObject* first = e.createObject("Gate");
  // Seeding the cache by hand gives an entry whose object can then be destroyed.
  TRTriggerNode::StoredRefFromName()["Gate"] = first;
  e.destroy(first);
  // The step lets the destruction go through before a second object takes the name, so the cached
  // reference no longer leads to a live object.
  e.step(0.02f);
  eng::SceneObject* second = e.createObject("Gate");
  // Switched off before it was ever cached, so the repeated lookup has to find inactive objects
  // too. It must also replace the dead entry, which the last check confirms.
  second->setActive(false);
  TRCmd on = Cmd(TRCmdId::SetActive, 1);
  on.m_sendToSelf = false;
  on.m_receivers = {Receiver(TRCmdReceiverIdType::kName, "Gate")};
  Fire(on);
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(TRTriggerNode::StoredRefFromName()["Gate"].get(), second);
}

TEST_F(TriggerCommandsTest, OtherCommandsByNameAreNotCached) {
  TRTriggerNode::StoredRefFromName().erase("Bell");
  e.createObject("Bell")->addComponent<Recorder>();
  // ExecuteFunction passes its string as the message, which the Recorder counts in hits.
  TRCmd hit = Cmd(TRCmdId::ExecuteFunction, 0, "Hit");
  hit.m_receivers = {Receiver(TRCmdReceiverIdType::kName, "Bell")};
  Fire(hit);
  EXPECT_EQ(e.find("Bell")->getComponent<Recorder>()->hits, 1);
  // count() is used because operator[] would insert the missing name and so spoil the cache for
  // later lookups.
  EXPECT_EQ(TRTriggerNode::StoredRefFromName().count("Bell"), 0u);
}

// Three routes lead to the same object here: SendToSelf, which is on by default, the tag, and the
// direct reference. The lookup must merge them, or one firing would give three hits.
TEST_F(TriggerCommandsTest, SelfAndATaggedReceiverThatIsTheAnimatorAreReachedOnce) {
  anim->object().setTag("Player");
  TRCmd hit = Cmd(TRCmdId::ExecuteFunction, 0, "Hit");
  hit.m_receivers = {Receiver(TRCmdReceiverIdType::kTag, "Player"),
                     Receiver(TRCmdReceiverIdType::kSceneObject, "", &anim->object())};
  Fire(hit);
  EXPECT_EQ(RecorderOf(anim).hits, 1);
}

TEST_F(TriggerCommandsTest, TagReceiversIncludeInactiveObjectsOnlyForSetActive) {
  eng::SceneObject* lamp = e.createObject("Lamp");
  lamp->setTag("Light");
  lamp->setActive(false);
  // Asks the node for its receivers without running the command, so the two command ids can be
  // compared on the same inactive object.
  auto tagged = [&](TRCmdId id) {
    TRCmd c = Cmd(id);
    c.m_sendToSelf = false;
    c.m_receivers = {Receiver(TRCmdReceiverIdType::kTag, "Light")};
    return node->LookUpReceiverObjects(anim, c);
  };
  // SetActive has to see inactive objects, since otherwise it could never switch a tagged one back
  // on.
  EXPECT_EQ(tagged(TRCmdId::SetActive), std::vector<eng::SceneObject*>{lamp});
  EXPECT_TRUE(tagged(TRCmdId::ExecuteFunction).empty());
}

TEST_F(TriggerCommandsTest, InstantiateTemplateMakesOneCopyPerReceiver) {
  eng::SceneObject* spark = e.createTemplate("Spark");
  spark->transform().setLocalPosition({1, 2, 3});
  e.createObject("A");
  e.createObject("B");
  // For this command fValue is the lifetime of the copies in seconds.
  TRCmd make = Cmd(TRCmdId::InstantiateTemplate, 0.5f);
  make.m_sceneObject = spark;
  make.m_receivers = {Receiver(TRCmdReceiverIdType::kName, "A"),
                      Receiver(TRCmdReceiverIdType::kName, "B")};
  Fire(make);
  // SendToSelf is still on, so the receivers are the animator, A and B: three copies.
  EXPECT_EQ(CountNamed("Spark"), 3);
  for (eng::SceneObject* o : e.allObjects(true)) {
    if (o->name() == "Spark") {
      // Without a locator a copy keeps the template's own position, whichever receiver it was made
      // for.
      EXPECT_EQ(o->transform().position(), eng::Vec3(1, 2, 3));
    }
  }
  // 30 steps of 0.02 s make 0.6 s, just beyond the lifetime of 0.5 s.
  e.advance(30, 0.02f);  // fValue 0.5: destroyed half a second later
  EXPECT_EQ(CountNamed("Spark"), 0);
}

TEST_F(TriggerCommandsTest, InstantiateTemplatePlacementFollowsTheLocator) {
  eng::SceneObject* spark = e.createTemplate("Spark");
  spark->transform().setLocalPosition({1, 0, 0});
  eng::SceneObject* locator = e.createObject("Locator");
  locator->transform().setPosition({10, 0, 0});
  locator->transform().setRotation(eng::eulerToQuat({0, 90, 0}));
  // iValue chooses the placement. With 1 the template's offset is dropped and the copy stays
  // unparented. With 0 the copy becomes a child: a turn of 90 degrees about y takes the offset (1,
  // 0, 0) to (0, 0, -1), and adding the locator's (10, 0, 0) gives (10, 0, -1).
  struct Case {
    int iValue;
    bool parented;
    eng::Vec3 worldPos;
  } cases[] = {
      {1, false, {10, 0, 0}},  // at the locator
      {0, true, {10, 0, -1}},  // under it with the template's local offset (turned by 90)
  };
  for (const Case& c : cases) {
    TRCmd make = Cmd(TRCmdId::InstantiateTemplate);
    make.m_sceneObject = spark;
    make.m_locator = locator;
    make.m_iValue = c.iValue;
    Fire(make);
    eng::SceneObject* copy = nullptr;
    for (eng::SceneObject* o : e.allObjects(true))
      if (o->name() == "Spark") copy = o;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent() == locator, c.parented) << "iValue " << c.iValue;
    const eng::Vec3 p = copy->transform().position();
    // The rotation goes through a quaternion, so the components are compared with a tolerance.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.worldPos[k], 1e-4f) << "iValue " << c.iValue;
    // Removed at once rather than at the next step, because the search by name in the next case
    // must find only the new copy.
    e.destroyImmediate(copy);
  }
}

TEST_F(TriggerCommandsTest, OmittedAnimatorsDoNotTrigger) {
  anim->object().setTag("Player");
  // The same animator is described by reference, by name and by tag. Each is tried as the only
  // omission, so each must be enough by itself to stop the command.
  const TRCmdReceiver omitted[] = {
      Receiver(TRCmdReceiverIdType::kSceneObject, "", &anim->object()),
      Receiver(TRCmdReceiverIdType::kName, "Car"),
      Receiver(TRCmdReceiverIdType::kTag, "Player"),
  };
  for (const TRCmdReceiver& r : omitted) {
    TRCmd hit = Cmd(TRCmdId::ExecuteFunction, 0, "Hit");
    hit.m_omittedEvals = {r};
    Fire(hit);
  }
  // The hits are checked after all three firings, so a single failed omission would already show.
  EXPECT_EQ(RecorderOf(anim).hits, 0);
  TRCmd hit = Cmd(TRCmdId::ExecuteFunction, 0, "Hit");
  // An omission that matches someone else must leave the triggering animator alone.
  hit.m_omittedEvals = {Receiver(TRCmdReceiverIdType::kName, "SomeoneElse")};
  Fire(hit);
  EXPECT_EQ(RecorderOf(anim).hits, 1);
}

TEST_F(TriggerCommandsTest, SplineCommandsReachAnimatorsAndOnlyTheTriggeringOneSnapsToTheNode) {
  TRSplineAnimator* other = MakeAnimator("Other", spline);
  // Placed slightly past the node at 0.5, so that snapping changes a value the test can see.
  anim->SettVal(0.52f);
  other->SettVal(0.1f);
  TRCmd run = Cmd(TRCmdId::SetRun, 1);
  run.m_receivers = {Receiver(TRCmdReceiverIdType::kName, "Other")};
  Fire(run);
  EXPECT_TRUE(anim->Run());
  EXPECT_TRUE(other->Run());
  EXPECT_FLOAT_EQ(anim->tVal(), 0.5f);   // snapped onto the node
  EXPECT_FLOAT_EQ(other->tVal(), 0.1f);  // a further receiver is not moved

  // SetSpeed takes the new velocity from fValue; with no receivers listed it goes to the
  // triggering animator alone.
  TRCmd speed = Cmd(TRCmdId::SetSpeed, 7);
  Fire(speed);
  EXPECT_FLOAT_EQ(anim->Velocity(), 7);
}

TEST_F(TriggerCommandsTest, PlaySoundUsesAMatchingSourceOrAddsOne) {
  eng::AudioClips::add("Sounds/Horn", 1);
  TRCmd horn = Cmd(TRCmdId::PlaySound, 0, "Sounds/Horn");
  // The animator has no source with this clip yet, so the command adds one and plays it.
  Fire(horn);
  auto sources = anim->object().getComponents<eng::AudioSource>();
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0]->clip, eng::AudioClips::find("Sounds/Horn"));
  EXPECT_TRUE(sources[0]->isPlaying());
  // The second firing finds the source by its clip and plays it again: still one source, but a
  // play count of 2.
  Fire(horn);
  sources = anim->object().getComponents<eng::AudioSource>();
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0]->playCount(), 2);

  // An unknown clip name must not leave an empty source behind.
  Fire(Cmd(TRCmdId::PlaySound, 0, "Sounds/Unknown"));
  EXPECT_EQ(anim->object().getComponents<eng::AudioSource>().size(), 1u);
}

TEST_F(TriggerCommandsTest, AnimatorCommandsDriveTheReceiversAnimator) {
  // The animator component sits on a child, so the trigger commands have to search below the
  // receiver.
  eng::SceneObject* body = e.createObject("Body", &anim->object());
  auto* animator = body->addComponent<eng::Animator>();
  animator->states = {eng::AnimatorStateDef{"Run", "run", 1, true}};
  Fire(Cmd(TRCmdId::SetAnimTrigger, 0, "Jump"));
  EXPECT_TRUE(animator->isTriggerSet("Jump"));
  Fire(Cmd(TRCmdId::ResetAnimTrigger, 0, "Jump"));
  EXPECT_FALSE(animator->isTriggerSet("Jump"));

  // The state time goes to the receiver's own animator, not one below it.
  auto* own = anim->object().addComponent<eng::Animator>();
  // Both animators know a state called "Run", so the checks below can tell which of them the
  // command reached.
  own->states = {eng::AnimatorStateDef{"Run", "run", 1, true}};
  Fire(Cmd(TRCmdId::SetAnimStateTime, 0.25f, "Run"));
  EXPECT_EQ(own->currentState().name, "Run");
  EXPECT_NEAR(own->currentState().normalizedTime, 0.25f, 1e-6f);
  EXPECT_NE(animator->currentState().name, "Run");
}

TEST_F(TriggerCommandsTest, PlayAudioSourcePlaysTheCommandsSource) {
  eng::AudioClips::add("Sounds/Bell", 2);
  // The source sits on an object that is not a receiver; the command finds it through its own
  // m_audioSource.
  auto* src = e.createObject("Speaker")->addComponent<eng::AudioSource>();
  src->clip = eng::AudioClips::find("Sounds/Bell");
  TRCmd play = Cmd(TRCmdId::PlayAudioSource);
  play.m_audioSource = src;
  Fire(play);
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(TriggerCommandsTest, ClearKeepsCurveParameterAndAnswer) {
  // The fields are set away from their cleared values, so one that Clear skipped would show. Note
  // that m_sendToSelf goes back to true, not false.
  TRCmd c(static_cast<int>(TRCmdId::SetSpeed), 3, "x", &anim->object(), 2);
  c.m_tVal = 0.4f;
  c.m_returnString = "B";
  c.m_sendToSelf = false;
  c.m_iValue = 4;
  c.m_fAuxValue1 = 1;
  c.m_receivers = {Receiver(TRCmdReceiverIdType::kName, "A")};
  c.Clear();
  EXPECT_EQ(c.m_id, 0);
  EXPECT_EQ(c.m_fValue, 0);
  EXPECT_TRUE(c.m_strValue.empty());
  EXPECT_EQ(c.SceneObj(), nullptr);
  EXPECT_EQ(c.m_delay, 0);
  EXPECT_EQ(c.m_iValue, 0);
  EXPECT_EQ(c.m_fAuxValue1, 0);
  EXPECT_TRUE(c.m_sendToSelf);
  EXPECT_TRUE(c.m_receivers.empty());
  // The curve parameter and the return string survive, so code that reuses a cleared command still
  // carries the old ones unless it sets them itself.
  EXPECT_EQ(c.m_tVal, 0.4f);
  EXPECT_EQ(c.m_returnString, "B");
}

}  // namespace
}  // namespace TrelvoPro::testing
