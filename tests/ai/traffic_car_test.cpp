// Waypoint traffic cars' health, and spline traffic cars with their manager.
#include "ai/ai_cars_manager.h"
#include "ai/car_artificial_intelligence.h"
#include "ai/life_parent.h"
#include "ai/life_spawner.h"
#include "ai/traffic_car_behavior.h"
#include "ai/traffic_car_health.h"
#include "ai/tyre_rotation.h"
#include "ai_fixture.h"
#include "core/resetter.h"
#include "platform/core/log.h"
#include "platform/media/mesh_renderer.h"
#include "splines/tr_spline.h"

namespace ai_testing {
namespace {

// Builds two kinds of traffic car from bare scene objects and steps the engine to watch them. The
// first half takes a waypoint car through damage, death and reset, checking that its health
// component switches effects, wheels, sensor, navigation and animator together. The second half
// puts a car on a spline and checks that its manager halts it for the player, restores its speed
// and stops its tyres. In both fixtures the car is assembled while inactive and activated last, so
// its components are created with their fields and children already in place.
class TrafficCarTest : public AiTest {
 protected:
  // A waypoint car with its effects, wheels, sensor and materials, configured before it is
  // created; `set` adjusts its health first.
  TrafficCarHealth* car(const std::function<void(TrafficCarHealth&)>& set = {}) {
    eng::SceneObject* o = inactive("Traffic Car");
    o->setTag("TrafficCar");
    o->transform().setLocalScale(Vec3(0.75f));
    auto* rb = o->addComponent<eng::Rigidbody>();
    rb->setUseGravity(false);
    rb->setMass(900);
    o->addComponent<eng::BoxCollider>()->setSize(Vec3(2, 1.5f, 4.5f));
    o->addComponent<CharacterNavigationController>();
    o->addComponent<WayPointNavigator>();
    o->addComponent<eng::Animator>();
    o->addComponent<Resetter>();
    auto* h = o->addComponent<TrafficCarHealth>();
    eng::SceneObject* body = e.createObject("Body", o);
    auto* mesh = body->addComponent<eng::MeshRenderer>();
    mesh->setMaterial(eng::Material::create("Standard"));
    h->BodyMesh = mesh;
    h->DeathMaterial = eng::Material::create("Unlit/Color");
    for (const char* w : {"FL", "FR", "RL", "RR"}) h->Wheels.emplace_back(e.createObject(w, o));
    eng::SceneObject* s = e.createObject("Sensor", o);
    s->addComponent<eng::BoxCollider>()->setIsTrigger(true);
    auto* sensor = s->addComponent<CarArtificialIntelligence>();
    sensor->BrakeLights = e.createObject("BrakeLights", s);
    h->CarSensor = sensor;
    // The effects start hidden, so one found active later was switched on by the health component.
    for (auto* ref : {&h->LightSmoke, &h->HeavySmoke, &h->DeathExplosion}) {
      *ref = e.createObject("Fx", o);
      (*ref)->setActive(false);
    }
    h->PoliceManSpot = at("Spot", Vec3(2, 0, 0), o);
    h->PoliceMan = e.createTemplate("Policeman");
    // `set` runs after the defaults and before activation, so it can override a part set above and
    // its health is the one the car starts its life with.
    if (set) set(*h);
    o->setActive(true);
    frames(1);
    return h;
  }
  // An empty reference counts as hidden. activeSelf reads the object's own switch and not its
  // parents', so an effect can count as shown on a car that is itself switched off.
  static bool shown(const eng::ObjectRef& r) { return r.get() && r->activeSelf(); }
  int policemen() { return static_cast<int>(e.findAllWithTag("Untagged").size()); }
  int countNamed(const std::string& name) {
    int n = 0;
    for (eng::SceneObject* o : e.allObjects())
      if (o->name() == name) ++n;
    return n;
  }
};

TEST_F(TrafficCarTest, SmokeThickensAsHealthFallsAndGoesWithTheWreck) {
  TrafficCarHealth* h = car([](TrafficCarHealth& c) { c.Health = 30; });
  // `_Health` keeps the starting value, here the 30 set before activation, while `Health` goes
  // down with the damage.
  EXPECT_EQ(h->_Health, 30);
  EXPECT_EQ(h->LowHealth, 10);
  struct Step {
    int damage;
    bool light, heavy, dead;
  };
  // The damage adds up over the steps: 30 - 15 = 15 gives light smoke, 15 - 5 = 10 is exactly
  // LowHealth and already gives heavy smoke, and 10 - 10 = 0 is death. One smoke replaces the
  // other, and death hides both.
  for (const Step& s :
       {Step{15, true, false, false}, Step{5, false, true, false}, Step{10, false, false, true}}) {
    h->DealDamage(s.damage);
    EXPECT_EQ(shown(h->LightSmoke), s.light) << h->Health;
    EXPECT_EQ(shown(h->HeavySmoke), s.heavy) << h->Health;
    EXPECT_EQ(h->IsDead, s.dead) << h->Health;
  }
  EXPECT_TRUE(shown(h->DeathExplosion));
}

TEST_F(TrafficCarTest, AWreckIsBlownAwayShowsItsDeathAndGoesThreeSecondsLater) {
  TrafficCarHealth* h = car();
  eng::SceneObject& o = h->object();
  auto* sensor = h->CarSensor.get();
  h->Dead();
  EXPECT_TRUE(h->IsDead);
  EXPECT_EQ(h->BodyMesh->material(), h->DeathMaterial);
  EXPECT_FALSE(h->Wheels[0]->activeSelf());
  EXPECT_FALSE(o.getComponent<CharacterNavigationController>()->enabled());
  EXPECT_FALSE(o.getComponent<WayPointNavigator>()->enabled());
  EXPECT_FALSE(o.getComponent<eng::Animator>()->enabled());
  EXPECT_TRUE(sensor->IsWrecked);
  EXPECT_FALSE(sensor->BrakeLights->activeSelf());
  frames(2);
  EXPECT_GT(glm::length(o.getComponent<eng::Rigidbody>()->velocity()), 0.5f);  // the blast
  // The wait is split around the three-second mark: 2.9 s plus the two frames above must still
  // find the wreck there, and 0.2 s more must find it gone.
  seconds(2.9);
  EXPECT_TRUE(o.activeSelf());
  seconds(0.2);
  EXPECT_FALSE(o.activeSelf());
}

TEST_F(TrafficCarTest, ADeathComesOnceAndAQuietOneOnAWreckOnlyKeepsItDead) {
  // A spawner that counts the losses it is told of.
  eng::SceneObject* district = inactive("District");
  auto* spawner = district->addComponent<LifeSpawner>();
  spawner->NumberToSpawn = 5;
  district->setActive(true);
  TrafficCarHealth* h = car();
  // The link from a car to its spawner is this LifeParent: MyParent names the district, whose
  // LifeSpawner gains an entry in PoolContainerList when the car dies.
  h->object().addComponent<LifeParent>()->MyParent = district;
  h->Dead();
  h->Dead();
  h->DeadWithoutExplosion();
  EXPECT_TRUE(h->IsDead);
  // Three death calls on one car leave one entry. A second entry for the same car would count it
  // as two losses.
  EXPECT_EQ(spawner->PoolContainerList.size(), 1u);
  TrafficCarHealth* quiet = car();
  quiet->object().addComponent<LifeParent>()->MyParent = district;
  quiet->DeadWithoutExplosion();
  quiet->DeadWithoutExplosion();
  EXPECT_TRUE(quiet->IsDead);
  // The quiet death is reported to the spawner as well, once for its two calls, which brings the
  // list from 1 to 2. Only the explosion is left out.
  EXPECT_EQ(spawner->PoolContainerList.size(), 2u);
  EXPECT_FALSE(quiet->DeathExplosion->activeSelf());
}

TEST_F(TrafficCarTest, AResetCarDrivesAgainWholeAndItsSensorBrakesAgain) {
  TrafficCarHealth* h = car();
  eng::SceneObject& o = h->object();
  auto* sensor = h->CarSensor.get();
  // The damage leaves 40 of 100, so the full health expected after the reset cannot be a value
  // that was never touched.
  h->DealDamage(60);
  h->Dead();
  sensor->object().setActive(false);  // a wreck's sensor switches itself off on its next contact
  seconds(3.1);
  ASSERT_FALSE(o.activeSelf());
  // The scale is moved away from the 0.75 the car was built with, so the check below fails if the
  // reset leaves the scale alone.
  o.transform().setLocalScale(Vec3(1));
  o.getComponent<Resetter>()->ResetToOriginalState();  // the spawner's reuse, tag "TrafficCar"
  o.setActive(true);
  EXPECT_FALSE(h->IsDead);
  EXPECT_EQ(h->Health, 100);
  EXPECT_EQ(h->BodyMesh->material(), h->OriginalBodyMaterial);
  EXPECT_TRUE(h->Wheels[3]->activeSelf());
  EXPECT_FALSE(h->DeathExplosion->activeSelf());
  EXPECT_TRUE(o.getComponent<CharacterNavigationController>()->enabled());
  EXPECT_TRUE(o.getComponent<CharacterNavigationController>()->EngineRunning);
  EXPECT_TRUE(o.getComponent<WayPointNavigator>()->enabled());
  // A reset does not simply switch everything back on: an ordinary car's animator stays off, while
  // a police car's stays on, as the police test below checks.
  EXPECT_FALSE(o.getComponent<eng::Animator>()->enabled());
  EXPECT_EQ(o.transform().localScale(), Vec3(0.75f));
  EXPECT_EQ(
      o.getComponent<eng::Rigidbody>()->constraints(),
      eng::RigidbodyConstraints::FreezeRotationX | eng::RigidbodyConstraints::FreezeRotationZ);
  // The sensor is back and no longer a wreck's: it would hold cars back and brake again.
  EXPECT_TRUE(sensor->object().activeSelf());
  EXPECT_TRUE(sensor->enabled());
  EXPECT_FALSE(sensor->IsWrecked);
}

TEST_F(TrafficCarTest, APoliceCarLetsOnePolicemanOutPerLife) {
  TrafficCarHealth* h = car([](TrafficCarHealth& c) { c.PoliceTrafficCar = true; });
  h->DealDamage(10);
  // The second hit finds the policeman already out and must not add another. The car is still
  // alive at 80, so it is not death that prevents it.
  h->DealDamage(10);
  EXPECT_EQ(countNamed("Policeman"), 1);
  EXPECT_TRUE(h->PoliceOut);
  EXPECT_FALSE(h->object().getComponent<CharacterNavigationController>()->EngineRunning);
  // ResetCar starts a new life: it clears Hit, and the next damage lets out a second policeman.
  h->ResetCar();
  EXPECT_FALSE(h->Hit);
  h->DealDamage(10);
  EXPECT_EQ(countNamed("Policeman"), 2);
  // A police car keeps its animator and its scale when reset.
  EXPECT_TRUE(h->object().getComponent<eng::Animator>()->enabled());
}

TEST_F(TrafficCarTest, ADummyCarNeverTouchesASensor) {
  TrafficCarHealth* h = car([](TrafficCarHealth& c) { c.DummyCar = true; });
  auto* sensor = h->CarSensor.get();
  h->DealDamage(10);
  h->Dead();
  // The fixture creates the brake lights switched on and an ordinary death switches them off, so
  // lights still on mean that Dead left the sensor alone.
  EXPECT_TRUE(sensor->BrakeLights->activeSelf());
  EXPECT_FALSE(sensor->IsWrecked);
  // An ordinary reset switches the sensor's object on again. Switching it off first shows that a
  // dummy car's reset skips that step.
  sensor->object().setActive(false);
  h->ResetCar();
  EXPECT_FALSE(sensor->object().activeSelf());
}

TEST_F(TrafficCarTest, AForcedSpinTurnsTheCarForASecondThenStops) {
  TrafficCarHealth* h = car();
  auto* body = h->object().getComponent<eng::Rigidbody>();
  // With no angular drag the spin would not fade by itself, so the comparison at the end can tell
  // whether impulses are still being added.
  body->setAngularDrag(0);
  h->TurnOnForceCollision();
  // Turn and Randomizer are drawn at random, so only their ranges can be checked, both ends
  // included.
  EXPECT_GE(h->Turn, 25);
  EXPECT_LE(h->Turn, 50);
  EXPECT_GE(h->Randomizer, 0);
  EXPECT_LE(h->Randomizer, 2);
  frames(5);
  EXPECT_GT(glm::length(body->angularVelocity()), 0);
  EXPECT_TRUE(eng::Log::contains("PHYSICS"));
  // Together with the five frames above this passes the one-second limit, after which
  // ForceCollision must have cleared itself.
  seconds(1);
  EXPECT_FALSE(h->ForceCollision);
  const eng::Vec3 spin = body->angularVelocity();
  frames(5);
  // No more impulses: only the solver's rounding changes the spin now.
  EXPECT_NEAR(glm::length(body->angularVelocity()), glm::length(spin), 1e-4f * glm::length(spin));
}

TEST_F(TrafficCarTest, DeactivateCarTakesItAwayQuietly) {
  TrafficCarHealth* h = car();
  auto* behaviour = make<TrafficCarBehavior>(&h->object());
  frames(1);
  EXPECT_GE(behaviour->Randomizer, 0);
  EXPECT_LE(behaviour->Randomizer, 2);
  // No frame runs between this call and the checks, so the car must be dead and switched off by
  // the time the call returns, without the wreck's three-second wait.
  behaviour->DeactivateCar();
  EXPECT_TRUE(h->IsDead);
  EXPECT_FALSE(h->object().activeSelf());
  EXPECT_FALSE(h->DeathExplosion->activeSelf());
}

// ---- spline cars ----

class SplineCarTest : public AiTest {
 protected:
  // A straight road 200 m along +Z and a car on it at `velocity`, with two tyres and a halt
  // trigger in front of it; its body is a static box moved with it (no rigid body).
  AICarsManager* car(float velocity, bool tyresOn = true, bool running = true) {
    eng::SceneObject* road = e.createObject("Road");
    auto* spline = road->addComponent<TrelvoPro::TRSpline>();
    // The five points lie at z = -50, 0, 50, 100 and 150.
    for (int i = 0; i < 5; ++i) spline->AddPoint(Vec3(0, 0, -50 + 50 * i), "");
    eng::SceneObject* c = inactive("Spline Car");
    auto* anim = c->addComponent<TrelvoPro::TRSplineAnimator>();
    anim->SetSplineObject(road);
    anim->SetRun(true);
    anim->SetVelocity(velocity);
    anim->SetPositionUpdateType(TrelvoPro::TRSplineAnimator::TransformUpdateType::Global);
    anim->setEnabled(running);
    auto* trigger = c->addComponent<eng::BoxCollider>();
    trigger->setIsTrigger(true);
    trigger->setSize(Vec3(3, 2, 6));
    // With a length of 6 centred at 5, the trigger covers z from 2 to 8 ahead of the car and 1.5
    // to each side. The tests put the player 6 ahead to be inside it and at x = 40 to be well
    // outside.
    trigger->setCenter(Vec3(0, 1, 5));
    auto* mgr = c->addComponent<AICarsManager>();
    e.createObject("Body", c);
    eng::SceneObject* lights = e.createObject("Lights", c);
    e.createObject("BrakeLights", lights)->setActive(false);
    for (const char* name : {"Tyre L", "Tyre R"}) {
      auto* tyre = e.createObject(name, c)->addComponent<TyreRotation>();
      tyre->setEnabled(tyresOn);
    }
    c->setActive(true);
    return mgr;
  }
  // An empty list answers false, so a manager that found no tyres cannot pass as turning. A false
  // answer otherwise means that at least one tyre is off, not that all are.
  static bool tyresTurning(const AICarsManager* m) {
    for (const auto& t : m->carTyres)
      if (!t->enabled()) return false;
    return !m->carTyres.empty();
  }
};

TEST_F(SplineCarTest, TheCarHaltsForThePlayerAndDrivesOnAtItsCruisingSpeedWhenHeLeaves) {
  eng::SceneObject* me = player(Vec3(40, 0, 0));
  AICarsManager* m = car(8);
  frames(1);
  EXPECT_EQ(m->carVelocity, 8);
  EXPECT_EQ(m->carTyres.size(), 2u);
  seconds(1);
  const Vec3 ahead = m->transform().position() + Vec3(0, 0, 6);
  me->transform().setPosition(ahead);
  frames(2);
  EXPECT_TRUE(eng::Log::contains("trigger with : Player"));
  EXPECT_EQ(m->carModel->Velocity(), 0);
  EXPECT_FALSE(tyresTurning(m));
  const float z = m->transform().position().z;
  seconds(1);
  // Exact equality is intended: at velocity 0 the car must not creep at all.
  EXPECT_EQ(m->transform().position().z, z);
  me->transform().setPosition(Vec3(40, 0, 0));
  frames(2);
  EXPECT_EQ(m->carModel->Velocity(), 8);
  EXPECT_TRUE(tyresTurning(m));
  seconds(0.5);
  // Half a second at 8 m/s is 4 m, so 3 leaves room for the frames spent getting going again.
  EXPECT_GT(m->transform().position().z, z + 3);
}

TEST_F(SplineCarTest, ThePlayersVehicleHaltsItTooAndACharacterGoneInsideLetsItGo) {
  eng::SceneObject* van = playerVehicle(Vec3(40, 0, 0));
  AICarsManager* m = car(8);
  frames(1);
  van->transform().setPosition(m->transform().position() + Vec3(0, 0, 6));
  frames(2);
  EXPECT_TRUE(m->playerInside());
  EXPECT_EQ(m->carModel->Velocity(), 0);
  // The vehicle switched off where it stands leaves no exit: the car goes on at the next frame.
  van->setActive(false);
  frames(2);
  EXPECT_FALSE(m->playerInside());
  EXPECT_EQ(m->carModel->Velocity(), 8);
}

TEST_F(SplineCarTest, AParkedCarLendsItsTyresToItsIgnitionAndTakesBackItsOwnSpeedAfterAHalt) {
  eng::SceneObject* me = player(Vec3(40, 0, 0));
  // Both the tyres and the spline animator start disabled, so whatever turns or moves later was
  // switched on by the steps below.
  AICarsManager* m = car(3, false, false);
  // What the quests' ignition trigger does when the character comes near, possibly before the
  // car's first update: its tyres are there to borrow already.
  TyreRotators& lender = *m;
  const std::vector<eng::Component*> tyres = lender.tyreRotators();
  ASSERT_EQ(tyres.size(), 2u);
  m->carModel->setEnabled(true);
  // No frame has run yet, and carVelocity must still read 3 afterwards, so the cruising speed has
  // to be taken before the ignition changes the animator's.
  m->carModel->SetVelocity(5);
  for (eng::Component* t : tyres) t->setEnabled(true);
  frames(2);
  EXPECT_TRUE(tyresTurning(m));
  EXPECT_EQ(m->carVelocity, 3);
  // A halt and a resume give back the speed the car had at its first update, not 5.
  me->transform().setPosition(m->transform().position() + Vec3(0, 0, 6));
  frames(2);
  EXPECT_EQ(m->carModel->Velocity(), 0);
  me->transform().setPosition(Vec3(40, 0, 0));
  frames(2);
  EXPECT_EQ(m->carModel->Velocity(), 3);
}

TEST_F(SplineCarTest, TheEndOfItsPathStopsTheCarAndBrakeLightsShowForASecond) {
  player(Vec3(40, 0, 0));
  AICarsManager* m = car(8);
  frames(1);
  m->SwitchOnBrakeLights();
  eng::SceneObject* lights = m->object().findChild("Lights/BrakeLights");
  EXPECT_TRUE(lights->activeSelf());
  // Just over the one second the lights stay on, so their own timer has to have switched them off.
  seconds(1.02);
  EXPECT_FALSE(lights->activeSelf());
  // The call is made directly, with the car still far from the last point. It stops the car by
  // disabling the animator, whereas a halt for the player sets the velocity to 0.
  m->StopTyresOnPathComplete();
  EXPECT_FALSE(m->carModel->enabled());
  EXPECT_FALSE(tyresTurning(m));
  EXPECT_TRUE(eng::Log::contains("AI car tyres stopped now on end of spline...."));
  const float z = m->transform().position().z;
  seconds(0.5);
  EXPECT_EQ(m->transform().position().z, z);
}

}  // namespace
}  // namespace ai_testing
