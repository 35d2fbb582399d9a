/*
 * Registers the UI component types with the type registry, pairing each class with a name.
 */
#include "platform/core/type_registry.h"
#include "platform/platform_types.h"
#include "platform/ui/back_key.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color_wheel.h"
#include "platform/ui/image.h"
#include "platform/ui/key_button.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "platform/ui/toggle.h"

namespace eng {

void registerUiTypes(TypeRegistry& r) {
  // Guards the whole list: when once refuses, none of the types below is added.
  if (!r.once("ui")) return;
  // The name is a separate string, so renaming the class does not change it.
  r.add<Canvas>("Canvas");
  r.add<RectLayout>("RectLayout");
  r.add<Text>("Text");
  r.add<Image>("Image");
  r.add<Button>("Button");
  r.add<BackKey>("BackKey");
  r.add<KeyButton>("KeyButton");
  r.add<Slider>("Slider");
  r.add<TextInput>("TextInput");
  r.add<Toggle>("Toggle");
  r.add<ColorWheel>("ColorWheel");
}

}  // namespace eng
