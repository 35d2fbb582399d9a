/*
 * Maps touches in screen pixels to canvas units, finds the widget under them and drives it. Each
 * frame beforeUpdate reads the input's touches: a beginning touch stores its widget in armed_,
 * moves go to drag, and an ending touch goes through release, which clicks, flips or focuses.
 * Typed text goes to the field held in focused_, which a touch beginning elsewhere clears. Hit
 * testing and the conversions of points share screen_, so a change of screen size alters where
 * later touches land.
 */
#include "platform/ui/ui_pointer.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color_wheel.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_input.h"
#include "platform/ui/toggle.h"

namespace eng {

namespace {

// The widget types a press can reach, on this object only.
Component* widgetOn(const SceneObject& o) {
  for (Component* c : o.components()) {
    const bool widget = dynamic_cast<Button*>(c) || dynamic_cast<Toggle*>(c) ||
                        dynamic_cast<Slider*>(c) || dynamic_cast<TextInput*>(c) ||
                        dynamic_cast<ColorWheel*>(c);
    // A disabled widget is passed over, so another enabled one on the same object can still be
    // found.
    if (widget && c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

bool isPressTarget(const SceneObject& o) {
  // Interactability is not asked here: a widget that is not interactable still blocks what lies
  // beneath it.
  if (widgetOn(o)) return true;
  const Image* img = o.getComponent<Image>();
  return img && img->raycastTarget && img->isActiveAndEnabled();
}

// The screen-space root canvas an object is drawn on, or null.
Canvas* screenCanvasOf(const SceneObject& o) {
  Canvas* c = Canvas::of(o);
  if (!c) return nullptr;
  Canvas* root = c->rootCanvas();
  if (!root || !root->isActiveAndEnabled() || root->renderMode == CanvasRenderMode::World)
    return nullptr;
  return root;
}

}  // namespace

Component* UiPointer::widgetAt(const Vec2& screenPoint) const {
  // Written as a negated test so that a NaN size is refused along with zero and negative ones,
  // before the divisions below.
  if (!(screen_.x > 0 && screen_.y > 0)) return nullptr;
  // The topmost thing that takes presses: a widget, or an image that is a press target.
  const SceneObject* top = nullptr;
  int topOrder = 0;
  // allObjects walks the scene in order, so among equals the later one is drawn on top.
  for (SceneObject* o : engine_.allObjects(false)) {
    if (!isPressTarget(*o)) continue;
    Canvas* root = screenCanvasOf(*o);
    if (!root) continue;
    // On a 1280 x 720 screen with a 1920 x 1080 canvas, the point (640, 360) becomes (960, 540).
    // Each candidate is tested in its own root's units.
    const Vec2 p(screenPoint.x / screen_.x * root->size.x,
                 screenPoint.y / screen_.y * root->size.y);
    if (!RectLayout::rectOf(*o).contains(p)) continue;
    // The equality matters: with equal sorting orders the later object replaces the earlier one,
    // matching the drawing order.
    if (!top || root->sortingOrder >= topOrder) {
      top = o;
      topOrder = root->sortingOrder;
    }
  }
  // The press goes to the nearest widget at or above what was hit (a button's own background
  // or label passes it on); an image with no widget above it swallows the press.
  for (const SceneObject* o = top; o; o = o->parent())
    if (Component* w = widgetOn(*o)) return w;
  return nullptr;
}

std::optional<Vec2> UiPointer::screenPointOf(const SceneObject& o) const {
  const Canvas* root = screenCanvasOf(o);
  // The canvas size is a divisor here, unlike in widgetAt, so it must be positive too.
  if (!root || !(screen_.x > 0 && screen_.y > 0) || !(root->size.x > 0 && root->size.y > 0))
    return std::nullopt;
  const Vec2 c = RectLayout::rectOf(o).center();
  return Vec2(c.x / root->size.x * screen_.x, c.y / root->size.y * screen_.y);
}

Button* UiPointer::buttonAt(const Vec2& screenPoint) const {
  return dynamic_cast<Button*>(widgetAt(screenPoint));
}

Component* UiPointer::armed(int touchId) const {
  // Uses find rather than indexing, so that asking about an unknown touch adds no entry;
  // beforeUpdate gives a meaning to an entry being present.
  auto it = armed_.find(touchId);
  return it == armed_.end() ? nullptr : it->second.get();
}

TextInput* UiPointer::focused() const {
  return focused_.get();
}

void UiPointer::focus(TextInput* input) {
  TextInput* old = focused_.get();
  // Focusing the same field again does not end its edit.
  if (old == input) return;
  // The focus moves before the old field's listeners run, so a listener that calls focused() sees
  // the new field, and a focus it sets itself is not overwritten.
  focused_ = Ref<TextInput>(input);
  if (old) old->endEdit();
}

namespace {
// The text without its last UTF-8 character.
std::string dropLastCharacter(std::string s) {
  // Pops continuation bytes until a starting byte has gone: for the two bytes C3 A9, A9 goes
  // first, then C3 ends the loop.
  while (!s.empty()) {
    const bool starts = (static_cast<unsigned char>(s.back()) & 0xC0) != 0x80;
    s.pop_back();
    if (starts) break;
  }
  return s;
}
}  // namespace

void UiPointer::setScreenSize(const Vec2& pixels) {
  if (pixels == screen_) return;
  InputEvent e;
  e.kind = InputEvent::Kind::Screen;
  e.x = pixels.x;
  e.y = pixels.y;
  // Told before screen_ changes; an unchanged size was already dropped above and is not reported.
  engine_.system<Input>().notify(e);
  screen_ = pixels;
}

void UiPointer::typeText(const std::string& text) {
  InputEvent e;
  e.kind = InputEvent::Kind::Type;
  e.text = text;
  // Sent even when no field has the focus. The field's own setText then applies the character
  // limit and tells its listeners.
  engine_.system<Input>().notify(e);
  if (TextInput* field = focused(); field && field->interactable)
    field->setText(field->text() + text);
}

void UiPointer::eraseText() {
  InputEvent e;
  e.kind = InputEvent::Kind::Erase;
  engine_.system<Input>().notify(e);
  if (TextInput* field = focused(); field && field->interactable)
    field->setText(dropLastCharacter(field->text()));
}

void UiPointer::endEdit() {
  InputEvent e;
  e.kind = InputEvent::Kind::EndEdit;
  engine_.system<Input>().notify(e);
  focus(nullptr);
}

float UiPointer::sliderValueAt(const Slider& s, const Vec2& screenPoint) const {
  const Canvas* root = screenCanvasOf(s.object());
  if (!root || !(screen_.x > 0)) return s.value();
  const UiRect r = RectLayout::rectOf(s.object());
  const float x = screenPoint.x / screen_.x * root->size.x;
  // With the rectangle starting at 100 and 400 wide, x 200 gives 0.25, which on a range of 0 to 10
  // is 2.5. Points past either edge clamp to that end; rounding to whole numbers is left to
  // setValue.
  const float f = r.size.x > 0 ? clamp01((x - r.min.x) / r.size.x) : 0.0f;
  return s.minValue + f * (s.maxValue - s.minValue);
}

std::optional<Vec2> UiPointer::wheelPointAt(const ColorWheel& w, const Vec2& screenPoint) const {
  const Canvas* root = screenCanvasOf(w.object());
  if (!root || !(screen_.x > 0 && screen_.y > 0)) return std::nullopt;
  const UiRect r = RectLayout::rectOf(w.object());
  // Half the shorter side, so the wheel stays a circle in a rectangle that is not square.
  const float radius = std::min(r.size.x, r.size.y) / 2;
  if (!(radius > 0)) return std::nullopt;
  const Vec2 p(screenPoint.x / screen_.x * root->size.x, screenPoint.y / screen_.y * root->size.y);
  return (p - r.center()) / radius;
}

void UiPointer::drag(Component* armed, const Vec2& screenPoint) const {
  // A null or any other kind of widget fails both casts and is left alone. The state is checked on
  // each call, so a slider disabled during a touch stops following it.
  if (auto* s = dynamic_cast<Slider*>(armed); s && s->interactable && s->isActiveAndEnabled())
    s->setValue(sliderValueAt(*s, screenPoint));
  if (auto* w = dynamic_cast<ColorWheel*>(armed); w && w->interactable && w->isActiveAndEnabled())
    if (const std::optional<Vec2> at = wheelPointAt(*w, screenPoint)) w->pickAt(*at);
}

void UiPointer::release(Component* armed, const Vec2& screenPoint) {
  if (!armed) return;
  // Comes before the hit test so that a slider or wheel takes the final position even when the
  // finger lifts outside it.
  drag(armed, screenPoint);
  if (widgetAt(screenPoint) != armed) return;
  if (auto* b = dynamic_cast<Button*>(armed)) {
    b->click();
  } else if (auto* t = dynamic_cast<Toggle*>(armed)) {
    t->click();
  } else if (auto* in = dynamic_cast<TextInput*>(armed); in && in->interactable) {
    focus(in);
  }
}

void UiPointer::beforeUpdate() {
  Input* in = engine_.findSystem<Input>();
  if (!in) return;
  for (const Touch& t : in->touches()) {
    switch (t.phase) {
      case TouchPhase::Began: {
        Component* w = widgetAt(t.position);
        // Stored even when null: the entry records that the touch began on nothing, so sliding
        // onto a button and lifting there does not click it.
        armed_[t.id] = Ref<Component>(w);
        // A press anywhere but on the field being edited ends that edit.
        if (focused_.get() && w != focused_.get()) focus(nullptr);
        drag(w, t.position);
        break;
      }
      case TouchPhase::Moved:
        drag(armed(t.id), t.position);
        break;
      case TouchPhase::Ended: {
        auto it = armed_.find(t.id);
        // A missing entry means the beginning was never seen, which is different from an entry
        // holding null.
        const bool began = it != armed_.end();
        // Begun and ended between two frames: a tap where it ended.
        Component* w = began ? it->second.get() : widgetAt(t.position);
        // The entry goes before release runs, so listeners called from there no longer find this
        // touch armed.
        if (began) armed_.erase(it);
        if (!began && focused_.get() && w != focused_.get()) focus(nullptr);
        release(w, t.position);
        break;
      }
      case TouchPhase::Canceled:
        // No release follows, so nothing is clicked, but a slider or wheel keeps the value it was
        // dragged to.
        armed_.erase(t.id);
        break;
      default:
        break;
    }
  }
}

}  // namespace eng
