// The proximity sensors of a vehicle carrying eight of them, one fixed step's work (Sense: the
// rays, the fills, the beeps), beside the same rays cast as bare Bullet ray tests in a bare
// collision world with the same shapes. Heap allocations per step are counted over a further
// stretch of steps.
//
// The scene: the vehicle's body on a plane in a yard of walls, its eight sensors' origins at its
// corners and sides, some rays ending on a wall, some on nothing (which casts the middle ray
// too), as a car backing into a bay sees them. The bare side casts exactly the rays the sensors
// cast, with a closest-hit callback, the vehicle's own body passed by through its filter group.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "bullet_alloc_counter.h"
#include "parking/proximity_sensor.h"
#include "parking/register_parking_types.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/platform_types.h"

namespace {

using eng::Vec3;

constexpr int kSensors = 8;
constexpr float kLength = 10;

struct Wall {
  Vec3 at, size;
};
// A bay's walls: one ahead, one behind at a distance, posts to the side.
const Wall kWalls[] = {{Vec3(0, 1, 7), Vec3(12, 2, 0.4f)},
                       {Vec3(0, 1, -14), Vec3(12, 2, 0.4f)},
                       {Vec3(-3.5f, 1, 2), Vec3(0.4f, 2, 0.4f)},
                       {Vec3(3.5f, 1, -3), Vec3(0.4f, 2, 0.4f)}};

// Each sensor's three origins on the vehicle (front, middle, back), turned by its heading.
struct Origins {
  Vec3 front, middle, back;
  float heading;
};
Origins originsOf(int i) {
  const float x = -0.8f + 0.23f * static_cast<float>(i);
  return {Vec3(x, 0.6f, 2.2f), Vec3(x, 0.6f, 0), Vec3(x, 0.6f, -2.2f),
          static_cast<float>(i % 3 - 1) * 25.0f};
}

struct Scene {
  eng::Engine e;
  eng::SceneObject* car = nullptr;
  std::vector<ProximitySensor*> sensors;

  Scene() {
    eng::registerPlatformTypes();
    registerParkingTypes(eng::TypeRegistry::global());
    e.activeScene().name = "Day_Car";
    e.createObject("Ground")->addComponent<eng::PlaneCollider>();
    for (const Wall& w : kWalls) {
      eng::SceneObject* o = e.createObject("Wall");
      o->transform().setPosition(w.at);
      o->addComponent<eng::BoxCollider>()->setSize(w.size);
    }
    car = e.createObject("Car");
    car->transform().setPosition(Vec3(0, 0, 0));
    auto* body = car->addComponent<eng::Rigidbody>();
    body->setIsKinematic(true);
    auto* box = car->addComponent<eng::BoxCollider>();
    box->setSize(Vec3(1.8f, 1.2f, 4.3f));
    box->setCenter(Vec3(0, 0.7f, 0));
    for (int i = 0; i < kSensors; ++i) {
      eng::SceneObject* s = e.createObject("Sensor", car);
      s->setActive(false);
      auto* sensor = s->addComponent<ProximitySensor>();
      sensor->proximitySensor = true;
      sensor->proximitySesnorLength = kLength;
      const Origins o = originsOf(i);
      auto origin = [&](const char* name, const Vec3& at) {
        eng::SceneObject* p = e.createObject(name, s);
        p->transform().setLocalPosition(at);
        p->transform().setLocalEulerAngles(Vec3(0, o.heading, 0));
        return p;
      };
      sensor->frontRaycastPos = origin("Front", o.front);
      sensor->middleRaycastPos = origin("Middle", o.middle);
      sensor->backRaycastPos = origin("Back", o.back);
      s->setActive(true);
      sensors.push_back(sensor);
    }
    e.advance(3, 0.02f);
  }
  void step() {
    for (ProximitySensor* s : sensors) s->Sense();
  }
  int casts = 0;
};

// The same rays in a bare world.
class Bare {
 public:
  Bare() {
    add(plane_, btTransform::getIdentity(), kStatic);
    for (const Wall& w : kWalls) {
      boxes_.push_back(std::make_unique<btBoxShape>(btVector3(w.size.x, w.size.y, w.size.z) / 2));
      btTransform t = btTransform::getIdentity();
      t.setOrigin(btVector3(w.at.x, w.at.y, w.at.z));
      add(*boxes_.back(), t, kStatic);
    }
    btTransform t = btTransform::getIdentity();
    t.setOrigin(btVector3(0, 0.7f, 0));
    add(car_, t, kVehicle);
    world_.updateAabbs();
    for (int i = 0; i < kSensors; ++i) {
      const Origins o = originsOf(i);
      const btQuaternion turn(btVector3(0, 1, 0), btRadians(o.heading));
      const btVector3 ahead = btMatrix3x3(turn) * btVector3(0, 0, 1);
      rays_.push_back({toBt(o.front), ahead, toBt(o.middle), toBt(o.back)});
    }
  }
  // What a sensor does: front, then middle if the front saw nothing; the same backwards.
  float step() {
    float sum = 0;
    for (const Ray& r : rays_) {
      sum += side(r.front, r.middle, r.ahead);
      sum += side(r.back, r.middle, -r.ahead);
    }
    return sum;
  }

 private:
  enum Group { kStatic = 1, kVehicle = 2 };
  struct Ray {
    btVector3 front, ahead, middle, back;
  };
  static btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
  float side(const btVector3& own, const btVector3& middle, const btVector3& dir) {
    if (const float d = cast(own, dir); d >= 0) return 1 - d / 10;
    return cast(middle, dir) >= 0 ? 1 : 0;
  }
  float cast(const btVector3& from, const btVector3& dir) {
    const btVector3 to = from + dir * kLength;
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_collisionFilterMask = kStatic;  // the vehicle's own body passed by
    world_.rayTest(from, to, cb);
    return cb.hasHit() ? cb.m_closestHitFraction * kLength : -1;
  }
  void add(btCollisionShape& shape, const btTransform& t, Group g) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&shape);
    o->setWorldTransform(t);
    world_.addCollisionObject(o.get(), g, kStatic | kVehicle);
    objects_.push_back(std::move(o));
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
  btStaticPlaneShape plane_{btVector3(0, 1, 0), 0};
  btBoxShape car_{btVector3(0.9f, 0.6f, 2.15f)};
  std::vector<std::unique_ptr<btBoxShape>> boxes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<Ray> rays_;
};

template <class StepFn>
void allocations(benchmark::State& state, StepFn&& stepOnce) {
  const std::size_t news = bench::allocationCount();
  const std::size_t bullets = bench::bulletAllocationCount();
  constexpr int kSteps = 200;
  for (int i = 0; i < kSteps; ++i) stepOnce();
  state.counters["allocs_per_step"] = static_cast<double>(bench::allocationCount() - news) / kSteps;
  state.counters["btallocs_per_step"] =
      static_cast<double>(bench::bulletAllocationCount() - bullets) / kSteps;
}

void BM_ProximitySensors(benchmark::State& state) {
  Scene s;
  for (auto _ : state) s.step();
  float lit = 0;
  for (const ProximitySensor* p : s.sensors) lit += p->frontFill + p->backFill;
  state.counters["fill_sum"] = lit;
  allocations(state, [&] { s.step(); });
}
BENCHMARK(BM_ProximitySensors);

void BM_BareBulletRays(benchmark::State& state) {
  Bare b;
  float lit = 0;
  for (auto _ : state) benchmark::DoNotOptimize(lit = b.step());
  state.counters["fill_sum"] = lit;
  allocations(state, [&] { benchmark::DoNotOptimize(b.step()); });
}
BENCHMARK(BM_BareBulletRays);

}  // namespace

BENCHMARK_MAIN();
