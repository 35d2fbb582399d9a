#pragma once
// Prepares the colour wheel (the engine's ColorWheel, `fcp`) that the showroom recolours its
// vehicles with, and shows or hides it for the menus (showPicker, which the main menu switches).
//
// When created: the wheel takes the colour `setColor` and its own rectangle's size becomes
// textureWidth and textureHeight; from then on lastSetColor is the colour the player picked last.
// The wheel draws its own colours, so the picture names of a drawn colour field (colorPicker,
// displayPicker, saturationTexture, styleTexture) and its place (positionLeft, positionTop) are
// kept as data only. `fcp`'s colour is what the garage reads every frame.
//
// The main menu switches it with its panels: from its creation the picker hears ColorPickerWanted
// on the hub for its own object and sets showPicker.
//
// Scene fields: showPicker (true, through its setter: the wheel's object shown), clickDown,
// setColor (white, through its setter: the wheel takes it), lastSetColor, the textures, the
// positions and sizes, fcp.
// Hooks: onCreate, onDestroy. Without a wheel nothing is shown or picked.
#include "platform/core/component.h"
#include "platform/core/event_hub.h"
#include "platform/core/handle.h"
#include "platform/core/listener_list.h"
#include "platform/core/math.h"
#include "platform/media/texture.h"
#include "platform/ui/color_wheel.h"

class ColorPicker : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  bool clickDown = false;
  eng::Color lastSetColor{1, 1, 1, 1};
  eng::Texture colorPicker, displayPicker, saturationTexture, styleTexture;
  int positionLeft = 0, positionTop = 0, textureWidth = 0, textureHeight = 0;
  eng::Ref<eng::ColorWheel> fcp;

  bool showPicker() const { return showPicker_; }
  void setShowPicker(bool on);
  const eng::Color& setColor() const { return setColor_; }
  void setSetColor(const eng::Color& c);
  // The colour picked now: the wheel's, or lastSetColor without one.
  eng::Color color() const;

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  bool showPicker_ = true;
  eng::Color setColor_{1, 1, 1, 1};
  eng::ListenerId heard_ = 0;
  eng::Subscription wanted_;
};
