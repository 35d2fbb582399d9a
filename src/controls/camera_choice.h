#pragma once
// The player's camera on a panel: how far behind and how high the vehicle camera rides (as a
// share of each view's own, 60% to 160% and 50% to 200%, in tenths) and how wide it sees (the
// view's field of view, 15 degrees narrower to 25 wider, in fives). Kept in saved keys
// ("CameraDistance", "CameraHeight", "CameraFieldOfView") and so across restarts, and over every
// view of every vehicle (eng::VehicleCamera's framing, which the controls library points at those
// keys). A change shows at once on the scene's vehicle cameras.
//
// Scene fields: distanceLabel, heightLabel, fieldOfViewLabel (Texts; optional).
// Operations: Farther, Nearer, Higher, Lower, WiderView, NarrowerView, ResetCamera.
// State: distanceScale, heightScale, fieldOfViewOffset.
// Hooks: onEnable (shows the choices).
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"
#include "platform/vehicles/vehicle_camera.h"

// What the saved keys hold, kept within the panel's bounds.
eng::CameraFraming savedCameraFraming();

class CameraChoice : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::Text> distanceLabel;
  eng::Ref<eng::Text> heightLabel;
  eng::Ref<eng::Text> fieldOfViewLabel;

  void Farther() { change(0.1f, 0, 0); }
  void Nearer() { change(-0.1f, 0, 0); }
  void Higher() { change(0, 0.1f, 0); }
  void Lower() { change(0, -0.1f, 0); }
  void WiderView() { change(0, 0, 5); }
  void NarrowerView() { change(0, 0, -5); }
  void ResetCamera();

  float distanceScale() const { return savedCameraFraming().distanceScale; }
  float heightScale() const { return savedCameraFraming().heightScale; }
  float fieldOfViewOffset() const { return savedCameraFraming().fieldOfViewOffset; }

 protected:
  void onEnable() override { show(); }

 private:
  void change(float distance, float height, float fieldOfView);
  void store(const eng::CameraFraming& f);
  void show();
};
