#pragma once
// The views of a vehicle in the older parking levels: slot 0 is the main camera, slots 1..5 the
// vehicle's dashboard, top, front, orbit and success cameras, found by their tags "Camera1" ..
// "Camera5" once the vehicle has been spawned (0.3 s after start). One view is shown at a time.
//
// A vehicle may lack some of the tagged cameras: each missing one is logged ("Please add
// dashboard camera to car", "... top view ...", "... front view ...", "... orbit view ..." for
// both Camera4 and Camera5) and its slot stays empty. Empty slots are passed over: switching
// views never lands on one, and the success framing keeps camera 0 where it is without a
// success camera.
//
// With topDownView on, one more view comes after the tagged ones (slot 6): a camera made high
// over the vehicle (topDownHeight metres above the root of the object the first tagged camera
// hangs from), looking straight down with the vehicle's heading up the screen, riding with it;
// for a parking level, where the bay's lines matter more than the road ahead. Off (the default),
// the views are the six they always were.
//
// `instance` is the manager created last.
//
// Scene fields: Cams (cameras; six slots are used, seven with the top-down view), mainCamera,
// CameraID (the view shown), topDownView (false), topDownHeight (22, above 0).
// Operations: NextCam (the next filled slot, wrapping after the last), EnableSuccessCam (view 0,
// placed and turned as the success camera).
// Hooks: onCreate, onStart.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/media/camera.h"

class CameraManager : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<CameraManager> instance;
  static constexpr int kSlots = 6;

  std::vector<eng::Ref<eng::Camera>> Cams;
  eng::Ref<eng::Camera> mainCamera;
  int CameraID = 0;
  bool topDownView = false;
  float topDownHeight = 22;

  void NextCam();
  void EnableSuccessCam();

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  eng::Sequence<> findCameras();
  // Disables every camera of the slots and enables the one at `slot` (if filled).
  void show(int slot);
  bool filled(int slot) const;
  eng::Camera* makeTopDown(eng::SceneObject& onto);
};
