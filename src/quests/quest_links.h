#pragma once
// The quest code's ways to the rest of the scene: the game manager, its route guidance, the HUD,
// the quest manager's current quest, the vehicle kit. Each answers null (or does nothing) when
// what it needs is missing, as every optional object of a scene may be.
#include "platform/core/math.h"

namespace eng {
class Collider;
class SceneObject;
class VehicleManager;
}  // namespace eng
class GameManager;
class GameUI;
class FindAndDrawPath;
class Quest;
class QuestPart;

namespace quest_links {

// What a collider moves with: its body's object, else its own object. "A body tagged X" is this
// object's tag.
eng::SceneObject& bodyOf(eng::Collider& c);
bool bodyTagged(eng::Collider& c, const char* tag);

GameManager* gameManager();
GameUI* hud();
// The route guidance on the game manager's object.
FindAndDrawPath* route();
// Points the route line at `target` and switches drawing on.
void pointRouteAt(eng::SceneObject* target);
// Clears the route target and switches drawing off.
void clearRoute();

Quest* currentQuest();
QuestPart* currentPart();
// Quest.StartNextQuestPart on the current quest, when there is one.
void advanceCurrentQuest();

// The object the player controls now (the game manager's ActivePlayer), or null.
eng::SceneObject* activePlayer();
// Whether the player sits in a vehicle (the game manager has a current vehicle).
bool playerDrives();
// The city driving kit's manager of the scene, or null.
eng::VehicleManager* vehicleKit(eng::SceneObject& anyObject);

// One step of at most maxStep from `from` toward `to`; exactly `to` once within reach.
eng::Vec3 moveTowards(const eng::Vec3& from, const eng::Vec3& to, float maxStep);
// Degrees between two rotations.
float angleBetween(const eng::Quat& a, const eng::Quat& b);
// One turn of at most maxDegrees from `from` toward `to`; exactly `to` once within reach.
eng::Quat rotateTowards(const eng::Quat& from, const eng::Quat& to, float maxDegrees);

}  // namespace quest_links
