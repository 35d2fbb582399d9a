#pragma once
// The heads-up display of a gameplay scene: the on-foot and in-vehicle control sets, the
// tachometer, gear, speed and fuel read-outs, the headlights and horn buttons, the minimap and
// the big map, the get-in, get-out and destination hints, and the stop-vehicle sequences.
//
// `instance` is the first HUD created while none is live; `instPlayerIcon` the player's map icon
// made at start. The kit's camera switch tells whether the player drives (its vehicle camera is
// on) and whom the cameras follow; without one the player counts as on foot.
//
// Start: the big map camera's position is kept; `player` and `camera` are the on-foot camera's
// target and the on-foot camera; the map icon is made from its template at the origin; then
// EnableRelevantUI. Every frame with the big map hidden the icon and the minimap camera follow
// the player (icon turned (90, player's yaw, 0) at map height + 5, camera turned (90, yaw, 0) at
// map height + cameraYoffset, the yaw the view's: the vehicle camera's while the player drives,
// the on-foot camera's otherwise, so the map's top is the way the view looks and its right the
// view's right); with it shown the big map camera's
// orthographic size is held within -400..-200. While the character sits in a vehicle the kit's
// per-frame event refreshes the read-outs (UpdateVehicleUI), which shows the tachometer; the
// on-foot set (DisplayPlayerUI) hides it again.
//
// Read-outs: speed as a whole number; the gear in green, "R" in red or "N" in white (automatic:
// a gear above 0 above speed 1 is the number, else above speed 1 "R", else "N"; manual: neutral
// "N", gear 0 "R", else the number); the needle at clamp(rpm / 20 - 175, -180, 90) degrees
// (turned (0, 0, -angle)); the power-shift and fuel bars as fills.
//
// Stop-vehicle sequences (each also callable by name; code awaits the returned task): the
// pedals and steering of the kit are zeroed, the vehicle's brakePower and stiffness become 99999
// and 20 with the handbrake held until its speed is below 3, then they are put back.
// DisableControlsAndStopVehicle hides the vehicle controls meanwhile, yields true, then lets go
// of the handbrake and shows the controls again; DisbableControlsAndStopVehicleForLevel leaves
// them hidden; StopVehicleForLevel leaves the controls as they are. StopVehicle waits a frame and
// yields true. A vehicle that is gone ends the wait.
//
// Getting in: a get-in asked for away from every door (the kit's VehicleEnterRefused, from the key
// or the get-in button) shows panels.getInRefusedHint ("walk to the door") for 2.5 s, so neither
// does nothing and says nothing. The button itself stays: quest parts hang handlers on it.
//
// Hooks: onCreate, onStart, onEnable, onDisable, onUpdate.
// Scene fields: panels, mapUI, vehicleUI (records, game_ui_records.h), vehicleGetOutBtn,
// vehicleGetInBtn, cameraYoffset, thisAngle.
// State: player, camera, gearst, curPosBigMap, headlightsOn, vehicleStatus, carController,
// fuelSystem, drivingShown (the vehicle controls are up).
#include "core/game_ui_records.h"
#include "fuel/fuel_system.h"
#include "platform/core/component.h"
#include "platform/core/event_hub.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/ui/button.h"
#include "platform/vehicles/camera_switch.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_drive_status.h"

class GameUI : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<GameUI> instance;
  static inline eng::ObjectRef instPlayerIcon;

  GameUIPanels panels;
  GameUIMap mapUI;
  GameUIVehicle vehicleUI;
  eng::Ref<eng::Button> vehicleGetOutBtn, vehicleGetInBtn;
  int cameraYoffset = 100;
  eng::ObjectRef player;
  eng::ObjectRef camera;
  int gearst = 0;
  float thisAngle = -150;
  eng::Vec3 curPosBigMap{0};
  bool headlightsOn = false;
  eng::Ref<eng::VehicleDriveStatus> vehicleStatus;
  eng::Ref<eng::VehicleController> carController;
  eng::Ref<FuelSystem> fuelSystem;

  void DisplayVehicleUI();
  void DisplayPlayerUI();
  void EnableRelevantUI();
  void DisableAllUI();
  void DisableVehicleUI();
  void DisablePlayerUI();
  void EnableVehicleUI();
  void EnablePlayerUI();
  void UpdateVehicleComponents();
  void UpdateVehicleUI();
  void ToggleHeadlights();
  void Horn(bool pressed);
  void ShowBigMap(bool active);
  void MapSize(float delta);
  void EnableDestinationHintPanel();
  void DisableDestinationHintPanel();
  void EnableGetOutPanel();
  void DisableGetOutPanel();
  // Makes a press of the get-out button hide the get-out hint (once: DisableGetOutPanel takes
  // itself off the button again). For the parts that show the hint.
  void DisableGetOutPanelOnGetOut();
  void EnableGetInPanel();
  void DisableGetInPanel();

  eng::SequenceTask<bool> DisableControlsAndStopVehicle();
  eng::SequenceTask<> DisbableControlsAndStopVehicleForLevel();
  eng::SequenceTask<> StopVehicleForLevel();
  eng::SequenceTask<bool> StopVehicle();

  // The kit's camera switch (taken at start), or null.
  eng::CameraSwitch* cameraSwitch() const;
  bool vehicleCameraEnabled() const;
  bool drivingShown() const;
  // The needle angle for an engine speed.
  static float needleAngle(float rpm);

 protected:
  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  void updateMiniMap();
  void showGear();
  eng::VehicleController* stoppingVehicle() const;
  eng::Sequence<> brakeUntilStopped();
  eng::Sequence<bool> disableControlsAndStop();
  eng::Sequence<> disableControlsAndStopForLevel();
  eng::Sequence<> stopForLevel();
  eng::Sequence<bool> stopVehicle();

  void sayWalkToTheDoor();
  static constexpr double kRefusedHintSeconds = 2.5;

  eng::Ref<eng::CameraSwitch> switch_;
  eng::Subscription drivingFrame_, enterRefused_;
  double refusedHintUntil_ = 0;
  eng::ListenerId getOutListener_ = 0;
};
