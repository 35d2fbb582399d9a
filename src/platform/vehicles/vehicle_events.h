#pragma once
// What the city driving kit's enter and exit sequence tells the rest of the game, through the
// engine's event hub (engine.events().subscribe<VehicleEntered>(...)). The game's own reactions
// (its HUD, game manager and quests) subscribe to these; the kit knows nothing of them.
//
// Order of one trip (each raised once, on the main thread, from the character's VehicleEnterExit):
//   VehicleEnterStarted   GetInVehicle was accepted; the character starts walking to the handle
//   VehicleEntered        the character is seated: the vehicle's status is Player, DrivingInput
//                         .driving is set and the vehicle camera is on with the vehicle as its
//                         target (the door closes after this)
//   VehicleDrivingFrame   every frame from then on while the character sits in the vehicle
//   VehicleExitStarted    GetOutVehicle was accepted: driving is cleared, the vehicle's status is
//                         EmptyOff; the door opens
//   VehicleExited         the character stands outside and the door is closed again: the on-foot
//                         camera is on with the character as its target, and the character takes
//                         the player's input again
// VehicleReachChanged is raised whenever the character steps into or out of a vehicle's door
// handle trigger (where GetInVehicle works), whatever else is going on.
//
// The pointers are valid during the handler call only.
namespace eng {

class CarComponents;
class SceneObject;

struct VehicleEnterStarted {
  SceneObject* vehicle;
  SceneObject* character;
};

struct VehicleEntered {
  SceneObject* vehicle;
  SceneObject* character;
  CarComponents* fittings;  // the vehicle's door handle, seats and passenger slot
};

struct VehicleDrivingFrame {
  SceneObject* vehicle;
  SceneObject* character;
};

struct VehicleExitStarted {
  SceneObject* vehicle;
  SceneObject* character;
};

struct VehicleExited {
  SceneObject* vehicle;
  SceneObject* character;
  CarComponents* fittings;
};

struct VehicleReachChanged {
  SceneObject* vehicle;
  SceneObject* character;
  bool inReach;
};

// A get-in that could not start, with why: the character stands at no vehicle's door, or the
// last switch was too recent. Raised by VehicleManager.GetInVehicle (the key and the button)
// while the character is on foot, so a game can say why nothing happened.
enum class EnterRefusal { NoDoorInReach, Cooldown };

struct VehicleEnterRefused {
  SceneObject* character;
  EnterRefusal why;
};

}  // namespace eng
