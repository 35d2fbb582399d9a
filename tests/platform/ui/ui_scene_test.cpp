// Widgets configured in scene data: bindings, fields written through the widgets and references
// read as the game's scenes give them.
#include "platform/scenario/scenario_values.h"
#include "platform/scene/scene_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "platform/ui/toggle.h"

namespace eng::testing {
namespace {

using UiScene = SceneFolderTest;

// Loads one menu and checks each widget after the load, so it covers both how the fields are
// parsed and what the widgets make of them.
TEST_F(UiScene, WidgetsReadFromSceneData) {
  write("Menu.json", R"({
    "format": 1,
    "objects": [
      {"name": "Manager", "components": [{"type": "Probe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "size": [800, 600], "sortingOrder": 2}],
       "children": [
         {"name": "Rate",
          "components": [
            {"type": "RectLayout", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
             "sizeDelta": [200, 50]},
            {"type": "Button", "onClick": [{"target": "/Manager", "op": "Add", "arg": 3},
                                           {"target": "/Manager", "op": "Add", "arg": 4}]},
            {"type": "Image", "sprite": "star", "imageType": 3, "fillMethod": 0, "fillAmount": 0.5}
          ]},
         {"name": "Volume", "components": [{"type": "Slider", "minValue": 0, "maxValue": 10,
                                             "wholeNumbers": true, "value": 7.4}]},
         {"name": "Hint", "components": [{"type": "Text",
                                          "text": "<color=#FF0000>5</color> coins",
                                          "alignment": 4}]},
         {"name": "Name", "components": [{"type": "TextInput", "text": "Alexander",
                                          "characterLimit": 4, "placeholder": "../Hint"}]}
       ]}
    ]
  })");
  useScenes({"Menu"});
  e.loadSceneNow("Menu");

  SceneObject* rate = e.findPath("/Canvas/Rate");
  ASSERT_NE(rate, nullptr);
  auto* button = rate->getComponent<Button>();
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->onClick.size(), 2u);
  EXPECT_TRUE(button->click());
  // Both bindings ran, each with its own argument: 3 + 4 = 7.
  EXPECT_EQ(e.find("Manager")->getComponent<Probe>()->count, 7);

  auto* image = rate->getComponent<Image>();
  // The scene gives enums as numbers: imageType 3 reads as Filled and fillMethod 0 as Horizontal.
  EXPECT_EQ(image->type, ImageType::Filled);
  EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
  EXPECT_EQ(image->fillAmount(), 0.5f);

  // Anchor and pivot are both the lower right corner, so that corner sits at (800, 0) on the 800 x
  // 600 canvas and the left edge at 800 - 200 = 600.
  UiRect r = rate->getComponent<RectLayout>()->canvasRect();
  EXPECT_EQ(r.min, Vec2(600, 0));
  EXPECT_EQ(r.size, Vec2(200, 50));

  // The data says 7.4, and wholeNumbers brings it to 7.
  EXPECT_EQ(e.findPath("/Canvas/Volume")->getComponent<Slider>()->value(), 7.0f);  // whole
  auto* hint = e.findPath("/Canvas/Hint")->getComponent<Text>();
  EXPECT_EQ(hint->text, "<color=#FF0000>5</color> coins");  // kept as written
  EXPECT_EQ(hint->alignment, TextAlignment::MiddleCenter);
  auto* name = e.findPath("/Canvas/Name")->getComponent<TextInput>();
  // The text comes before characterLimit in the data, so the limit must also shorten text that is
  // already set, here to four characters.
  EXPECT_EQ(name->text(), "Alex");  // cut by the limit written after it
  // The path "../Hint" starts from the Name object: up to Canvas, then down to its child. The
  // reference gives the Text component itself, not just the object.
  EXPECT_EQ(name->placeholder.get(), hint);
  EXPECT_FALSE(hint->enabled());  // the field holds text, so its placeholder is hidden
}

// The target exists but has no operation called Launch. The mistake must surface while loading,
// not at the first press.
TEST_F(UiScene, ButtonBindingToAnUnknownOperationFailsTheLoad) {
  write("Menu.json", R"({
    "format": 1,
    "objects": [
      {"name": "Manager", "components": [{"type": "Probe"}]},
      {"name": "Play", "components": [{"type": "Button",
                                       "onClick": [{"target": "/Manager", "op": "Launch"}]}]}
    ]
  })");
  useScenes({"Menu"});
  EXPECT_THROW(e.loadSceneNow("Menu"), DataError);
  // A failed load leaves none of its Play object behind.
  EXPECT_EQ(e.find("Play"), nullptr);
}

}  // namespace
}  // namespace eng::testing

namespace eng::testing {
namespace {

// What a script writes reaches the widget as a press or a typed text would: listeners hear of
// it, the text input keeps to its limit and mirrors its text, the slider's bounds hold.
TEST_F(SceneFolderTest, ScriptWritesGoThroughTheWidgets) {
  write("Menu.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [
      {"name": "Sound", "components": [{"type": "Toggle"}]},
      {"name": "Shown", "components": [{"type": "Text"}]},
      {"name": "Name", "components": [{"type": "TextInput", "characterLimit": 3,
                                       "textComponent": "../Shown"}]},
      {"name": "Volume", "components": [{"type": "Slider", "maxValue": 10}]}]}]})");
  useScenes({"Menu"});
  e.loadSceneNow("Menu");
  // The value is parsed as JSON, so a string needs its own quotes inside the C++ literal. The
  // field is named as component type, dot, field.
  auto set = [&](const char* path, const char* field, const char* json) {
    writeField(*e.findPath(path), field, DataView::parse(json, "script"), nullptr);
  };
  // These record every notification, so the comparisons below check that each write was heard
  // exactly once as well as its value.
  std::vector<bool> toggled;
  std::vector<float> slid;
  e.findPath("/Canvas/Sound")->getComponent<Toggle>()->onValueChanged().add([&](bool on) {
    toggled.push_back(on);
  });
  e.findPath("/Canvas/Volume")->getComponent<Slider>()->onValueChanged().add([&](float v) {
    slid.push_back(v);
  });

  set("/Canvas/Sound", "Toggle.isOn", "false");
  // The toggle starts on, so writing false is a real change and is reported.
  EXPECT_EQ(toggled, std::vector<bool>{false});
  set("/Canvas/Name", "TextInput.text", "\"Alexander\"");
  // readField answers in JSON too, hence the quotes round the three letters the limit leaves.
  EXPECT_EQ(readField(*e.findPath("/Canvas/Name"), "TextInput.text"), "\"Ale\"");
  EXPECT_EQ(e.findPath("/Canvas/Shown")->getComponent<Text>()->text, "Ale");
  set("/Canvas/Volume", "Slider.value", "4");
  // Braces make this a list holding the single value 4, not four zeros.
  EXPECT_EQ(slid, std::vector<float>{4});
  // 4 on a range of 0 to 10 is 0.4; the nearest float, written with nine digits, reads
  // 0.400000006.
  EXPECT_EQ(readField(*e.findPath("/Canvas/Volume"), "Slider.normalizedValue"), "0.400000006");
  try {
    set("/Canvas/Volume", "Slider.maxValue", "3");
    // Reached only if the write did not throw; without it the test would pass when the bad maximum
    // was taken.
    ADD_FAILURE() << "a maximum below the value was accepted";
  } catch (const DataError& err) {
    // The slider still holds the 4 written above, so a maximum of 3 is refused with both numbers
    // in the message, rather than the value being pulled down to 3.
    EXPECT_EQ(err.fault(), "value 4 is above maxValue 3");
  }
}

}  // namespace
}  // namespace eng::testing
