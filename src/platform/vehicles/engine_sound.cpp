/*
 * Matches an audio source to the vehicle's engine every update: pitch from revolutions, volume
 * from load, playing or stopped by status. Disabling the component stops the sound as well.
 */
#include "platform/vehicles/engine_sound.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/media/audio.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_drive_status.h"

namespace eng {

void EngineSound::describe(TypeBuilder& t) {
  t.field("source", &EngineSound::source)
      .field("minPitch", &EngineSound::minPitch)
      .atLeast(0)
      .field("maxPitch", &EngineSound::maxPitch)
      .atLeast(0)
      .field("idleVolume", &EngineSound::idleVolume)
      .range(0, 1)
      .field("fullVolume", &EngineSound::fullVolume)
      .range(0, 1);
}

void EngineSound::onUpdate() {
  AudioSource* s = source.get();
  if (!s) return;
  if (!vehicle_) vehicle_ = object().getComponent<VehicleController>();
  const VehicleController* v = vehicle_.get();
  const VehicleDriveStatus* st = v ? v->status() : nullptr;
  // A vehicle without a status component counts as running; without a controller there is no
  // engine to hear.
  const bool running = v && (!st || st->vehicleStatus != VehicleStatus::EmptyOff);
  if (!running) {
    if (s->isPlaying()) s->stop();
    return;
  }
  const float revs =
      v->drivetrain.maxRPM > 0 ? std::clamp(v->motorRPM / v->drivetrain.maxRPM, 0.0f, 1.0f) : 0;
  // With the default pitches, 3000 of 6000 rpm gives 0.6 + 1.3 x 0.5 = 1.25.
  s->pitch = minPitch + (maxPitch - minPitch) * revs;
  s->volume = idleVolume + (fullVolume - idleVolume) * std::clamp(v->powerShift / 100, 0.0f, 1.0f);
  // Started after pitch and volume are set, so the sound does not begin with stale values.
  if (!s->isPlaying()) s->play();
}

void EngineSound::onDisable() {
  if (AudioSource* s = source.get(); s && s->isPlaying()) s->stop();
}

}  // namespace eng
