// Modules: Bullet objects owned by an engine-layer component inside the physics world. A raycast
// vehicle driven across a trigger with the engine's own wheel ray caster, and the attach and
// detach cycle around body changes, removal and the end of the world.
#include <memory>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/physics_module.h"

namespace physics_test {
namespace {

// A four-wheeled vehicle on a box chassis (x right, y up, z forward), rear-wheel drive.
class VehicleModule : public eng::PhysicsModule {
 public:
  VehicleModule(eng::Rigidbody& chassis, bool wheelsHitTriggers)
      : chassis_(chassis), hitTriggers_(wheelsHitTriggers) {}

  float engineForce = 2000;
  std::vector<eng::Collider*> groundHits;  // what each wheel ray landed on, every step

  void attach(eng::ModuleWorld& w) override {
    btRigidBody* body = w.bulletBody(chassis_);
    eng::QueryFilter filter;
    filter.ignoreBody = &chassis_;
    filter.hitTriggers = hitTriggers_;
    raycaster_ = std::make_unique<RecordingCaster>(w, filter, groundHits);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = 20;
    tuning.m_suspensionCompression = 4.4f;
    tuning.m_suspensionDamping = 2.3f;
    tuning.m_frictionSlip = 1000;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, body, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    body->setActivationState(DISABLE_DEACTIVATION);
    for (float x : {-0.8f, 0.8f})
      for (float z : {1.5f, -1.5f})
        vehicle_->addWheel(w.bodyLocalPoint(chassis_, eng::Vec3(x, -0.3f, z)), btVector3(0, -1, 0),
                           btVector3(-1, 0, 0), 0.4f, 0.35f, tuning, z > 0);
    w.dynamicsWorld().addAction(vehicle_.get());
  }
  void detach(eng::ModuleWorld& w) override {
    w.dynamicsWorld().removeAction(vehicle_.get());
    vehicle_.reset();
    raycaster_.reset();
  }
  void preStep(eng::ModuleWorld&, float) override {
    for (int wheel = 0; wheel < vehicle_->getNumWheels(); ++wheel)
      vehicle_->applyEngineForce(vehicle_->getWheelInfo(wheel).m_bIsFrontWheel ? 0 : engineForce,
                                 wheel);
  }

 private:
  struct RecordingCaster : eng::ModuleVehicleRaycaster {
    RecordingCaster(eng::ModuleWorld& w, const eng::QueryFilter& f,
                    std::vector<eng::Collider*>& out)
        : ModuleVehicleRaycaster(w, f), hits(out) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
      void* hit = ModuleVehicleRaycaster::castRay(from, to, result);
      hits.push_back(lastHit());
      return hit;
    }
    std::vector<eng::Collider*>& hits;
  };

  eng::Rigidbody& chassis_;
  bool hitTriggers_;
  std::unique_ptr<RecordingCaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
};

struct DriveCase {
  const char* name;
  bool wheelsHitTriggers;
  bool expectBump;
};

class VehicleDrive : public PhysicsTest, public ::testing::WithParamInterface<DriveCase> {};

// Ground at y = 0 and, across the road at z = 6, a trigger slab 0.3 high. At rest the chassis
// hangs about 0.63 above the ground on its springs, so its box (0.6 tall) never reaches the slab;
// only a wheel ray can land on it.
TEST_P(VehicleDrive, WheelsRollOverATriggerWithoutLandingOnIt) {
  const DriveCase& c = GetParam();
  eng::SceneObject* ground = make("Ground", Vec3(0));
  auto* plane = ground->addComponent<eng::PlaneCollider>();
  eng::SceneObject* slab = make("Slab", Vec3(0, 0.15f, 6));
  auto* slabBox = box(slab, Vec3(6, 0.3f, 1), true);
  Recorder* slabLog = recorder(slab);
  eng::SceneObject* camper = make("Camper", Vec3(0, 1, 0));
  eng::Rigidbody* rb = body(camper);
  rb->setMass(800);
  rb->setAngularDrag(0);
  box(camper, Vec3(1.8f, 0.6f, 4));

  auto module = std::make_unique<VehicleModule>(*rb, c.wheelsHitTriggers);
  VehicleModule* vehicle = module.get();
  vehicle->engineForce = 0;
  eng::PhysicsModuleHandle handle = eng::addPhysicsModule(world(), std::move(module), {rb});
  step(75);  // settle on the springs
  ASSERT_TRUE(handle.attached());
  const float cruising = camper->transform().position().y;
  EXPECT_NEAR(cruising, 0.93f, 0.05f);

  vehicle->engineForce = 2000;
  vehicle->groundHits.clear();
  float highest = cruising;
  for (int i = 0; i < 200 && camper->transform().position().z < 10; ++i) {
    step();
    highest = std::max(highest, camper->transform().position().y);
  }
  EXPECT_GT(camper->transform().position().z, 10);  // driven past the slab
  EXPECT_NEAR(camper->transform().position().x, 0, 0.05f);
  int onSlab = 0, onGround = 0;
  for (eng::Collider* hit : vehicle->groundHits) {
    onSlab += hit == slabBox;
    onGround += hit == plane;
  }
  EXPECT_GT(onGround, 0);
  if (c.expectBump) {
    EXPECT_GT(onSlab, 0);
    EXPECT_GT(highest - cruising, 0.05f);
  } else {
    EXPECT_EQ(onSlab, 0);
    EXPECT_LT(highest - cruising, 0.02f);
  }
  EXPECT_TRUE(slabLog->events.empty());  // nothing of the vehicle entered the slab itself
}

INSTANTIATE_TEST_SUITE_P(Rays, VehicleDrive,
                         ::testing::Values(DriveCase{"TriggersPassedBy", false, false},
                                           // The same drive with wheel rays that stop at
                                           // triggers: the car climbs onto the slab.
                                           DriveCase{"RaysThatHitTriggers", true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Holds its body up against gravity with a force before each step, and counts its life.
struct Tally {
  int attaches = 0, detaches = 0, preSteps = 0, postSteps = 0;
  bool destroyed = false;
};

class Hover : public eng::PhysicsModule {
 public:
  Hover(eng::Rigidbody& rb, Tally& t) : rb_(rb), tally_(t) {}
  ~Hover() override { tally_.destroyed = true; }
  void attach(eng::ModuleWorld& w) override {
    ++tally_.attaches;
    body_ = w.bulletBody(rb_);
    EXPECT_NE(body_, nullptr);
  }
  void detach(eng::ModuleWorld&) override {
    ++tally_.detaches;
    body_ = nullptr;
  }
  void preStep(eng::ModuleWorld&, float) override {
    ++tally_.preSteps;
    if (body_) body_->applyCentralForce(-body_->getGravity() / body_->getInvMass());
  }
  void postStep(eng::ModuleWorld&, float) override { ++tally_.postSteps; }

 private:
  eng::Rigidbody& rb_;
  Tally& tally_;
  btRigidBody* body_ = nullptr;
};

TEST_F(PhysicsTest, ModuleFollowsItsBodyThroughRebuildsAndRemoval) {
  eng::SceneObject* drone = make("Drone", Vec3(0, 10, 0));
  eng::Rigidbody* rb = body(drone);
  box(drone, Vec3(1));
  Tally t;
  eng::PhysicsModuleHandle h =
      eng::addPhysicsModule(world(), std::make_unique<Hover>(*rb, t), {rb});
  step(10);
  EXPECT_EQ(t.attaches, 1);
  EXPECT_EQ(t.preSteps, 10);
  EXPECT_EQ(t.postSteps, 10);
  EXPECT_NEAR(drone->transform().position().y, 10, 1e-3);  // held up

  rb->setMass(3);  // the Bullet body is rebuilt: out and in again
  step();
  EXPECT_EQ(t.detaches, 1);
  EXPECT_EQ(t.attaches, 2);

  rb->setEnabled(false);  // out of the simulation: the module waits
  step(3);
  EXPECT_EQ(t.detaches, 2);
  EXPECT_FALSE(h.attached());
  EXPECT_NE(h.get(), nullptr);
  EXPECT_EQ(t.preSteps, 11);
  rb->setEnabled(true);
  step();
  EXPECT_EQ(t.attaches, 3);
  EXPECT_TRUE(h.attached());

  h.reset();  // the owner lets go: detached and destroyed at once
  EXPECT_EQ(t.detaches, 3);
  EXPECT_TRUE(t.destroyed);
  EXPECT_EQ(h.get(), nullptr);
  const float y = drone->transform().position().y;
  step(10);
  EXPECT_LT(drone->transform().position().y, y - 0.1f);  // falls without it
}

TEST_F(PhysicsTest, ModuleWhoseBodyIsDestroyedWaitsAndGoesWithItsHandle) {
  eng::SceneObject* drone = make("Drone", Vec3(0, 10, 0));
  eng::Rigidbody* rb = body(drone);
  box(drone, Vec3(1));
  Tally t;
  auto h = std::make_unique<eng::PhysicsModuleHandle>(
      eng::addPhysicsModule(world(), std::make_unique<Hover>(*rb, t), {rb}));
  step();
  e.destroy(drone);
  step(2);
  EXPECT_EQ(t.detaches, 1);
  EXPECT_FALSE(h->attached());
  h.reset();
  EXPECT_TRUE(t.destroyed);
  EXPECT_EQ(t.detaches, 1);  // no second detach
}

TEST(PhysicsModuleWorld, WorldEndingFirstDetachesItsModulesAndLeavesHandlesInert) {
  eng::registerPlatformTypes();
  Tally t;
  eng::PhysicsModuleHandle h;
  {
    eng::Engine e;
    eng::SceneObject* drone = e.createObject("Drone");
    eng::Rigidbody* rb = drone->addComponent<eng::Rigidbody>();
    drone->addComponent<eng::BoxCollider>();
    h = eng::addPhysicsModule(e.system<eng::PhysicsWorld>(), std::make_unique<Hover>(*rb, t), {rb});
    e.step(0.02f);
    EXPECT_EQ(t.attaches, 1);
  }
  EXPECT_EQ(t.detaches, 1);
  EXPECT_TRUE(t.destroyed);
  EXPECT_EQ(h.get(), nullptr);
  h.reset();  // nothing left to do, and nothing touched
}

}  // namespace
}  // namespace physics_test
