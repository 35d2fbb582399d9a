/*
 * Connects a colour wheel to the component's fields and to the event hub. Creation pushes the
 * stored visibility and colour into the wheel, then copies its size and colour back; after that a
 * listener keeps lastSetColor in step with the wheel. The setters store their value even without a
 * wheel, so values written before creation are applied there.
 */
#include "character/color_picker.h"

#include <cmath>

#include "base/game_events.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_layout.h"

void ColorPicker::describe(eng::TypeBuilder& t) {
  using C = ColorPicker;
  t.field("showPicker", &C::showPicker_, &C::setShowPicker)
      .field("clickDown", &C::clickDown)
      .field("setColor", &C::setColor_, &C::setSetColor)
      .field("lastSetColor", &C::lastSetColor)
      .field("colorPicker", &C::colorPicker)
      .field("displayPicker", &C::displayPicker)
      .field("saturationTexture", &C::saturationTexture)
      .field("styleTexture", &C::styleTexture)
      .field("positionLeft", &C::positionLeft)
      .field("positionTop", &C::positionTop)
      .field("textureWidth", &C::textureWidth)
      .field("textureHeight", &C::textureHeight)
      .field("fcp", &C::fcp)
      .state("color", &C::color)
      .op("SetShowPicker", &C::setShowPicker);
}

void ColorPicker::onCreate() {
  wanted_ = engine().events().subscribe<ColorPickerWanted>([this](const ColorPickerWanted& w) {
    // The event reaches each subscribed picker, so one meant for another object is ignored here.
    if (w.picker.get() == &object()) setShowPicker(w.shown);
  });
  eng::ColorWheel* wheel = fcp.get();
  if (!wheel) return;
  showObject(wheel, showPicker_);
  wheel->setColor(setColor_);
  const eng::UiRect r = eng::RectLayout::rectOf(wheel->object());
  textureWidth = static_cast<int>(std::lround(r.size.x));
  textureHeight = static_cast<int>(std::lround(r.size.y));
  // Read back by hand, because the listener is added below, after setColor has already run.
  lastSetColor = wheel->color();
  // The listener holds a Ref, not a bare this, so a call after the picker is gone does nothing.
  heard_ = wheel->onColorChanged().add([self = eng::Ref<ColorPicker>(this)](const eng::Color& c) {
    if (ColorPicker* p = self.get()) p->lastSetColor = c;
  });
}

void ColorPicker::onDestroy() {
  if (eng::ColorWheel* wheel = fcp.get()) wheel->onColorChanged().remove(heard_);
}

void ColorPicker::setShowPicker(bool on) {
  showPicker_ = on;
  // Data writes it before the scene starts; the wheel is switched from the creation on.
  if (isActiveAndEnabled()) showObject(fcp.get(), on);
}

void ColorPicker::setSetColor(const eng::Color& c) {
  setColor_ = c;
  if (eng::ColorWheel* wheel = fcp.get()) wheel->setColor(c);
}

eng::Color ColorPicker::color() const {
  if (const eng::ColorWheel* wheel = fcp.get()) return wheel->color();
  return lastSetColor;
}
