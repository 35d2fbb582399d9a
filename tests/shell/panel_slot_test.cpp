// Where the main menu opens another part's panel: a button with nothing to open is shown disabled
// with its "coming soon"; a panel made from its template once, over the hidden menu, and back.
#include "shell/panel_slot.h"

#include <gtest/gtest.h>

#include "shell/main_menu.h"
#include "shell_fixture.h"

namespace {

using shell_testing::ShellTest;

class SlotTest : public ShellTest {
 protected:
  SlotTest() {
    build({{"MainMenu", "{}"}});
    // The menu is created inactive so that mainMenu is set before the component is switched on.
    eng::SceneObject* m = inactive("Menu");
    menu = m->addComponent<MainMenu>();
    menu->mainMenu = panel("Main Menu");
    m->setActive(true);
    menu->MainMenuPanel();
  }
  // The fields are filled while the object is inactive. The frame after switching it on lets the
  // slot settle its button and its "coming soon" before a test reads them.
  PanelSlot* slot(const std::string& panelTemplate, const std::string& fallbackScene) {
    eng::SceneObject* o = inactive("Slot");
    auto* s = o->addComponent<PanelSlot>();
    s->panelTemplate = panelTemplate;
    s->fallbackScene = fallbackScene;
    s->button = e.createObject("Button")->addComponent<eng::Button>();
    s->comingSoon = panel("Coming Soon");
    s->parent = e.createObject("Canvas");
    o->setActive(true);
    frames(1);
    return s;
  }
  MainMenu* menu = nullptr;
};

TEST_F(SlotTest, ASlotWithNothingToOpenOffersNoDeadLink) {
  const std::string scene = activeScene();
  // The build list holds only MainMenu and no template was added, so neither name leads anywhere.
  PanelSlot* s = slot("Nowhere", "NotBuilt");
  EXPECT_FALSE(s->available());
  EXPECT_FALSE(s->button->interactable);
  EXPECT_TRUE(s->comingSoon->activeSelf());
  // Called directly, past the disabled button, to show that Open() itself does nothing here.
  s->Open();
  frames(2);
  EXPECT_EQ(s->panel.get(), nullptr);
  EXPECT_TRUE(menu->mainMenu->activeSelf()) << "the menu stays as it was";
  EXPECT_EQ(activeScene(), scene);
}

TEST_F(SlotTest, APanelIsMadeFromItsTemplateOnceAndLeftForTheMenu) {
  addTemplate("Levels", R"({"name": "Levels", "children": [{"name": "Card"}]})");
  PanelSlot* s = slot("Levels", "");
  EXPECT_TRUE(s->button->interactable);
  EXPECT_FALSE(s->comingSoon->activeSelf());
  s->Open();
  // Kept to compare with the panel after the second Open(). Close() hides the panel without
  // destroying it, so the pointer stays good.
  eng::SceneObject* made = s->panel.get();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parent(), s->parent.get());
  EXPECT_TRUE(made->activeInHierarchy());
  EXPECT_FALSE(menu->mainMenu->activeSelf());
  s->Close();
  EXPECT_FALSE(made->activeSelf());
  EXPECT_TRUE(menu->mainMenu->activeSelf());
  s->Open();
  EXPECT_EQ(s->panel.get(), made) << "made once";
  // A second copy under the canvas would show up in this count.
  EXPECT_EQ(s->parent->children().size(), 1u);
}

TEST_F(SlotTest, WithoutAPanelTheFallbackSceneLoadsBehindTheLoadingPanel) {
  // Replaces the constructor's build list, and does so before slot() runs, because the button's
  // state depends on Garage being in the build.
  build({{"MainMenu", "{}"}, {"Garage", "{}"}});
  menu->loadingPanel = panel("Loading");
  PanelSlot* s = slot("", "Garage");
  EXPECT_TRUE(s->button->interactable);
  s->Open();
  // Checked before any frame runs: the loading panel is up as soon as Open() returns, ahead of the
  // scene change.
  EXPECT_TRUE(menu->loadingPanel->activeSelf());
  frames(5);
  EXPECT_EQ(activeScene(), "Garage");
}

}  // namespace
