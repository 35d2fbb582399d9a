#pragma once
// The big map's drag: on the map plane, while enabled (GameUI.ShowBigMap switches it with the
// map), a finger moving across the screen slides the big map camera over the map, so the player
// can look round it. Only a single finger drags (two are a pinch, for MapSize buttons' sake).
//
// Scene fields: mapCamera (the big map camera), unitsPerPixel (how far the camera goes for a
// pixel of finger travel, 0.5).
// Hooks: onUpdate.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/camera.h"

class MapDrag : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::Camera> mapCamera;
  float unitsPerPixel = 0.5f;

 protected:
  void onUpdate() override;
};
