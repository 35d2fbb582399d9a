#pragma once
// The sky and the sun by the hour of the day. Sets, from `hour`, the sun's direction, colour and
// strength and the sky colour (the background of the cameras, which the front end draws as the
// sky and fades far things into), and switches objects that belong to the night (street lamps'
// glow, lit windows) on while the sun is down.
//
// The sun rises in the east of `sunHeading` at 6, stands highest (maxElevation degrees) at 12 and
// sets at 18: its elevation is maxElevation x sin(2 pi (hour - 6) / 24). By day the light goes
// down at that elevation along sunHeading, noonIntensity strong at the top and warmer and weaker
// near the horizon; by night the same light is the moon, from the other side, pale blue and
// moonIntensity strong. The sky goes from nightSky to daySky as the sun comes up, through
// duskSky while it is near the horizon. With dayLength above 0 the hour runs: a whole day in
// dayLength game seconds, wrapping at 24; with 0 it stands where it is set.
//
// Scene fields: hour (0 to 24, 13), dayLength (game seconds, 0, at least 0), sun (a light;
// none: no light is set), cameras (empty: every camera drawing to the screen), sunHeading
// (degrees, -35), maxElevation (degrees, 55, from 1 to 90), noonIntensity (1.1), moonIntensity
// (0.15), daySky, duskSky, nightSky (colours), nightObjects (objects on while it is night).
// State: sunElevation (degrees), isNight. Operations: SetHour(float).
// Hooks: onEnable, onUpdate.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/camera.h"
#include "platform/media/light.h"

namespace eng {

class TimeOfDay : public Component {
 public:
  static void describe(TypeBuilder& t);

  float hour = 13;
  float dayLength = 0;
  Ref<Light> sun;
  std::vector<Ref<Camera>> cameras;
  float sunHeading = -35;
  float maxElevation = 55;
  float noonIntensity = 1.1f;
  float moonIntensity = 0.15f;
  Color daySky{0.52f, 0.7f, 0.9f, 1};
  Color duskSky{0.93f, 0.58f, 0.42f, 1};
  Color nightSky{0.04f, 0.06f, 0.14f, 1};
  std::vector<ObjectRef> nightObjects;

  void SetHour(float h);
  // The sun's height over the horizon at the current hour, in degrees (negative by night).
  float sunElevation() const;
  bool isNight() const { return sunElevation() < 0; }
  // The sky colour at the current hour.
  Color skyColor() const;
  // Puts the light, the cameras and the night's objects in the state of the current hour now.
  void apply();

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  void paintSky();
  float applied_ = -1;  // the hour last applied
};

}  // namespace eng
