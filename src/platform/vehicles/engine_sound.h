#pragma once
// The engine's sound for a VehicleController on the same object: an audio source (a running
// engine, looping) that plays while the engine runs (the vehicle's status is not EmptyOff), its
// pitch rising with the revolutions from minPitch at none to maxPitch at the rev limit, and its
// volume with the engine's load from idleVolume to fullVolume.
//
// Hooks: onUpdate, onDisable (stops the sound).
// Scene fields: source, minPitch, maxPitch, idleVolume, fullVolume.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {

class AudioSource;
class VehicleController;

class EngineSound : public Component {
 public:
  static void describe(TypeBuilder& t);

  Ref<AudioSource> source;
  float minPitch = 0.6f;
  float maxPitch = 1.9f;
  float idleVolume = 0.35f;
  float fullVolume = 1;

 protected:
  void onUpdate() override;
  void onDisable() override;

 private:
  Ref<VehicleController> vehicle_;
};

}  // namespace eng
