/*
 * Gathers a vehicle's cameras into numbered slots and shows one at a time. onStart runs
 * findCameras, which waits, fills the slots by tag, may add a top-down camera and then shows the
 * chosen view. After that NextCam and EnableSuccessCam change the view, both through show, with
 * filled guarding each slot they use.
 */
#include "core/camera_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace {

struct TaggedView {
  const char* tag;
  const char* missing;
};

// Camera5 is the success view; its missing message is the orbit view's, as it always was.
constexpr TaggedView kViews[] = {
    {"Camera1", "Please add dashboard camera to car"},
    {"Camera2", "Please add top view camera to car"},
    {"Camera3", "Please add front view camera to car"},
    {"Camera4", "Please add orbit view camera to car"},
    {"Camera5", "Please add orbit view camera to car"},
};

}  // namespace

void CameraManager::describe(eng::TypeBuilder& t) {
  t.field("Cams", &CameraManager::Cams)
      .field("mainCamera", &CameraManager::mainCamera)
      .field("CameraID", &CameraManager::CameraID)
      .atLeast(0)
      .field("topDownView", &CameraManager::topDownView)
      .field("topDownHeight", &CameraManager::topDownHeight)
      .above(0)
      .op("NextCam", &CameraManager::NextCam)
      .op("EnableSuccessCam", &CameraManager::EnableSuccessCam);
}

void CameraManager::onCreate() {
  instance = this;
}

void CameraManager::onStart() {
  startSequence(findCameras());
}

eng::Sequence<> CameraManager::findCameras() {
  const size_t slots = kSlots + (topDownView ? 1 : 0);
  // Grows the list but never shrinks it, so slots 0 to 5, and 6 with the top-down view, can be
  // indexed below.
  if (Cams.size() < slots) Cams.resize(slots);
  Cams[0] = mainCamera;
  co_await eng::wait::seconds(0.3f);
  eng::SceneObject* vehicle = nullptr;
  for (int i = 0; i < 5; ++i) {
    eng::SceneObject* tagged = engine().findWithTag(kViews[i].tag);
    eng::Camera* camera = tagged ? tagged->getComponent<eng::Camera>() : nullptr;
    // Overwrites whatever the scene had in this slot, even with nothing when the tag is not found.
    Cams[static_cast<size_t>(i) + 1] = camera;
    if (!camera) eng::Log::info(kViews[i].missing);
    // The first camera found leads to the vehicle: climbing its parents reaches the root that the
    // top-down camera hangs from.
    if (camera && !vehicle) vehicle = tagged;
  }
  if (topDownView && vehicle) {
    while (vehicle->parent()) vehicle = vehicle->parent();
    Cams[kSlots] = makeTopDown(*vehicle);
  }
  if (CameraID < 0 || CameraID >= static_cast<int>(Cams.size())) CameraID = 0;
  // A view whose camera is missing would leave the screen black: the next filled one is shown.
  if (!filled(CameraID)) NextCam();
  show(CameraID);
}

eng::Camera* CameraManager::makeTopDown(eng::SceneObject& onto) {
  eng::SceneObject* o = engine().createObject("Top Down Camera", &onto);
  o->transform().setLocalPosition(eng::Vec3(0, topDownHeight, 0));
  // Pitched straight down, the vehicle's forward is the picture's up.
  o->transform().setLocalEulerAngles(eng::Vec3(90, 0, 0));
  eng::Camera* c = o->addComponent<eng::Camera>();
  // Starts disabled so that it does not draw beside the current view; show enables it when its
  // slot is chosen.
  c->setEnabled(false);
  return c;
}

bool CameraManager::filled(int slot) const {
  return slot >= 0 && slot < static_cast<int>(Cams.size()) && Cams[static_cast<size_t>(slot)];
}

void CameraManager::show(int slot) {
  // Every camera goes off before one goes on, so an empty slot leaves none of them enabled.
  for (const eng::Ref<eng::Camera>& c : Cams)
    if (eng::Camera* camera = c.get()) camera->setEnabled(false);
  if (filled(slot)) Cams[static_cast<size_t>(slot)]->setEnabled(true);
}

void CameraManager::NextCam() {
  const int count = static_cast<int>(Cams.size());
  int next = CameraID;
  // At most one full round, so it ends even if all slots are empty. With six slots and 4 empty, 3
  // moves on to 5 and 5 wraps to 0; if only the current slot is filled, the round comes back to
  // it.
  for (int tried = 0; tried < count; ++tried) {
    next = next + 1 < count ? next + 1 : 0;
    if (filled(next)) break;
  }
  if (!filled(next)) return;  // no view at all yet
  CameraID = next;
  show(CameraID);
}

void CameraManager::EnableSuccessCam() {
  CameraID = 0;
  show(0);
  // Slot 0 is already showing by now; without a success camera it simply keeps its place.
  if (!filled(0) || !filled(5)) return;
  const eng::Transform& success = Cams[5]->transform();
  Cams[0]->transform().setPositionAndRotation(success.position(), success.rotation());
}
