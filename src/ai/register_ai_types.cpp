/*
 * Enters the component classes of the traffic and people in the type registry, each under a string
 * equal to its class name. registerAiLibrary calls it with the registry of the whole program's
 * libraries, and a single guard covers the entire list, so the types go in together or not at all.
 */
#include "ai/register_ai_types.h"

#include "ai/active_rb_on_enter.h"
#include "ai/ai_cars_manager.h"
#include "ai/car_artificial_intelligence.h"
#include "ai/character_hit_detector.h"
#include "ai/character_navigation_controller.h"
#include "ai/chase_player.h"
#include "ai/civilian_ai.h"
#include "ai/civilian_health.h"
#include "ai/enemy_ai.h"
#include "ai/enemy_health.h"
#include "ai/human_ai.h"
#include "ai/impact_damage.h"
#include "ai/kill_goal.h"
#include "ai/life_parent.h"
#include "ai/life_spawner.h"
#include "ai/player_health.h"
#include "ai/rag_doll_resetter.h"
#include "ai/traffic_car_behavior.h"
#include "ai/traffic_car_health.h"
#include "ai/traffic_car_wheel_rotator.h"
#include "ai/tree_physics.h"
#include "ai/tyre_rotation.h"
#include "ai/way_point.h"
#include "ai/way_point_navigator.h"
#include "platform/core/type_registry.h"

void registerAiTypes(eng::TypeRegistry& r) {
  // When once("ai") answers false nothing below runs, so no type is added a second time by a
  // repeated call.
  if (!r.once("ai")) return;
  // A new component class needs its header included above and a line in this list. The string is
  // separate from the class name, so renaming a class does not change the name it is registered
  // under.
  r.add<AICarsManager>("AICarsManager");
  r.add<TyreRotation>("TyreRotation");
  r.add<TrafficCarHealth>("TrafficCarHealth");
  r.add<TrafficCarBehavior>("TrafficCarBehavior");
  r.add<TrafficCarWheelRotator>("TrafficCarWheelRotator");
  r.add<WayPoint>("WayPoint");
  r.add<WayPointNavigator>("WayPointNavigator");
  r.add<CarArtificialIntelligence>("CarArtificialIntelligence");
  r.add<CharacterNavigationController>("CharacterNavigationController");
  r.add<HumanAI>("HumanAI");
  r.add<CharacterHitDetector>("CharacterHitDetector");
  r.add<CivilianAI>("CivilianAI");
  r.add<CivilianHealth>("CivilianHealth");
  r.add<EnemyAI>("EnemyAI");
  r.add<EnemyHealth>("EnemyHealth");
  r.add<ChasePlayer>("ChasePlayer");
  r.add<RagDollResetter>("RagDollResetter");
  r.add<TreePhysics>("TreePhysics");
  r.add<ActiveRbOnEnter>("ActiveRbOnEnter");
  r.add<LifeSpawner>("LifeSpawner");
  r.add<LifeParent>("LifeParent");
  r.add<ImpactDamage>("ImpactDamage");
  r.add<PlayerHealth>("PlayerHealth");
  r.add<KillGoal>("KillGoal");
}
