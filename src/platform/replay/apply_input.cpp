/*
 * Turns one event back into the engine calls for its kind, keeping no state between events. Kinds
 * share the event's fields: text is an axis, a key, typed characters or a scene, and x is an axis
 * value or part of a position, tilt or screen size.
 */
#include "platform/replay/apply_input.h"

#include "platform/ads/ad_service.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_pointer.h"

namespace eng {

void applyInput(Engine& e, const InputEvent& in) {
  using K = InputEvent::Kind;
  Input& input = e.system<Input>();
  switch (in.kind) {
    case K::Axis:
      input.setAxis(in.text, in.x);
      break;
    case K::KeyDown:
      input.pressKey(in.text);
      break;
    case K::KeyUp:
      input.releaseKey(in.text);
      break;
    case K::TouchBegin:
      input.beginTouch(in.id, {in.x, in.y});
      break;
    case K::TouchMove:
      input.moveTouch(in.id, {in.x, in.y});
      break;
    case K::TouchEnd:
      input.endTouch(in.id);
      break;
    case K::TouchCancel:
      input.cancelTouch(in.id);
      break;
    case K::Tilt:
      input.setAcceleration({in.x, in.y, in.z});
      break;
    case K::Reset:
      input.reset();
      break;
    case K::Type:
      e.system<UiPointer>().typeText(in.text);
      break;
    case K::Erase:
      e.system<UiPointer>().eraseText();
      break;
    case K::EndEdit:
      e.system<UiPointer>().endEdit();
      break;
    case K::AdClose:
      input.notify(in);
      // The ad service is optional: without one the event is still notified and nothing is closed.
      if (AdService* ads = e.findSystem<AdService>()) ads->closeDisplayedAd();
      break;
    case K::Focus:
      input.notify(in);
      break;
    case K::Screen:
      e.system<UiPointer>().setScreenSize({in.x, in.y});
      break;
    case K::Scene:
      // Notified first, because a scene that does not load throws and would skip anything after
      // it.
      input.notify(in);
      e.loadSceneNow(in.text);
      break;
  }
}

}  // namespace eng
