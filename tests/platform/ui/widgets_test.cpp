/*
 * Drives four UI components through their setters on objects of a bare engine, without ever
 * running a frame, so clamping, notices and placeholder changes have to show as soon as a call
 * returns or a value is read. Listeners append what they hear to local vectors, and comparing a
 * vector with the expected list proves both which values were announced and which calls stayed
 * silent. The steps of a test share one component, so their order matters: a call counts as a
 * change or not by what the step before it left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/platform_types.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_input.h"
#include "platform/ui/toggle.h"

namespace {

// The test framework builds a new fixture for each test, so the engine and its objects start
// afresh, while the type registry and the log are global and outlive a test.
class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before any is added in code: a type first seen unregistered stays nameless.
    eng::registerUiTypes(eng::TypeRegistry::global());
    eng::Log::clear();
  }
  eng::Engine e;
};

TEST_F(Widgets, ImageFillIsClampedOnEverySet) {
  auto* img = e.createObject("Bar")->addComponent<eng::Image>();
  EXPECT_EQ(img->fillAmount(), 1.0f);
  struct Case {
    float set, expected;
  } cases[] = {{0.3f, 0.3f},
               {-0.5f, 0.0f},
               {1.7f, 1.0f},
               {0.0f, 0.0f},
               {1.0f, 1.0f},
               {std::numeric_limits<float>::infinity(), 1.0f},
               {-std::numeric_limits<float>::infinity(), 0.0f}};
  for (const Case& c : cases) {
    img->setFillAmount(c.set);
    EXPECT_EQ(img->fillAmount(), c.expected) << "set " << c.set;
  }
  // Growing by steps stops at full: a parking bar filled every frame never passes 1.
  img->setFillAmount(0.9f);
  // From 0.9 the sums are 0.94, 0.98 and 1.02, so the third step is the first to be cut to 1; the
  // last two start at full and try 1.04.
  for (int i = 0; i < 5; ++i) img->setFillAmount(img->fillAmount() + 0.04f);
  EXPECT_EQ(img->fillAmount(), 1.0f);
  img->setFillAmount(std::nanf(""));  // ignored
  EXPECT_EQ(img->fillAmount(), 1.0f);
}

TEST_F(Widgets, SliderClampsRoundsAndNotifiesChangesOnly) {
  auto* s = e.createObject("Progress")->addComponent<eng::Slider>();
  std::vector<float> heard;
  s->onValueChanged().add([&](float v) { heard.push_back(v); });
  // Rounding has to stay inside fractional ends: in 0.5 to 2.5, 0.6 gives 1 and 2.4 gives 2. With
  // the ends the wrong way round, 5 to 1, setting 9 gives the minimum, 5.
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  } cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1.0f},   {0, 1, false, -2, 0.0f},
      {0, 10, true, 3.4f, 3.0f},   {0, 10, true, 3.6f, 4.0f},   {0, 10, true, 12, 10.0f},
      {0.5f, 2.5f, true, 0.6f, 1}, {0.5f, 2.5f, true, 2.4f, 2}, {5, 1, false, 9, 5.0f},
  };
  for (const Case& c : cases) {
    s->minValue = c.min;
    s->maxValue = c.max;
    s->wholeNumbers = c.whole;
    s->setValue(c.set);
    EXPECT_EQ(s->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
  }
  // The table's sets were heard too, so they are dropped here. The last case left 5, outside the
  // new range of 0 to 1, so 0.5 is a change whether or not the value has been pulled in yet.
  heard.clear();
  s->minValue = 0;
  s->maxValue = 1;
  s->wholeNumbers = false;
  s->setValue(0.5f);
  s->setValue(0.5f);  // no change: no notice
  s->setValue(7);     // clamped to 1
  s->setValue(2);     // still 1: no notice
  s->setValue(std::nanf(""));
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(s->value(), 1.0f);
  // Narrowing the range pulls the value in.
  s->maxValue = 0.75f;
  // No setValue follows the new maximum, yet the value read is already inside it; as a share of
  // the range it is 0.75 / 0.75 = 1.
  EXPECT_EQ(s->value(), 0.75f);
  EXPECT_EQ(s->normalizedValue(), 1.0f);
}

TEST_F(Widgets, TextInputKeepsToItsLimitWithoutSplittingCharacters) {
  auto* placeholderText = e.createObject("Placeholder")->addComponent<eng::Text>();
  auto* shown = e.createObject("Shown")->addComponent<eng::Text>();
  eng::SceneObject* o = e.createObject("NameInput");
  // Inactive while it is wired up, so that activation finds the limit and both text components in
  // place and can show the placeholder straight away.
  o->setActive(false);
  auto* in = o->addComponent<eng::TextInput>();
  in->setCharacterLimit(3);
  in->placeholder = placeholderText;
  in->textComponent = shown;
  o->setActive(true);
  EXPECT_TRUE(placeholderText->enabled());

  std::vector<std::string> changes, ends;
  in->onValueChanged().add([&](const std::string& t) { changes.push_back(t); });
  in->onEndEdit().add([&](const std::string& t) { ends.push_back(t); });
  // "Zoë" is four bytes: 'Z', 'o' and the two bytes of 'ë'.
  in->setText(
      "Zo\xC3\xAB"
      "e Smith");
  // The literal above is split because a hex escape takes in every hex digit after it: written
  // together, the 'e' would become part of the escape.
  EXPECT_EQ(in->text(), "Zo\xC3\xAB");
  EXPECT_EQ(shown->text, "Zo\xC3\xAB");
  EXPECT_FALSE(placeholderText->enabled());
  in->setText(
      "Zo\xC3\xAB"
      "x");  // the same after the limit: no change
  in->endEdit();
  in->setText("");
  EXPECT_TRUE(placeholderText->enabled());
  // Three setText calls but two entries, as the middle one is cut to the text already there. The
  // end notice comes from endEdit and not from setText, so it is heard once.
  EXPECT_EQ(changes, (std::vector<std::string>{"Zo\xC3\xAB", ""}));
  EXPECT_EQ(ends, (std::vector<std::string>{"Zo\xC3\xAB"}));

  // A limit of 0 means no limit. Characters are counted, not bytes: limit 1 keeps the three bytes
  // of one euro sign, and limit 2 keeps 'a' with the emoji's four bytes and drops the 'z'.
  struct Case {
    const char* in;
    int limit;
    const char* out;
  } cases[] = {{"abcdef", 0, "abcdef"},
               {"abcdef", 4, "abcd"},
               {"ab", 4, "ab"},
               {"\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC"},  // two euro signs
               {"a\xF0\x9F\x9A\x97z", 2, "a\xF0\x9F\x9A\x97"}};  // a car emoji
  for (const Case& c : cases)
    EXPECT_EQ(eng::TextInput::truncateUtf8(c.in, c.limit), c.out) << c.in << " / " << c.limit;
}

TEST_F(Widgets, ToggleFlipsOnPressOnlyWhenItCanTakeIt) {
  auto* t = e.createObject("Sound")->addComponent<eng::Toggle>();
  std::vector<bool> heard;
  t->onValueChanged().add([&](bool on) { heard.push_back(on); });
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(t->click());
  EXPECT_FALSE(t->isOn());
  t->interactable = false;
  EXPECT_FALSE(t->click());
  t->interactable = true;
  t->object().setActive(false);
  EXPECT_FALSE(t->click());
  t->object().setActive(true);
  t->setIsOn(false);  // unchanged: no notice
  t->setIsOnWithoutNotify(true);
  t->setIsOn(false);
  // The first false is the accepted click, the second the last setIsOn. No true stands between
  // them, which shows that setIsOnWithoutNotify switched it on silently.
  EXPECT_EQ(heard, (std::vector<bool>{false, false}));
}

}  // namespace
