/*
 * Checks what one click() on a button runs, in what order, and when it is refused. Listeners added
 * in code and operations bound as scene data would bind them both append a line to one shared
 * list, so a test reads the order of a press straight from that list. The fixture empties the list
 * before each test and calls click() directly, with no touches or frames involved. Further cases
 * change the listeners, hide the button or destroy the bound target around a press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/platform_types.h"
#include "platform/ui/button.h"

namespace {

// The list is a function static, so it lasts across tests; SetUp must clear it or one test would
// see another's calls.
std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}

// The receiver of an operation bound to a button in scene data.
class Panel : public eng::Component {
 public:
  // Bindings find these operations by the names given here, so the strings must match those passed
  // to bind().
  static void describe(eng::TypeBuilder& t) {
    t.op("Pause", &Panel::Pause).op("SetRating", &Panel::SetRating);
  }
  void Pause() { calls().push_back("bound Pause"); }
  void SetRating(int stars) { calls().push_back("bound SetRating " + std::to_string(stars)); }
};

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before any is added in code: a type first seen unregistered stays nameless.
    eng::registerUiTypes(types);
    eng::Log::clear();
    calls().clear();
    types.add<Panel>("ButtonTestPanel");
    panel = e.createObject("Panel");
    panel->addComponent<Panel>();
    button = e.createObject("PauseButton")->addComponent<eng::Button>();
  }
  eng::ListenerId listen(const std::string& label) {
    return button->addListener([label] { calls().push_back(label); });
  }
  // Leaves the argument unset, which suits Pause; a binding to SetRating has to fill in arg
  // itself.
  eng::OpBinding bind(const char* op) {
    eng::OpBinding b;
    b.target = panel;
    b.op = eng::Name(op);
    return b;
  }
  // Must stay above the engine: members are initialised in the order they are declared, and the
  // engine is built from this registry.
  eng::TypeRegistry types;
  eng::Engine e{types};
  eng::SceneObject* panel = nullptr;
  eng::Button* button = nullptr;
};

// The bindings are added first here, yet the listeners run first: the order between the two kinds
// does not depend on when they were added.
TEST_F(ButtonTest, PressRunsListenersInOrderThenBindings) {
  button->onClick.push_back(bind("Pause"));
  eng::OpBinding rate = bind("SetRating");
  rate.arg = eng::BoundArg::make(3);
  button->onClick.push_back(rate);
  listen("a");
  listen("b");
  EXPECT_TRUE(button->click());
  EXPECT_EQ(calls(), (std::vector<std::string>{"a", "b", "bound Pause", "bound SetRating 3"}));
  EXPECT_EQ(button->clickCount(), 1);
}

TEST_F(ButtonTest, PressDoesNothingUnlessInteractableActiveAndEnabled) {
  listen("a");
  button->onClick.push_back(bind("Pause"));
  // Each row switches off just one of the three conditions, so a refusal can only come from that
  // one.
  struct Case {
    const char* what;
    bool interactable, enabled, active;
  } cases[] = {{"not interactable", false, true, true},
               {"disabled", true, false, true},
               {"object hidden", true, true, false}};
  for (const Case& c : cases) {
    button->interactable = c.interactable;
    button->setEnabled(c.enabled);
    button->object().setActive(c.active);
    EXPECT_FALSE(button->click()) << c.what;
    EXPECT_TRUE(calls().empty()) << c.what;
  }
  // A hidden parent hides the button too.
  button->interactable = true;
  button->setEnabled(true);
  button->object().setActive(true);
  // The button's own flags are all on again, so the parent alone decides the next two clicks.
  button->object().setParent(panel);
  panel->setActive(false);
  EXPECT_FALSE(button->click());
  panel->setActive(true);
  EXPECT_TRUE(button->click());
  EXPECT_EQ(calls(), (std::vector<std::string>{"a", "bound Pause"}));
}

TEST_F(ButtonTest, ListenersAreRemovedByIdAndClearingKeepsSceneBindings) {
  eng::ListenerId a = listen("a");
  eng::ListenerId b = listen("b");
  listen("c");
  EXPECT_NE(a, b);
  EXPECT_TRUE(button->removeListener(b));
  EXPECT_FALSE(button->removeListener(b));
  // 0 is never a listener's id: addListener returns it when it is given an empty function.
  EXPECT_FALSE(button->removeListener(0));
  button->click();
  EXPECT_EQ(calls(), (std::vector<std::string>{"a", "c"}));

  calls().clear();
  button->onClick.push_back(bind("Pause"));
  button->removeAllListeners();
  EXPECT_EQ(button->listenerCount(), 0u);
  button->click();
  EXPECT_EQ(calls(), (std::vector<std::string>{"bound Pause"}));
  EXPECT_EQ(button->addListener(nullptr), 0u);  // an empty function is not a listener
  EXPECT_EQ(button->listenerCount(), 0u);
}

TEST_F(ButtonTest, ListenersChangingTheListDuringAPress) {
  // A listener that rebinds the button: removes a later one and adds a new one. The removed one
  // must not run; the new one waits for the next press.
  eng::ListenerId later = 0;
  // Captures by reference because later gets its id only after this listener is added, which also
  // puts the removed listener behind it in the order.
  button->addListener([&] {
    calls().push_back("rebind");
    button->removeListener(later);
    button->addListener([] { calls().push_back("new"); });
  });
  later = listen("later");
  button->click();
  EXPECT_EQ(calls(), (std::vector<std::string>{"rebind"}));
  calls().clear();
  button->removeListener(later);  // already gone
  // This press adds another "new" as well, but that one has to wait again, so "new" appears once.
  button->click();
  EXPECT_EQ(calls(), (std::vector<std::string>{"rebind", "new"}));
}

// Whether the button is active is decided when the press starts, so the rest still run; the next
// click is refused.
TEST_F(ButtonTest, ListenerThatHidesTheButtonStillCompletesThePress) {
  // A panel's close button hides its own panel; the press in progress completes.
  button->addListener([&] { button->object().setActive(false); });
  listen("after");
  button->onClick.push_back(bind("Pause"));
  EXPECT_TRUE(button->click());
  EXPECT_EQ(calls(), (std::vector<std::string>{"after", "bound Pause"}));
  EXPECT_FALSE(button->click());
}

TEST_F(ButtonTest, AnotherButtonCanTakeOverTheClickListeners) {
  listen("target action");
  auto* highlight = e.createObject("Highlight")->addComponent<eng::Button>();
  // Assigns the whole list. Clearing the first button's listeners afterwards leaves this copy
  // intact, so the second press brings the total to 2.
  highlight->clickListeners() = button->clickListeners();
  highlight->click();
  EXPECT_EQ(calls(), (std::vector<std::string>{"target action"}));
  // The copy lives on its own.
  button->removeAllListeners();
  highlight->click();
  EXPECT_EQ(calls().size(), 2u);
}

TEST_F(ButtonTest, BindingToAGoneTargetIsLoggedNotFatal) {
  button->onClick.push_back(bind("Pause"));
  listen("a");
  e.destroyImmediate(panel);
  // The press still counts as done and its listener runs; only the binding is skipped, with a
  // warning. SetUp clears the log, so the warning comes from this test.
  EXPECT_TRUE(button->click());
  EXPECT_EQ(calls(), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(eng::Log::contains("found no receiver", eng::LogLevel::Warning));
}

}  // namespace
