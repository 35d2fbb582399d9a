/*
 * Steps the vehicle camera's framing and keeps it in three saved keys. A step reads the framing
 * through savedCameraFraming, changes and bounds it, and passes it to store, which writes the
 * keys, has the scene's vehicle cameras apply them and redraws the labels.
 */
#include "controls/camera_choice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/saved_keys.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace {

constexpr float kMinDistance = 0.6f, kMaxDistance = 1.6f;
constexpr float kMinHeight = 0.5f, kMaxHeight = 2.0f;
constexpr float kMinFov = -15, kMaxFov = 25;

// Steps of a tenth added up drift (0.1 + 0.2); the panel's values are whole tenths and fives.
float tenths(float v) {
  return std::round(v * 10) / 10;
}

// A NaN would pass through clamp, so a value that is not finite gives the plain one; infinity does
// too, not the nearest bound.
float within(float v, float lo, float hi, float plain) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : plain;
}

// Rounds, since a bare cast would drop a product just under a whole number by one.
std::string percent(float share) {
  return std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

}  // namespace

eng::CameraFraming savedCameraFraming() {
  eng::CameraFraming f;
  f.distanceScale = within(SavedKeys::CameraDistance.get(), kMinDistance, kMaxDistance, 1);
  f.heightScale = within(SavedKeys::CameraHeight.get(), kMinHeight, kMaxHeight, 1);
  f.fieldOfViewOffset = within(SavedKeys::CameraFieldOfView.get(), kMinFov, kMaxFov, 0);
  return f;
}

void CameraChoice::describe(eng::TypeBuilder& t) {
  t.field("distanceLabel", &CameraChoice::distanceLabel)
      .field("heightLabel", &CameraChoice::heightLabel)
      .field("fieldOfViewLabel", &CameraChoice::fieldOfViewLabel)
      .state("distanceScale", &CameraChoice::distanceScale)
      .state("heightScale", &CameraChoice::heightScale)
      .state("fieldOfViewOffset", &CameraChoice::fieldOfViewOffset)
      .op("Farther", &CameraChoice::Farther)
      .op("Nearer", &CameraChoice::Nearer)
      .op("Higher", &CameraChoice::Higher)
      .op("Lower", &CameraChoice::Lower)
      .op("WiderView", &CameraChoice::WiderView)
      .op("NarrowerView", &CameraChoice::NarrowerView)
      .op("ResetCamera", &CameraChoice::ResetCamera);
}

// The shares a step leaves alone are rounded as well: a stored distance of 0.87 becomes 0.9 on a
// height step. At 1.6, Farther makes 1.7, clamped back to 1.6.
void CameraChoice::change(float distance, float height, float fieldOfView) {
  eng::CameraFraming f = savedCameraFraming();
  f.distanceScale = std::clamp(tenths(f.distanceScale + distance), kMinDistance, kMaxDistance);
  f.heightScale = std::clamp(tenths(f.heightScale + height), kMinHeight, kMaxHeight);
  f.fieldOfViewOffset = std::clamp(f.fieldOfViewOffset + fieldOfView, kMinFov, kMaxFov);
  store(f);
}

void CameraChoice::ResetCamera() {
  store(eng::CameraFraming{});
}

// The keys go first: applyFraming is handed no framing, and the cameras take theirs from the keys.
void CameraChoice::store(const eng::CameraFraming& f) {
  SavedKeys::CameraDistance.set(f.distanceScale);
  SavedKeys::CameraHeight.set(f.heightScale);
  SavedKeys::CameraFieldOfView.set(f.fieldOfViewOffset);
  for (eng::VehicleCamera* c : engine().findComponents<eng::VehicleCamera>(true)) c->applyFraming();
  show();
}

void CameraChoice::show() {
  const eng::CameraFraming f = savedCameraFraming();
  if (eng::Text* t = distanceLabel.get()) t->setText("DISTANCE " + percent(f.distanceScale));
  if (eng::Text* t = heightLabel.get()) t->setText("HEIGHT " + percent(f.heightScale));
  if (eng::Text* t = fieldOfViewLabel.get()) {
    const int deg = static_cast<int>(std::lround(f.fieldOfViewOffset));
    // Negative numbers bring their own sign, so only the plus is added: 5 shows +5, and 0 has no
    // sign.
    t->setText("VIEW " + std::string(deg > 0 ? "+" : "") + std::to_string(deg) + "\u00b0");
  }
}
