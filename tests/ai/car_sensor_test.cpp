// Waypoint cars' sensors: braking for the player and for the car in front.
#include "ai/car_artificial_intelligence.h"
#include "ai/traffic_car_health.h"
#include "ai/traffic_car_wheel_rotator.h"
#include "ai_fixture.h"
#include "platform/core/log.h"

namespace ai_testing {
namespace {

class CarSensorTest : public AiTest {
 protected:
  // A waypoint car facing +Z: a kinematic body tagged "TrafficCar" with its box, the light
  // controller sent 200 m ahead, the wheel rotator, and children laid out as the template's:
  // the body, four wheels, the sensor (index 5) reaching `reach` behind the tail.
  eng::SceneObject* car(const std::string& name, const Vec3& p, float speed, float reach = 6) {
    eng::SceneObject* o = inactive(name);
    o->setTag("TrafficCar");
    o->transform().setPosition(p);
    auto* body = o->addComponent<eng::Rigidbody>();
    body->setIsKinematic(true);
    auto* box = o->addComponent<eng::BoxCollider>();
    box->setSize(Vec3(2, 1.5f, 4));
    box->setCenter(Vec3(0, 0.75f, 0));
    auto* c = o->addComponent<CharacterNavigationController>();
    c->MovementSpeed = c->StartingSpeed = speed;
    c->StopToMaxSpeedAccelaerationDelay = 0;
    c->SetDestination(p + Vec3(0, 0, 200));
    auto* wheels = o->addComponent<TrafficCarWheelRotator>();
    e.createObject("Body", o);
    for (const char* w : {"FL", "FR", "RL", "RR"})
      wheels->Wheels.emplace_back(e.createObject(w, o));
    eng::SceneObject* s = e.createObject("Sensor", o);
    s->setTag("CarAI");
    s->transform().setLocalPosition(Vec3(0, 0.75f, -2 - reach / 2));
    auto* trigger = s->addComponent<eng::BoxCollider>();
    trigger->setIsTrigger(true);
    trigger->setSize(Vec3(2, 1.5f, reach));
    sensor = s->addComponent<CarArtificialIntelligence>();
    sensor->StoppingDistance = 5;
    sensor->BrakeLights = e.createObject("BrakeLights", s);
    sensor->BrakeLights->setActive(false);
    o->setActive(true);
    return o;
  }
  static CarArtificialIntelligence* sensorOf(eng::SceneObject* car) {
    return CarArtificialIntelligence::sensorOf(*car);
  }
  CarArtificialIntelligence* sensor = nullptr;
};

TEST_F(CarSensorTest, ThePlayerCloseByStopsTheCarWithItsBrakeLightsAndItDrivesOnWhenHeGoes) {
  eng::SceneObject* c = car("Car", Vec3(0, 0, 0), 5);
  eng::SceneObject* me = player(Vec3(30, 0, 0));
  frames(2);
  auto* s = sensorOf(c);
  auto* ctrl = c->getComponent<CharacterNavigationController>();
  EXPECT_FALSE(s->Stop);
  const int before = s->Randomizer;
  me->transform().setPosition(s->transform().position() + Vec3(3, 0, 0));
  frames(1);
  EXPECT_TRUE(s->Stop);
  EXPECT_TRUE(ctrl->HurdleAhead);
  EXPECT_TRUE(ctrl->Stopped);
  EXPECT_TRUE(c->getComponent<TrafficCarWheelRotator>()->WheelStop);
  EXPECT_TRUE(s->BrakeLights->activeSelf());
  EXPECT_EQ(s->Randomizer, 1 - before);
  const float z = c->transform().position().z;
  frames(10);
  EXPECT_EQ(c->transform().position().z, z);
  me->transform().setPosition(Vec3(30, 0, 0));
  frames(2);
  EXPECT_FALSE(s->Stop);
  EXPECT_FALSE(s->BrakeLights->activeSelf());
  EXPECT_FALSE(c->getComponent<TrafficCarWheelRotator>()->WheelStop);
  EXPECT_GT(c->transform().position().z, z);
}

TEST_F(CarSensorTest, TheRearCarOfTwoNoseToTailStopsWithoutBrakeLightsUntilTheFrontOneGoes) {
  player(Vec3(100, 0, 0));
  eng::SceneObject* front = car("Front", Vec3(0, 0, 10), 0);
  eng::SceneObject* rear = car("Rear", Vec3(0, 0, 0), 6);
  frames(30);  // the rear car drives into the front car's sensor
  auto* rearSensor = sensorOf(rear);
  EXPECT_TRUE(rearSensor->OtherCarDetected);
  EXPECT_TRUE(rearSensor->Stop);
  EXPECT_FALSE(rearSensor->BrakeLights->activeSelf());
  EXPECT_FALSE(sensorOf(front)->Stop);  // the front one does not stop for the one behind it
  const float z = rear->transform().position().z;
  frames(10);
  EXPECT_EQ(rear->transform().position().z, z);
  // The front car drives off: its sensor lets the rear one go.
  front->getComponent<CharacterNavigationController>()->MovementSpeed = 20;
  frames(30);
  EXPECT_FALSE(rearSensor->OtherCarDetected);
  EXPECT_GT(rear->transform().position().z, z);
}

TEST_F(CarSensorTest, AWreckInFrontReleasesTheCarItHeldAndItsSensorSwitchesOff) {
  player(Vec3(100, 0, 0));
  eng::SceneObject* front = car("Front", Vec3(0, 0, 10), 0);
  eng::SceneObject* rear = car("Rear", Vec3(0, 0, 0), 6);
  frames(30);
  ASSERT_TRUE(sensorOf(rear)->OtherCarDetected);
  sensorOf(front)->TurnOffRadar();
  frames(2);
  EXPECT_FALSE(sensorOf(front)->object().activeSelf());
  // The physics layer ends the pair without an exit, so the held car goes on by itself.
  EXPECT_FALSE(sensorOf(rear)->OtherCarDetected);
  EXPECT_FALSE(sensorOf(rear)->Stop);
}

TEST_F(CarSensorTest, ABodyTaggedTrafficCarWithoutASensorInItsPlaceIsPassedBy) {
  player(Vec3(100, 0, 0));
  car("Front", Vec3(0, 0, 10), 0);
  // A dummy car, tagged like the traffic but with no sensor and fewer children.
  eng::SceneObject* dummy = inactive("Dummy");
  dummy->setTag("TrafficCar");
  dummy->transform().setPosition(Vec3(0, 0, 0));
  dummy->addComponent<eng::Rigidbody>()->setIsKinematic(true);
  dummy->addComponent<eng::BoxCollider>()->setSize(Vec3(2, 1.5f, 4));
  auto* c = dummy->addComponent<CharacterNavigationController>();
  c->MovementSpeed = c->StartingSpeed = 6;
  c->SetDestination(Vec3(0, 0, 200));
  e.createObject("Body", dummy);
  dummy->setActive(true);
  // It drives through the front car's sensor, which finds no sensor on it to hold back.
  frames(60);
  EXPECT_GT(dummy->transform().position().z, 7);
  EXPECT_FALSE(sensor->OtherCarDetected);
}

}  // namespace
}  // namespace ai_testing
