#pragma once
// The health of a waypoint traffic car: takes damage, smokes, explodes into a wreck or is taken
// away quietly, tells its spawner it was lost, and drives again once reset.
//
// When created: _Health and LowHealth (Health / 3, whole) from the configured Health, and
// OriginalBodyMaterial from BodyMesh.
//   - DealDamage(n): Health - n; the smoke follows (ManageSmoke); below 1 the car dies (Dead);
//     a police car's first hit lets its policeman out (InstantiatePoliceman) and sets Hit.
//   - ManageSmoke: heavy smoke at or below LowHealth, light smoke above it, none at 0 or below;
//     the sensor's brake lights go off (not for a DummyCar, which has no sensor).
//   - Dead (once; nothing on a wreck): smoke off, DeathExplosion on, an explosion push of 199999
//     within 11 m from the car's centre on its body, the body in DeathMaterial, the wheels
//     hidden, the spawner told (LifeParent), the car's controller, animator and navigator off,
//     the sensor's brake lights off and its radar off (TurnOffRadar), ForceCollision cleared,
//     IsDead set, and RemoveCar 3 s later.
//   - DeadWithoutExplosion: on a car still alive, the spawner told, the controller, animator
//     (not a police car's) and navigator off, brake lights and radar off, ForceCollision
//     cleared; IsDead set in any case.
//   - RemoveCar: the car's object switched off. ResetCar (Resetter, tag "TrafficCar"): alive
//     again, whole, turning only about its height, driving (controller powered and on, navigator
//     on, the sensor on and repaired), in its first material, the explosion off, the wheels back,
//     full health; not a police car: the animator off and the car at scale 0.75.
//   - TurnOnForceCollision: a spin for a second (ResetForceCollision after 1 s): each fixed step
//     an impulse torque of Turn x TurnMultiplier (each drawn in [25, 50]) about the car's up,
//     right or forward axis (Randomizer 0, 1, 2), logged "PHYSICS".
// A police car (PoliceTrafficCar) lets a copy of PoliceMan out at PoliceManSpot once per life,
// its power cut (KillPower).
//
// Scene fields: Health (100), LifeValue, LightSmoke, HeavySmoke, DeathExplosion, Wheels, BodyMesh,
// DeathMaterial, PoliceTrafficCar, PoliceManSpot, PoliceMan (a template), CarSensor, DummyCar.
// State: _Health, LowHealth, OriginalBodyMaterial, PoliceOut, Hit, ForceCollision, Turn,
// TurnMultiplier, Randomizer, IsDead.
// Operations: DealDamage(int), ManageSmoke, CheckDeath, InstantiatePoliceman, Dead,
// DeadWithoutExplosion, RemoveCar, ResetCar, TurnOnForceCollision, ResetForceCollision, OnHit.
// Hooks: onCreate, onFixedUpdate. Missing objects are passed by.
#include <vector>

#include "base/pooled_reset.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/material.h"
#include "platform/media/renderer.h"

class CarArtificialIntelligence;

class TrafficCarHealth : public eng::Component, public TrafficCarReset {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr float kExplosionForce = 199999;
  static constexpr float kExplosionRadius = 11;
  static constexpr float kRemoveAfter = 3;
  static constexpr float kResetScale = 0.75f;

  int Health = 100;
  int _Health = 0;
  int LifeValue = 0;
  int LowHealth = 0;
  eng::ObjectRef LightSmoke, HeavySmoke, DeathExplosion;
  std::vector<eng::ObjectRef> Wheels;
  eng::Ref<eng::Renderer> BodyMesh;
  eng::MaterialPtr DeathMaterial;
  eng::MaterialPtr OriginalBodyMaterial;
  bool PoliceTrafficCar = false;
  eng::ObjectRef PoliceManSpot;
  eng::ObjectRef PoliceMan;
  bool PoliceOut = false;
  bool Hit = false;
  bool ForceCollision = false;
  float Turn = 0, TurnMultiplier = 0;
  int Randomizer = 0;
  bool IsDead = false;
  eng::Ref<CarArtificialIntelligence> CarSensor;
  bool DummyCar = false;

  void DealDamage(int damage);
  void ManageSmoke();
  void CheckDeath();
  void InstantiatePoliceman();
  void Dead();
  void DeadWithoutExplosion();
  void RemoveCar();
  void ResetCar();
  void ToggleWheels(bool on);
  void TurnOnForceCollision();
  void ResetForceCollision() { ForceCollision = false; }
  void OnHit() {}

  void resetTrafficCar() override { ResetCar(); }

 protected:
  void onCreate() override;
  void onFixedUpdate() override;

 private:
  void brakeLightsOff();
  void setDriving(bool on, bool animatorToo);
};
