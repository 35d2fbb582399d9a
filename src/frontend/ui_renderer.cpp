/*
 * Draws UI canvases by walking each one's objects, parents first, and sending their shapes and
 * texts to a Painter. rootCanvases picks and orders the canvases, and the other methods take that
 * list: shownSprites gathers the sprite names in it, draw handles the canvases laid on the screen
 * and drawWorld those standing in the scene. Both drawing methods run the same CanvasPass, which
 * turns canvas units into pixels with a scale and carries each object's turn to its children
 * through the painter's transform. Hover, press and focus come in as UiState and are only read.
 */
#include "frontend/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>

#include "frontend/draw_text.h"
#include "frontend/fill_shape.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color_wheel.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "platform/ui/toggle.h"

namespace fe {

namespace {

glm::vec4 toVec(const eng::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// How an object's own rotation and scale map its rectangle's plane, seen from the front; none for
// an object neither turned nor scaled (nearly all of them).
std::optional<glm::mat2> turnOf(const eng::SceneObject& o) {
  const eng::Transform& t = o.transform();
  // Exact comparison, so the usual object leaves the painter's transform alone.
  if (t.localRotation() == eng::identityQuat() && t.localScale() == eng::Vec3(1)) return {};
  // Where the unit axes land after scaling, then rotating. Dropping z below flattens them as seen
  // from the front: an object turned 60 degrees about y is drawn half as wide.
  const eng::Vec3 x = t.localRotation() * eng::Vec3(t.localScale().x, 0, 0);
  const eng::Vec3 y = t.localRotation() * eng::Vec3(0, t.localScale().y, 0);
  return glm::mat2(eng::Vec2(x), eng::Vec2(y));
}

bool contains(const std::vector<const eng::Component*>& v, const eng::Component* c) {
  return std::find(v.begin(), v.end(), c) != v.end();
}

// Draws one canvas's subtree, parents first so children lie on top.
class CanvasPass {
 public:
  // The canvas's own object is placed by its canvas (the screen, or the world), not turned here.
  CanvasPass(Painter& p, TextRenderer& t, TextureStore& s, const UiState& st, eng::Vec2 scale,
             const eng::SceneObject& root)
      : painter_(p), text_(t), textures_(s), state_(st), scale_(scale), root_(&root) {}

  // Recursive. An inactive object hides its whole subtree, while a disabled component hides just
  // its own drawing.
  void object(const eng::SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    const eng::UiRect r = toScreen(eng::RectLayout::rectOf(o));
    // A turned or scaled object (a needle, a wheel) turns about its pivot, with its children.
    const glm::mat3 outer = painter_.transform();
    if (const std::optional<glm::mat2> m = &o == root_ ? std::nullopt : turnOf(o)) {
      const auto* layout = o.getComponent<eng::RectLayout>();
      // The pivot is a fraction of the rectangle; without a layout the centre is used.
      const eng::Vec2 pivot = r.min + r.size * (layout ? layout->pivot : eng::Vec2(0.5f));
      glm::mat3 local(1);
      local[0] = glm::vec3((*m)[0], 0);
      local[1] = glm::vec3((*m)[1], 0);
      // The shift that keeps the pivot in place, as M * pivot + (pivot - M * pivot) = pivot. At
      // half scale with the pivot at (100, 50) it is (50, 25).
      local[2] = glm::vec3(pivot - *m * pivot, 1);
      // The object's own turn applies first, then those of its parents.
      painter_.setTransform(outer * local);
    }
    const eng::Button* button = o.getComponent<eng::Button>();
    const eng::Image* image = o.getComponent<eng::Image>();
    const bool hasImage = image && image->isActiveAndEnabled();
    if (hasImage) drawImage(*image, r, button);
    // A button with an enabled image shows as that image, tinted; the plain face stands in when
    // there is none. Text inputs below follow the same rule.
    if (button && button->isActiveAndEnabled() && !hasImage) drawPlainButton(*button, r);
    if (const auto* t = o.getComponent<eng::Toggle>(); t && t->isActiveAndEnabled())
      drawToggle(*t, r);
    if (const auto* s = o.getComponent<eng::Slider>(); s && s->isActiveAndEnabled())
      drawSlider(*s, r);
    if (const auto* w = o.getComponent<eng::ColorWheel>(); w && w->isActiveAndEnabled())
      drawWheel(*w, r);
    if (const auto* in = o.getComponent<eng::TextInput>();
        in && in->isActiveAndEnabled() && !hasImage)
      drawField(*in, r);
    if (const auto* t = o.getComponent<eng::Text>(); t && t->isActiveAndEnabled()) drawText(*t, r);
    // Before the transform is put back, so the children turn with this object.
    for (const eng::SceneObject* c : o.children()) object(*c);
    // Without this the next sibling would inherit the turn. Any early return added above must come
    // before setTransform or restore it too.
    painter_.setTransform(outer);
  }

 private:
  // The two axes may scale differently when the canvas and the screen differ in shape.
  eng::UiRect toScreen(const eng::UiRect& r) const { return {r.min * scale_, r.size * scale_}; }

  // One widget at most is hovered, but several can be pressed at once. Both are matched by
  // address.
  glm::vec4 tintOf(const eng::Component& widget, bool interactable) const {
    return widgetTint(interactable, state_.hovered == &widget, contains(state_.pressed, &widget));
  }

  void drawImage(const eng::Image& img, eng::UiRect r, const eng::Button* button) {
    glm::vec4 color = toVec(img.color);
    // Multiplies alpha as well, so a button that is not interactable makes its image half
    // transparent.
    if (button && button->isActiveAndEnabled()) color *= tintOf(*button, button->interactable);
    const SpriteTexture* tex = textures_.sprite(img.sprite);
    if (tex && img.preserveAspect && tex->width > 0 && tex->height > 0) {
      const float aspect = static_cast<float>(tex->width) / static_cast<float>(tex->height);
      eng::Vec2 fit = r.size;
      // Shrinks the side that is too long. A square picture in a 200 x 100 rectangle has 2 > 1, so
      // it becomes 100 x 100 with 50 left free on each side.
      if (fit.x / fit.y > aspect)
        fit.x = fit.y * aspect;
      else
        fit.y = fit.x / aspect;
      r = {r.center() - fit * 0.5f, fit};
    }
    // Noted after the aspect fit, so the store learns the size really covered. Ordinary pictures
    // have a fixed size and need no note.
    if (tex && textures_.hasRenderTarget(img.sprite))
      textures_.noteShown(img.sprite, std::max(r.size.x, r.size.y));
    const std::vector<eng::Vec2> tris = fillTriangles(img.type, img.fillMethod, img.fillOrigin,
                                                      img.fillClockwise, img.fillAmount());
    painter_.unitTriangles(tris, r, color, tex ? tex->texture : 0, tex ? tex->topFirst : true);
  }

  void drawPlainButton(const eng::Button& b, const eng::UiRect& r) {
    const glm::vec4 tint = tintOf(b, b.interactable);
    const float radius = std::min(r.size.x, r.size.y) * 0.2f;
    // The border takes just the tint's alpha: it fades with a disabled button but keeps its colour
    // under hover and press.
    painter_.roundedRect(r, radius,
                         glm::vec4(0.25f, 0.27f, 0.3f, 0.9f) * glm::vec4(1, 1, 1, tint.w));
    // Inset by 2 pixels with a radius 2 smaller, which keeps the corners concentric: a button 40
    // pixels high has radii 8 and 6.
    const eng::UiRect inner{r.min + eng::Vec2(2), r.size - eng::Vec2(4)};
    painter_.roundedRect(inner, radius - 2, glm::vec4(0.93f, 0.94f, 0.96f, 1) * tint);
  }

  void drawToggle(const eng::Toggle& t, const eng::UiRect& r) {
    const glm::vec4 tint = tintOf(t, t.interactable);
    const float side = std::min(r.size.x, r.size.y);
    // A square at the left end, centred vertically: a 200 x 40 toggle gets a 40 x 40 box.
    const eng::UiRect box{{r.min.x, r.center().y - side / 2}, {side, side}};
    painter_.rect(box, glm::vec4(0.2f, 0.22f, 0.25f, 1) * glm::vec4(1, 1, 1, tint.w));
    // 8% of the side is left as border all round, since 0.08 + 0.84 + 0.08 = 1.
    const eng::UiRect inner{box.min + eng::Vec2(side * 0.08f), box.size * 0.84f};
    painter_.rect(inner, glm::vec4(1) * tint);
    if (t.isOn()) {
      const SpriteTexture* check = textures_.sprite("Checkmark");
      // The shape is white, so this colour is what shows.
      painter_.rect(inner, glm::vec4(0.1f, 0.55f, 0.25f, 1) * glm::vec4(1, 1, 1, tint.w),
                    check ? check->texture : 0);
    }
  }

  void drawSlider(const eng::Slider& s, const eng::UiRect& r) {
    const glm::vec4 tint = tintOf(s, s.interactable);
    // A quarter of the height, but at least 2 pixels so a low slider keeps a visible track.
    const float h = std::max(r.size.y * 0.25f, 2.0f);
    const eng::UiRect track{{r.min.x, r.center().y - h / 2}, {r.size.x, h}};
    painter_.roundedRect(track, h / 2, glm::vec4(0.3f, 0.32f, 0.36f, 0.9f));
    const float f = s.normalizedValue();
    // The filled part runs from the left end: at 0.25 a track 200 wide is filled for 50.
    painter_.roundedRect({track.min, {track.size.x * f, h}}, h / 2,
                         glm::vec4(0.2f, 0.6f, 1.0f, 1) * tint);
    const float knob = std::min(r.size.y, r.size.x) * 0.9f;
    // The knob's centre follows the value over the full width, so at either end half of it reaches
    // past the rectangle: 18 pixels for a 200 x 40 slider, whose knob is 36.
    const eng::UiRect k{{r.min.x + r.size.x * f - knob / 2, r.center().y - knob / 2}, {knob, knob}};
    const SpriteTexture* circle = textures_.sprite("Knob");
    painter_.rect(k, glm::vec4(0.97f, 0.97f, 0.97f, 1) * tint, circle ? circle->texture : 0);
  }

  // A fan of the hues round the centre, white (at the wheel's brightness) in the middle: the
  // colours between two rim points are mixed as the picking mixes them, so what is under the
  // finger is what it picks. A ring marks the colour picked.
  void drawWheel(const eng::ColorWheel& w, const eng::UiRect& r) {
    const float radius = std::min(r.size.x, r.size.y) * 0.5f;
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 1)) return;
    const glm::vec4 tint = tintOf(w, w.interactable);
    const eng::Vec2 c = r.center();
    constexpr int kSegments = 72;
    // Five degrees to a segment.
    constexpr float kStep = 6.2831853f / kSegments;
    // Saturation 0 makes the hue irrelevant.
    const glm::vec4 centre = toVec(eng::ColorWheel::hsvToRgb(0, 0, w.value())) * tint;
    // Kept between frames: the wheel is redrawn every frame and needs no fresh memory for it.
    static thread_local std::vector<PaintVertex> fan;
    // Empties the vector but keeps its capacity.
    fan.clear();
    auto rim = [&](int i) {
      const float a = static_cast<float>(i) * kStep;
      const eng::Vec2 at = c + eng::Vec2(std::cos(a), std::sin(a)) * radius;
      // The factor turns radians into degrees for hsvToRgb.
      const glm::vec4 col = toVec(eng::ColorWheel::hsvToRgb(a * 57.29578f, 1, w.value())) * tint;
      return PaintVertex{at, {0, 0}, col};
    };
    for (int i = 0; i < kSegments; ++i) {
      fan.push_back(PaintVertex{c, {0, 0}, centre});
      fan.push_back(rim(i));
      // The last segment asks for rim(72), a full turn, which closes the fan.
      fan.push_back(rim(i + 1));
    }
    painter_.triangles(fan);
    const float a = w.hue() / 57.29578f;
    // Hue is the angle and saturation the share of the radius, the same mapping as the fan's. Hue
    // 90 and saturation 0.5 on a radius of 100 put the mark 50 from the centre along y.
    const eng::Vec2 at = c + eng::Vec2(std::cos(a), std::sin(a)) * radius * w.saturation();
    // At least 6, so the innermost disc below, 4 smaller, keeps a radius of 2 or more.
    const float m = std::max(radius * 0.12f, 6.0f);
    const eng::UiRect mark{at - eng::Vec2(m), eng::Vec2(2 * m)};
    painter_.roundedRect(mark, m, glm::vec4(0.1f, 0.1f, 0.12f, tint.w));
    painter_.roundedRect({mark.min + eng::Vec2(2), mark.size - eng::Vec2(4)}, m - 2,
                         glm::vec4(1, 1, 1, tint.w));
    // Only the tint's alpha is used, so the mark shows the picked colour undarkened while the
    // wheel is pressed.
    painter_.roundedRect({mark.min + eng::Vec2(4), mark.size - eng::Vec2(8)}, m - 4,
                         toVec(w.color()) * glm::vec4(1, 1, 1, tint.w));
  }

  // Draws the frame and face alone. The typed text belongs to a Text component, which drawText
  // handles, caret included.
  void drawField(const eng::TextInput& in, const eng::UiRect& r) {
    const bool focused = state_.focused == &in;
    painter_.rect(r, focused ? glm::vec4(0.2f, 0.55f, 1, 1) : glm::vec4(0.45f, 0.47f, 0.5f, 1));
    const glm::vec4 face = in.interactable ? glm::vec4(1) : glm::vec4(0.85f, 0.85f, 0.85f, 1);
    painter_.rect({r.min + eng::Vec2(2), r.size - eng::Vec2(4)}, face);
  }

  void drawText(const eng::Text& t, const eng::UiRect& r) {
    TextRequest q;
    q.text = t.text;
    // The caret goes to the text that the focused input names as its own. It is added before the
    // empty check, so an empty field still shows it.
    if (state_.focused && state_.caretOn && state_.focused->textComponent.get() == &t)
      q.text += "|";
    if (q.text.empty()) return;
    q.rich = t.richText;
    q.style.color = t.color;
    q.style.size = static_cast<float>(std::max(t.fontSize, 1));
    // Font sizes stay in canvas units and are scaled by height: size 20 at 1.5 is drawn at 30
    // pixels. The wrap width comes from r and is in pixels already.
    q.scale = scale_.y;
    q.wrapWidth = r.size.x;
    q.alignment = t.alignment;
    // Qualified because this member's name hides the free function.
    fe::drawText(painter_, text_, q, r);
  }

  // Everything here is borrowed, so a pass must not outlive the call that makes it.
  Painter& painter_;
  TextRenderer& text_;
  TextureStore& textures_;
  const UiState& state_;
  eng::Vec2 scale_;
  const eng::SceneObject* root_;
};

}  // namespace

glm::vec4 widgetTint(bool interactable, bool hovered, bool pressed) {
  // The order matters: not interactable wins over pressed, and pressed over hovered. This is the
  // one case with alpha below 1, which callers rely on when they use the tint's alpha alone.
  if (!interactable) return {0.8f, 0.8f, 0.8f, 0.5f};
  if (pressed) return {0.7f, 0.7f, 0.7f, 1};
  if (hovered) return {0.88f, 0.88f, 0.88f, 1};
  return glm::vec4(1);
}

// Canvases without a positive size are left out, which keeps the division by size in draw away
// from zero.
std::vector<const eng::Canvas*> UiRenderer::rootCanvases(const eng::Engine& engine) {
  std::vector<const eng::Canvas*> roots;
  for (eng::Canvas* c : engine.findComponents<eng::Canvas>())
    if (c->isActiveAndEnabled() && c->isRoot() && c->size.x > 0 && c->size.y > 0)
      roots.push_back(c);
  // Lower orders are drawn first and end up underneath. Stable, so canvases of equal order keep
  // the order the engine lists them in.
  std::stable_sort(roots.begin(), roots.end(), [](const eng::Canvas* a, const eng::Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return roots;
}

namespace {

// Follows the same active and enabled rules as CanvasPass::object, so a name is listed when its
// image would be drawn. Shapes that widgets fetch themselves, such as the knob, are not listed.
void collectSprites(const eng::SceneObject& o, std::set<std::string>& out) {
  if (!o.activeInHierarchy()) return;
  if (const eng::Image* image = o.getComponent<eng::Image>();
      image && image->isActiveAndEnabled() && !image->sprite.empty())
    out.insert(image->sprite);
  for (const eng::SceneObject* c : o.children()) collectSprites(*c, out);
}

}  // namespace

// World canvases count as well as screen ones; a sprite used several times appears once.
std::set<std::string> UiRenderer::shownSprites(const std::vector<const eng::Canvas*>& canvases) {
  std::set<std::string> names;
  for (const eng::Canvas* c : canvases) collectSprites(c->object(), names);
  return names;
}

void UiRenderer::draw(const std::vector<const eng::Canvas*>& canvases, const UiState& state) {
  for (const eng::Canvas* c : canvases) {
    if (c->renderMode == eng::CanvasRenderMode::World) continue;
    // Pixels per canvas unit on each axis: a 640 x 360 canvas on a 1280 x 720 painter gives 2.
    // Unlike drawWorld, this does not begin or end the painter.
    CanvasPass pass(painter_, text_, textures_, state, painter_.size() / c->size, c->object());
    pass.object(c->object());
  }
}

void UiRenderer::drawWorld(const std::vector<const eng::Canvas*>& canvases, const UiState& state,
                           const ViewProjection& view, const PixelRect& viewport,
                           const PoseCorrections& corrections, FrameStats& stats) {
  struct Placed {
    const eng::Canvas* canvas;
    eng::Transform::Pose pose;
    float distance;
  };
  std::vector<Placed> placed;
  for (const eng::Canvas* c : canvases) {
    if (c->renderMode != eng::CanvasRenderMode::World) continue;
    eng::Transform::Pose pose = c->object().transform().worldPose();
    // A corrected pose replaces the object's own for both sorting and drawing, so the two agree.
    if (const glm::mat4* at = corrections.of(c->object())) pose = corrections.apply(*at, pose);
    placed.push_back({c, pose, glm::distance(pose.position, view.eye)});
  }
  if (placed.empty() || viewport.empty()) return;
  // Blended over the world, so the far ones first.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
  const glm::mat4 viewProjection = view.viewProjection();
  for (const Placed& p : placed) {
    // Pixels a canvas unit covers on the screen at the canvas's depth, in steps of powers of two
    // so its texts are not drawn again for every small change of distance.
    const float depth = std::max(glm::dot(p.pose.position - view.eye, view.forward), view.nearClip);
    // Depth runs along the view direction and is held at the near plane, so a canvas beside or
    // behind the eye cannot give zero or a negative size. With a 90 degree vertical field
    // projection[1][1] is 1, so at height 720 and depth 4 a metre covers 360 / 4 = 90 pixels.
    const float pixelsPerMetre = static_cast<float>(viewport.height) * 0.5f *
                                 view.projection[1][1] / (view.orthographic ? 1.0f : depth);
    const float perUnit = pixelsPerMetre * std::abs(p.pose.scale.y);
    // A canvas scaled to nothing has no logarithm to round; the negation catches NaN as well.
    if (!(perUnit > 0) || !std::isfinite(perUnit)) continue;
    // Rounds to the nearest power of two between 1/8 and 8: 3 pixels a unit has log2 1.58, which
    // rounds to 2 and gives 4.
    const float scale = std::exp2(std::clamp(std::round(std::log2(perUnit)), -3.0f, 3.0f));
    const eng::Vec2 size = p.canvas->size;
    // Read from the right: painter pixels back to canvas units, the canvas's centre to the origin,
    // then the pose and the camera. For a 400 x 200 canvas at scale 2, pixel (800, 400) becomes
    // (400, 200), then (200, 100).
    const glm::mat4 toClip = viewProjection * modelMatrix(p.pose) *
                             glm::translate(glm::mat4(1), eng::Vec3(-size * 0.5f, 0)) *
                             glm::scale(glm::mat4(1), eng::Vec3(1 / scale, 1 / scale, 1));
    // Each canvas has its own matrix and so its own begin and end. The drawing area grows with the
    // scale, and toClip divides it out again, so the scale changes sharpness but not size.
    painter_.beginPlaced(toClip, size * scale, &stats);
    CanvasPass pass(painter_, text_, textures_, state, eng::Vec2(scale), p.canvas->object());
    pass.object(p.canvas->object());
    painter_.end();
  }
}

}  // namespace fe
