/*
 * Switches the HUD between the on-foot and the vehicle controls, keeps the maps on the player and
 * shows short hints. onStart finds the camera switch, which supplies the player, the on-foot
 * camera and the answer to whether the player drives; EnableRelevantUI and ShowBigMap pick a
 * control set by that answer. Between onEnable and onDisable, driving frames refresh the read-outs
 * and refused get-ins raise a hint that onUpdate later takes down. ShowBigMap returns the big map
 * camera to the position onStart kept, so it counts on onStart having run.
 */
#include "core/game_ui.h"

#include "base/show_object.h"

#include <algorithm>

#include "core/map_drag.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/vehicles/follow_camera.h"
#include "platform/vehicles/vehicle_camera.h"
#include "platform/vehicles/vehicle_events.h"
#include "platform/vehicles/vehicle_manager.h"

void GameUIPanels::describe(eng::RecordBuilder<GameUIPanels>& b) {
  b.field("tachometer", &GameUIPanels::tachometer)
      .field("miniMap", &GameUIPanels::miniMap)
      .field("bigMap", &GameUIPanels::bigMap)
      .field("vehicleControl", &GameUIPanels::vehicleControl)
      .field("playerControl", &GameUIPanels::playerControl)
      .field("getOutCar", &GameUIPanels::getOutCar)
      .field("getInCar", &GameUIPanels::getInCar)
      .field("gameUI", &GameUIPanels::gameUI)
      .field("destinationCompletionHint", &GameUIPanels::destinationCompletionHint)
      .field("destinationCompletionHintText", &GameUIPanels::destinationCompletionHintText)
      .field("getInRefusedHint", &GameUIPanels::getInRefusedHint);
}

void GameUIMap::describe(eng::RecordBuilder<GameUIMap>& b) {
  b.field("playerIcon", &GameUIMap::playerIcon)
      .field("miniMapView", &GameUIMap::miniMapView)
      .field("bigMapView", &GameUIMap::bigMapView)
      .field("mapPlane", &GameUIMap::mapPlane);
}

void GameUIVehicle::describe(eng::RecordBuilder<GameUIVehicle>& b) {
  b.field("tachometerNeedle", &GameUIVehicle::tachometerNeedle)
      .field("barShiftGUI", &GameUIVehicle::barShiftGUI)
      .field("speedText", &GameUIVehicle::speedText)
      .field("gearText", &GameUIVehicle::gearText)
      .field("fuelBar", &GameUIVehicle::fuelBar)
      .field("headlight", &GameUIVehicle::headlight);
}

// The operations are reached by these names, so the spelling of
// DisbableControlsAndStopVehicleForLevel has to stay as callers write it. drivingShown is
// registered as state but is a method, worked out from the panel whenever it is read.
void GameUI::describe(eng::TypeBuilder& t) {
  t.field("panels", &GameUI::panels)
      .field("mapUI", &GameUI::mapUI)
      .field("vehicleUI", &GameUI::vehicleUI)
      .field("vehicleGetOutBtn", &GameUI::vehicleGetOutBtn)
      .field("vehicleGetInBtn", &GameUI::vehicleGetInBtn)
      .field("cameraYoffset", &GameUI::cameraYoffset)
      .field("thisAngle", &GameUI::thisAngle)
      .state("player", &GameUI::player)
      .state("camera", &GameUI::camera)
      .state("gearst", &GameUI::gearst)
      .state("curPosBigMap", &GameUI::curPosBigMap)
      .state("headlightsOn", &GameUI::headlightsOn)
      .state("vehicleStatus", &GameUI::vehicleStatus)
      .state("carController", &GameUI::carController)
      .state("fuelSystem", &GameUI::fuelSystem)
      .state("drivingShown", &GameUI::drivingShown)
      .op("DisplayVehicleUI", &GameUI::DisplayVehicleUI)
      .op("DisplayPlayerUI", &GameUI::DisplayPlayerUI)
      .op("EnableRelevantUI", &GameUI::EnableRelevantUI)
      .op("DisableAllUI", &GameUI::DisableAllUI)
      .op("DisableVehicleUI", &GameUI::DisableVehicleUI)
      .op("DisablePlayerUI", &GameUI::DisablePlayerUI)
      .op("EnableVehicleUI", &GameUI::EnableVehicleUI)
      .op("EnablePlayerUI", &GameUI::EnablePlayerUI)
      .op("UpdateVehicleComponents", &GameUI::UpdateVehicleComponents)
      .op("UpdateVehicleUI", &GameUI::UpdateVehicleUI)
      .op("ToggleHeadlights", &GameUI::ToggleHeadlights)
      .op("Horn", &GameUI::Horn)
      .op("ShowBigMap", &GameUI::ShowBigMap)
      .op("MapSize", &GameUI::MapSize)
      .op("EnableDestinationHintPanel", &GameUI::EnableDestinationHintPanel)
      .op("DisableDestinationHintPanel", &GameUI::DisableDestinationHintPanel)
      .op("EnableGetOutPanel", &GameUI::EnableGetOutPanel)
      .op("DisableGetOutPanel", &GameUI::DisableGetOutPanel)
      .op("EnableGetInPanel", &GameUI::EnableGetInPanel)
      .op("DisableGetInPanel", &GameUI::DisableGetInPanel)
      .op("DisableControlsAndStopVehicle", &GameUI::DisableControlsAndStopVehicle)
      .op("DisbableControlsAndStopVehicleForLevel", &GameUI::DisbableControlsAndStopVehicleForLevel)
      .op("StopVehicleForLevel", &GameUI::StopVehicleForLevel)
      .op("StopVehicle", &GameUI::StopVehicle);
}

void GameUI::onCreate() {
  if (!instance) instance = this;
}

void GameUI::onEnable() {
  drivingFrame_ = engine().events().subscribe<eng::VehicleDrivingFrame>(
      [this](const eng::VehicleDrivingFrame&) { UpdateVehicleUI(); });
  // The get-in button and key stay (the quest parts hang handlers of their own on the button);
  // pressed away from every door they say why nothing happens.
  enterRefused_ = engine().events().subscribe<eng::VehicleEnterRefused>(
      [this](const eng::VehicleEnterRefused& e) {
        // Refusals for other reasons show nothing here, as walking to a door would not help with
        // them.
        if (e.why == eng::EnterRefusal::NoDoorInReach) sayWalkToTheDoor();
      });
}

// Both handlers hold a plain pointer to this HUD, so dropping the subscriptions is what keeps
// events from reaching it while it is disabled.
void GameUI::onDisable() {
  drivingFrame_.reset();
  enterRefused_.reset();
}

void GameUI::sayWalkToTheDoor() {
  eng::SceneObject* hint = panels.getInRefusedHint.get();
  if (!hint) return;
  showObject(hint, true);
  // A further refusal while the hint is up moves the end on: refused at 10 s it would go at 12.5
  // s, and refused again at 11 s it stays until 13.5 s.
  refusedHintUntil_ = engine().time().time() + kRefusedHintSeconds;
}

eng::CameraSwitch* GameUI::cameraSwitch() const {
  return switch_.get();
}

bool GameUI::vehicleCameraEnabled() const {
  const eng::CameraSwitch* s = switch_.get();
  return s && s->vehicleCameraEnabled();
}

// Read from the panel itself, not from a flag, so it stays right whichever of the methods here
// showed or hid the controls.
bool GameUI::drivingShown() const {
  const eng::SceneObject* controls = panels.vehicleControl.get();
  return controls && controls->activeSelf();
}

void GameUI::onStart() {
  if (eng::Camera* big = mapUI.bigMapView.get()) curPosBigMap = big->transform().position();
  if (eng::VehicleManager* kit = eng::VehicleManager::instance(engine()))
    switch_ = kit->cameraSwitch;
  // The search covers inactive objects too, so a switch that is not yet turned on is still found
  // when the vehicle manager gives none.
  if (!switch_) switch_ = engine().findComponent<eng::CameraSwitch>(/*includeInactive=*/true);
  if (eng::CameraSwitch* s = switch_.get()) {
    if (eng::FollowCamera* onFoot = s->playerCamera.get()) {
      player = onFoot->target;
      camera = &onFoot->object();
    }
  }
  if (eng::SceneObject* icon = mapUI.playerIcon.get())
    instPlayerIcon = engine().instantiate(*icon, eng::Vec3(0), eng::identityQuat());
  // Has to follow the search for the switch: with switch_ still empty the player would count as on
  // foot and get that control set even at the wheel.
  EnableRelevantUI();
}

// ---- the control sets ----

void GameUI::DisplayVehicleUI() {
  showObject(panels.vehicleControl, true);
  showObject(panels.playerControl, false);
}

void GameUI::DisplayPlayerUI() {
  showObject(panels.vehicleControl, false);
  showObject(panels.playerControl, true);
  // The read-outs come up with the first driving frame; on foot they would show a parked
  // vehicle's last figures.
  showObject(panels.tachometer, false);
}

void GameUI::EnableRelevantUI() {
  if (vehicleCameraEnabled())
    DisplayVehicleUI();
  else
    DisplayPlayerUI();
}

// Hides the two control sets only; the tachometer, the maps and the hints stay as they are.
void GameUI::DisableAllUI() {
  showObject(panels.vehicleControl, false);
  showObject(panels.playerControl, false);
}

void GameUI::DisableVehicleUI() {
  showObject(panels.vehicleControl, false);
}

void GameUI::DisablePlayerUI() {
  showObject(panels.playerControl, false);
}

void GameUI::EnableVehicleUI() {
  showObject(panels.vehicleControl, true);
}

void GameUI::EnablePlayerUI() {
  showObject(panels.playerControl, true);
}

// ---- hints ----

void GameUI::EnableDestinationHintPanel() {
  showObject(panels.destinationCompletionHint, true);
}

void GameUI::DisableDestinationHintPanel() {
  showObject(panels.destinationCompletionHint, false);
}

void GameUI::EnableGetOutPanel() {
  showObject(panels.getOutCar, true);
}

void GameUI::DisableGetOutPanel() {
  showObject(panels.getOutCar, false);
  // Id 0 means that no listener is attached. Clearing it lets DisableGetOutPanelOnGetOut attach a
  // new one the next time the hint is shown.
  if (eng::Button* button = vehicleGetOutBtn.get(); button && getOutListener_) {
    button->removeListener(getOutListener_);
    getOutListener_ = 0;
  }
}

void GameUI::DisableGetOutPanelOnGetOut() {
  eng::Button* button = vehicleGetOutBtn.get();
  // A second call while a listener is attached does nothing; otherwise the first id would be
  // overwritten and that listener could no longer be removed.
  if (!button || getOutListener_) return;
  // The button may outlive this HUD, so the listener holds a checked reference and not the bare
  // pointer.
  const eng::Ref<GameUI> self(this);
  getOutListener_ = button->addListener([self] {
    if (self) self->DisableGetOutPanel();
  });
}

void GameUI::EnableGetInPanel() {
  showObject(panels.getInCar, true);
}

void GameUI::DisableGetInPanel() {
  showObject(panels.getInCar, false);
}

// ---- the maps ----

void GameUI::onUpdate() {
  // A time of 0 means no hint is running. Resetting it makes the hiding happen once and not on
  // each later frame.
  if (refusedHintUntil_ > 0 && engine().time().time() >= refusedHintUntil_) {
    refusedHintUntil_ = 0;
    showObject(panels.getInRefusedHint, false);
  }
  const eng::SceneObject* big = panels.bigMap.get();
  if (big && big->activeSelf()) {
    // MapSize changes the size without limits and this brings it back in range: a step of 50 from
    // -220 gives -170, which becomes -200, and a step of -50 from -380 gives -430, which becomes
    // -400.
    if (eng::Camera* view = mapUI.bigMapView.get())
      view->orthographicSize = std::clamp(view->orthographicSize, -400.0f, -200.0f);
    // The minimap is hidden while the big map is open, so its icon and camera are not moved until
    // it closes.
    return;
  }
  updateMiniMap();
}

void GameUI::updateMiniMap() {
  eng::SceneObject* who = player.get();
  const eng::SceneObject* plane = mapUI.mapPlane.get();
  // Without a player there is no place to follow, and without the map plane no height to build on,
  // so icon and camera keep their last positions.
  if (!who || !plane) return;
  const eng::Vec3 at = who->transform().position();
  const float ground = plane->transform().position().y;
  // With the plane at height 2 the icon lies at 7 and, at the default offset of 100, the camera
  // hangs at 102. The icon turns with the player and the camera with the view, so a player facing
  // 90 under a view facing 60 appears 30 degrees off the map's top.
  if (eng::SceneObject* icon = instPlayerIcon.get()) {
    icon->transform().setPositionAndRotation(
        eng::Vec3(at.x, ground + 5, at.z),
        eng::eulerToQuat(eng::Vec3(90, who->transform().eulerAngles().y, 0)));
  }
  if (eng::Camera* mini = mapUI.miniMapView.get()) {
    // The map turns with the view the player sees, the way ahead up: the vehicle camera's while
    // driving, the on-foot camera's otherwise. A camera turned (90, yaw, 0) has the yaw's
    // forward at the top of its picture; another half turn would put what is on the right of
    // the view on the map's left.
    const eng::SceneObject* view = camera.get();
    if (const eng::CameraSwitch* s = switch_.get(); s && s->vehicleCameraEnabled()) {
      // A switch without a vehicle camera leaves the on-foot camera as the view; with neither, the
      // yaw below is 0 and the map stops turning.
      if (const eng::VehicleCamera* rig = s->vehicleCamera.get()) view = &rig->object();
    }
    const float yaw = view ? view->transform().eulerAngles().y : 0;
    mini->transform().setPositionAndRotation(eng::Vec3(at.x, ground + float(cameraYoffset), at.z),
                                             eng::eulerToQuat(eng::Vec3(90, yaw, 0)));
  }
}

void GameUI::ShowBigMap(bool active) {
  // Done on opening and on closing alike, so each opening starts from the kept position, wherever
  // the camera was moved meanwhile.
  if (eng::Camera* big = mapUI.bigMapView.get()) big->transform().setPosition(curPosBigMap);
  if (eng::SceneObject* plane = mapUI.mapPlane.get()) {
    // Dragging works only while the big map is open.
    if (MapDrag* drag = plane->getComponent<MapDrag>()) drag->setEnabled(active);
  }
  showObject(panels.bigMap, active);
  showObject(panels.miniMap, !active);
  showObject(panels.tachometer, !active);
  // On opening, both control sets go off and stay off. On closing, both come on for a moment, and
  // the choice at the end hides the one that does not apply.
  showObject(panels.playerControl, !active);
  showObject(panels.vehicleControl, !active);
  if (active) return;
  // This choice also settles the tachometer shown above: DisplayPlayerUI hides it again for a
  // player on foot, while DisplayVehicleUI leaves it up.
  if (vehicleCameraEnabled())
    DisplayVehicleUI();
  else
    DisplayPlayerUI();
}

// Adds the step unchecked; onUpdate applies the limits, and only while the big map is shown, so a
// change made with the map closed is held to the range once it opens.
void GameUI::MapSize(float delta) {
  if (eng::Camera* big = mapUI.bigMapView.get()) big->orthographicSize += delta;
}
