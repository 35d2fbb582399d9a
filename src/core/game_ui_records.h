#pragma once
// The records of the gameplay HUD (GameUI) that scene data fills: its panels, its maps and its
// vehicle read-outs. Every entry is optional; GameUI skips what is missing.
#include "platform/core/handle.h"
#include "platform/core/value_type.h"
#include "platform/media/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

struct GameUIPanels {
  eng::ObjectRef tachometer, miniMap, bigMap;
  eng::ObjectRef vehicleControl;  // the in-vehicle controls
  eng::ObjectRef playerControl;   // the on-foot controls
  eng::ObjectRef getOutCar, getInCar;
  eng::ObjectRef gameUI;  // the whole HUD
  eng::ObjectRef destinationCompletionHint;
  // Said for a while when the player asks to get in away from every door ("walk to the door").
  eng::ObjectRef getInRefusedHint;
  eng::Ref<eng::Text> destinationCompletionHintText;
  static void describe(eng::RecordBuilder<GameUIPanels>& b);
};

struct GameUIMap {
  eng::ObjectRef playerIcon;  // template of the player's map icon
  eng::Ref<eng::Camera> miniMapView, bigMapView;
  eng::ObjectRef mapPlane;
  static void describe(eng::RecordBuilder<GameUIMap>& b);
};

struct GameUIVehicle {
  eng::ObjectRef tachometerNeedle;
  eng::Ref<eng::Image> barShiftGUI;  // power-shift fill
  eng::Ref<eng::Text> speedText, gearText;
  eng::Ref<eng::Image> fuelBar;
  eng::Ref<eng::Image> headlight;  // the headlights button's image
  static void describe(eng::RecordBuilder<GameUIVehicle>& b);
};
