// Widgets configured in scene data: bindings, fields written through the widgets and references
// read as the game's scenes give them.
#include "platform/scene/scene_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"

namespace eng::testing {
namespace {

using UiScene = SceneFolderTest;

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
  EXPECT_EQ(e.find("Manager")->getComponent<Probe>()->count, 7);

  auto* image = rate->getComponent<Image>();
  EXPECT_EQ(image->type, ImageType::Filled);
  EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
  EXPECT_EQ(image->fillAmount(), 0.5f);

  UiRect r = rate->getComponent<RectLayout>()->canvasRect();
  EXPECT_EQ(r.min, Vec2(600, 0));
  EXPECT_EQ(r.size, Vec2(200, 50));

  EXPECT_EQ(e.findPath("/Canvas/Volume")->getComponent<Slider>()->value(), 7.0f);  // whole
  auto* hint = e.findPath("/Canvas/Hint")->getComponent<Text>();
  EXPECT_EQ(hint->text, "<color=#FF0000>5</color> coins");  // kept as written
  EXPECT_EQ(hint->alignment, TextAlignment::MiddleCenter);
  auto* name = e.findPath("/Canvas/Name")->getComponent<TextInput>();
  EXPECT_EQ(name->text(), "Alex");  // cut by the limit written after it
  EXPECT_EQ(name->placeholder.get(), hint);
  EXPECT_FALSE(hint->enabled());  // the field holds text, so its placeholder is hidden
}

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
  EXPECT_EQ(e.find("Play"), nullptr);
}

}  // namespace
}  // namespace eng::testing
