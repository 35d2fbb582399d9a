// GameEvent: code listeners with owners or connections, changes while a call runs, and the
// bindings scene data gives an event, with the event's value or their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/platform_types.h"
#include "util/game_event.h"
#include "util/scene_text.h"
#include "util/typed_events.h"

namespace {

// Hears events through scene bindings and holds an event bound in scene data.
class Listener : public eng::Component {
 public:
  // The names given here are what scene data uses: fields hold the events that bindings are
  // written into, and ops are the operations a binding may call.
  static void describe(eng::TypeBuilder& t) {
    t.field("onScored", &Listener::onScored)
        .field("onHit", &Listener::onHit)
        .field("onCover", &Listener::onCover)
        .op("Take", &Listener::Take)
        .op("Name", &Listener::Name)
        .op("Cover", &Listener::Cover)
        .op("Ping", &Listener::Ping);
  }
  IntEvent onScored;
  GameEvent<> onHit;
  TextureEvent onCover;
  std::vector<std::string> heard;
  // Each operation logs its own prefix and value, so one list shows which operations ran, in what
  // order and with which argument.
  void Take(int n) { heard.push_back("int " + std::to_string(n)); }
  void Name(const std::string& s) { heard.push_back("name " + s); }
  void Cover(eng::Texture t) { heard.push_back("cover " + t.name); }
  void Ping() { heard.push_back("ping"); }
};

class GameEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerPlatformTypes();
    // The type registry is global and outlives each test, so the type is added only the first
    // time.
    if (eng::TypeRegistry::global().once("game event tests"))
      eng::TypeRegistry::global().add<Listener>("Listener");
    eng::Log::clear();
  }
  eng::Engine e;
};

TEST_F(GameEventTest, CodeListenersHearInOrderUntilDroppedOrTheirOwnerGoes) {
  IntEvent ev;
  std::vector<std::string> heard;
  auto* owner = e.createObject("Owner")->addComponent<Listener>();
  eng::Subscription a = ev.subscribe([&](int v) { heard.push_back("a" + std::to_string(v)); });
  // This listener is tied to its owner instead of to a connection, so it ends when the owner is
  // destroyed.
  ev.addListener(*owner, [&](int v) { heard.push_back("b" + std::to_string(v)); });
  eng::Subscription c = ev.subscribe([&](int v) { heard.push_back("c" + std::to_string(v)); });
  ev.invoke(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "c1"}));

  heard.clear();
  // Two ways to end a listener: c is dropped through its connection, b by destroying its owner.
  // Only a is left.
  c.reset();
  e.destroy(&owner->object());
  e.step(0.02f);
  EXPECT_EQ(ev.listenerCount(), 1u);  // b's owner is gone: never called again
  ev.invoke(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a2"}));
  // The connection returned for an empty function tests as false.
  EXPECT_FALSE(ev.subscribe(nullptr));  // an empty function is not added
}

TEST_F(GameEventTest, ChangesDuringACallTakeEffectAsWritten) {
  GameEvent<> ev;
  std::vector<std::string> heard;
  // Declared outside the first listener, which assigns or resets both while the event is running.
  eng::Subscription later;
  eng::Subscription second;
  eng::Subscription first = ev.subscribe([&] {
    heard.push_back("first");
    second.reset();                                           // not yet run: skipped
    later = ev.subscribe([&] { heard.push_back("later"); });  // waits for the next call
  });
  second = ev.subscribe([&] { heard.push_back("second"); });
  ev.invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
  heard.clear();
  // The first listener has to go, or the second call would run it again and subscribe once more.
  first.reset();
  ev.invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"later"}));
}

TEST_F(GameEventTest, AListenerMayDestroyTheEventItHears) {
  // Held by pointer so that a listener can destroy the event in the middle of its own call.
  auto ev = std::make_unique<GameEvent<>>();
  int calls = 0;
  eng::Subscription a = ev->subscribe([&] {
    ++calls;
    // The event dies while invoke is still running, so invoke may not touch it afterwards and must
    // not go on to the second listener. That is why the count stays at 1.
    ev.reset();
  });
  eng::Subscription b = ev->subscribe([&] { ++calls; });
  ev->invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(a);  // the connections outlive the event and do nothing
  // Resetting a connection after its event is gone must be harmless.
  a.reset();
}

TEST_F(GameEventTest, AStaticEventNeverCallsIntoAnEngineThatIsGone) {
  // Static, so the listener added in the block below is still on the list when its engine and
  // owner are destroyed.
  static IntEvent shared;
  int heard = 0;
  {
    eng::Engine first;
    auto* c = first.createObject("L")->addComponent<Listener>();
    shared.addListener(*c, [&heard](int) { ++heard; });
  }
  eng::Engine second;
  auto* d = second.createObject("L")->addComponent<Listener>();
  // This listener adds the value while the first one adds 1, so a call into the old engine would
  // give 11 instead of 10.
  shared.addListener(*d, [&heard](int v) { heard += v; });
  shared.invoke(10);
  EXPECT_EQ(heard, 10);
  EXPECT_EQ(shared.listenerCount(), 1u);
  // The remaining listener refers to a local variable of this test, which the static event would
  // outlive.
  shared.removeAllListeners();
}

// A binding with "arg" passes that fixed value; one without it passes on the event's value. Ping
// takes nothing, so the int event may call it as well.
constexpr const char* kBound = R"({"objects": [
  {"name": "Source", "components": [{"type": "Listener",
     "onScored": [{"target": "/Sink", "op": "Take"},
                  {"target": "/Sink", "op": "Take", "arg": 7},
                  {"target": "/Sink", "op": "Ping"},
                  {"target": "/Sink", "op": "Name", "arg": "fixed"}],
     "onHit": [{"target": "/Sink", "op": "Ping"}],
     "onCover": [{"target": "/Sink", "op": "Cover"}, {"target": "/Sink", "op": "Cover",
                                                      "arg": "Covers/Own"}]}]},
  {"name": "Sink", "components": [{"type": "Listener"}]}]})";

TEST_F(GameEventTest, SceneBindingsReceiveTheEventsValueOrTheirOwn) {
  game_testing::SceneText scenes({{"Bound", kBound}});
  scenes.attach(e);
  e.loadSceneNow("Bound");
  auto* source = e.findPath("/Source")->getComponent<Listener>();
  auto* sink = e.findPath("/Sink")->getComponent<Listener>();
  // Listeners added in code run before the scene bindings, although the bindings were loaded
  // first.
  eng::Subscription code = source->onScored.subscribe([&](int) { sink->heard.push_back("code"); });
  source->onScored.invoke(3);
  source->onHit.invoke();
  source->onCover.invoke(eng::Texture{"Covers/Event"});
  // The int event gives "int 3" from its own value and "int 7" from the fixed argument, and the
  // bindings run in the order they are written.
  EXPECT_EQ(sink->heard,
            (std::vector<std::string>{"code", "int 3", "int 7", "ping", "name fixed", "ping",
                                      "cover Covers/Event", "cover Covers/Own"}));
  // Writing the event back as text gives the same list form that scene data uses.
  EXPECT_EQ(eng::valueType<GameEvent<>>().toText(&source->onHit),
            R"([{"target":"/Sink","op":"Ping"}])");
}

TEST_F(GameEventTest, ACopiedObjectsEventCallsIntoTheCopy) {
  game_testing::SceneText scenes({{"Bound", R"({"templates": [{"name": "Pair", "children": [
      {"name": "Source", "components": [{"type": "Listener",
         "onHit": [{"target": "../Sink", "op": "Ping"}]}]},
      {"name": "Sink", "components": [{"type": "Listener"}]}]}], "objects": []})"}});
  scenes.attach(e);
  e.loadSceneNow("Bound");
  // The target "../Sink" is relative to the object with the event, so in the copy it must lead to
  // the copied Sink and not to the template's.
  eng::SceneObject* copy = e.instantiate(*e.findTemplate("Pair"));
  copy->findChild("Source")->getComponent<Listener>()->onHit.invoke();
  EXPECT_EQ(copy->findChild("Sink")->getComponent<Listener>()->heard,
            (std::vector<std::string>{"ping"}));
}

// The event is the field that the faulty binding is written into, and the fault is a piece of text
// the error message must contain.
struct BadBinding {
  const char* name;
  const char* event;
  const char* binding;
  const char* fault;
};

class GameEventFaults : public GameEventTest, public ::testing::WithParamInterface<BadBinding> {};

TEST_P(GameEventFaults, AreRefusedWhereTheyAreWritten) {
  const BadBinding& c = GetParam();
  // Puts the event and its binding into a scene with a single object, Sink, so the target exists
  // and only the binding is at fault.
  const std::string scene = std::string(R"({"objects": [{"name": "Sink", "components": [)") +
                            R"({"type": "Listener", ")" + c.event + "\": " + c.binding + "}]}]}";
  game_testing::SceneText scenes({{"Bad", scene}});
  scenes.attach(e);
  try {
    // The fault must surface while the scene loads, not when the event is first invoked.
    e.loadSceneNow("Bad");
    FAIL() << "loaded";
  } catch (const eng::DataError& err) {
    // Only part of the message is compared, so details around it may differ.
    EXPECT_NE(std::string(err.what()).find(c.fault), std::string::npos) << err.what();
  }
}

// The first case is a proper binding that merely lacks the list around it. The names become part
// of the test names, for which GoogleTest allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bindings, GameEventFaults,
    ::testing::Values(BadBinding{"NotAList", "onHit", R"({"target": "/Sink", "op": "Ping"})",
                                 "expected an event as a list of bindings"},
                      // An event without a value gives an int operation nothing to take.
                      BadBinding{"NoValueToTake", "onHit", R"([{"target": "/Sink", "op": "Take"}])",
                                 "needs an argument (int)"},
                      // An int event's value does not fit a string operation.
                      BadBinding{"ValueOfAnotherType", "onScored",
                                 R"([{"target": "/Sink", "op": "Name"}])",
                                 "needs an argument (string)"},
                      BadBinding{"UnknownOperation", "onScored",
                                 R"([{"target": "/Sink", "op": "Nope"}])",
                                 "unknown operation \"Nope\""}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
