// The town of the camper-van mode as the game meets it: TownView loaded from the repository's
// scenes, its navigation mesh built. What the town promises its players and the gameplay on top
// of it: roads a bus fits on and turns at, places on a lane that a drive of 20 to 60 s at 50 km/h
// connects, walkers kept around buildings, a gas-station bay a bus fits in, parking spots and
// spawns with room for their vehicles, ramps that rise from the ground, and a draw count the
// renderer can keep at 60 fps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gametypes/register_game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/media/mesh_renderer.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_path.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/trigger_volume.h"
#include "platform/scene/file_scene_source.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr float kDriveSpeed = 50.0f / 3.6f;  // m/s
constexpr int kRoadArea = 2;                 // the roads' navigation area (docs/town.md)
constexpr float kRoadWidth = 8;              // two lanes a bus fits in
constexpr float kPavement = 4;               // kept free of buildings beside every road

fs::path townScenesFolder() {
  if (const char* src = std::getenv("DT_SOURCE_DIR")) return fs::path(src) / "scenes";
  return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "scenes";
}

// A footprint seen from above: x and z ranges, world metres.
struct Rect {
  float x0, x1, z0, z1;
  bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1; }
  bool contains(const Vec3& p) const { return p.x >= x0 && p.x <= x1 && p.z >= z0 && p.z <= z1; }
  Rect grown(float by) const { return {x0 - by, x1 + by, z0 - by, z1 + by}; }
  float width() const { return std::min(x1 - x0, z1 - z0); }
};

struct Solid {
  std::string path;
  Rect r;
  float bottom, top;
};

// The box's eight world corners: centre and size are local, scaled with the object.
std::array<Vec3, 8> corners(const BoxCollider& b) {
  const Transform::Pose p = b.object().transform().worldPose();
  std::array<Vec3, 8> out;
  for (int i = 0; i < 8; ++i) {
    const Vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    out[static_cast<size_t>(i)] =
        p.position + p.rotation * ((b.center() + sign * b.size()) * p.scale);
  }
  return out;
}

Solid bounds(const BoxCollider& b) {
  const auto c = corners(b);
  Solid s{b.object().path(), {c[0].x, c[0].x, c[0].z, c[0].z}, c[0].y, c[0].y};
  for (const Vec3& v : c) {
    s.r = {std::min(s.r.x0, v.x), std::max(s.r.x1, v.x), std::min(s.r.z0, v.z),
           std::max(s.r.z1, v.z)};
    s.bottom = std::min(s.bottom, v.y);
    s.top = std::max(s.top, v.y);
  }
  return s;
}

// A vehicle's footprint at a marker: length along its forward axis, width across.
Rect footprint(const SceneObject& at, float width, float length) {
  const Vec3 p = at.transform().position();
  const Vec3 f = at.transform().forward();
  const bool alongZ = std::abs(f.z) > std::abs(f.x);
  const float hx = (alongZ ? width : length) / 2, hz = (alongZ ? length : width) / 2;
  return {p.x - hx, p.x + hx, p.z - hz, p.z + hz};
}

class TownLayout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registerGameTypes(TypeRegistry::global());
    Log::clear();
    random().seed(1);
    e_ = new Engine();
    e_->setSceneSource(makeFileSceneSource(townScenesFolder().string()));
    e_->loadSceneNow("TownView");
    e_->system<NavMesh>().finishBuild();
    for (BoxCollider* b : e_->findComponents<BoxCollider>()) {
      if (b->isTrigger() || b->attachedRigidbody()) continue;
      const Solid s = bounds(*b);
      if (b->object().compareTag("Road")) roads_.push_back(s.r);
      // Roads and pavements lie flush with the ground; everything standing above it is solid.
      if (s.top > 0.05f) solids_.push_back(s);
    }
  }
  static void TearDownTestSuite() {
    delete e_;
    e_ = nullptr;
    roads_.clear();
    solids_.clear();
  }

  static Engine& e() { return *e_; }
  static NavMesh& nav() { return e_->system<NavMesh>(); }
  static SceneObject& at(const std::string& path) {
    SceneObject* o = e_->findPath(path);
    if (!o) throw std::runtime_error(path + " is missing");
    return *o;
  }
  static std::vector<SceneObject*> childrenOf(const std::string& path) {
    return at(path).children();
  }
  // The solids whose footprint meets r, skipping those under `except` (an object path prefix).
  static std::vector<std::string> solidsIn(const Rect& r, const std::string& except = "") {
    std::vector<std::string> out;
    for (const Solid& s : solids_)
      if (s.r.overlaps(r) && (except.empty() || s.path.rfind(except, 0) != 0))
        out.push_back(s.path);
    return out;
  }
  static bool onRoad(const Rect& r) {
    return std::any_of(roads_.begin(), roads_.end(), [&](const Rect& q) { return q.overlaps(r); });
  }
  // Where roads meet: the square of road they share, a road's width on each side. Roads along
  // X run through the crossings; the ones along Z end at their edges.
  static std::vector<Rect> crossings() {
    std::vector<Rect> out;
    const float h = kRoadWidth / 2;
    for (const Rect& a : roads_) {
      if (a.x1 - a.x0 < a.z1 - a.z0) continue;
      for (const Rect& b : roads_) {
        if (b.x1 - b.x0 >= b.z1 - b.z0 || !a.grown(0.05f).overlaps(b)) continue;
        const Vec3 c((b.x0 + b.x1) / 2, 0, (a.z0 + a.z1) / 2);
        const bool seen =
            std::any_of(out.begin(), out.end(), [&](const Rect& r) { return r.contains(c); });
        if (!seen) out.push_back({c.x - h, c.x + h, c.z - h, c.z + h});
      }
    }
    return out;
  }

  static Engine* e_;
  static std::vector<Rect> roads_;
  static std::vector<Solid> solids_;
};

Engine* TownLayout::e_ = nullptr;
std::vector<Rect> TownLayout::roads_;
std::vector<Solid> TownLayout::solids_;

TEST_F(TownLayout, LoadsCleanAndBuildsItsMesh) {
  EXPECT_FALSE(Log::contains("", LogLevel::Error)) << "errors were logged";
  EXPECT_FALSE(Log::contains("", LogLevel::Warning)) << "warnings were logged";
  EXPECT_TRUE(nav().isReady());
  EXPECT_GE(roads_.size(), 20u);
  EXPECT_GE(solids_.size(), 100u);
}

TEST_F(TownLayout, RoadsFitABusAndNothingStandsOnThemOrTheirPavements) {
  for (const Rect& road : roads_) {
    EXPECT_GE(road.width(), kRoadWidth - 0.01f);
    // Street lights and trees stand on the pavement; nothing else does.
    for (const Solid& s : solids_) {
      if (!s.r.overlaps(road.grown(kPavement - 0.01f))) continue;
      EXPECT_FALSE(s.r.overlaps(road.grown(-0.01f))) << s.path << " stands on a road";
      const bool kerbside = s.path.rfind("/Town/Props/", 0) == 0 ||
                            s.path.rfind("/GasStation/Sign", 0) == 0 ||
                            s.path.rfind("/Town/Edge/", 0) == 0;  // the verge beyond the ring
      EXPECT_TRUE(kerbside) << s.path << " stands on a pavement";
    }
  }
}

TEST_F(TownLayout, CrossingsLeaveABusRoomToTurn) {
  const std::vector<Rect> cross = crossings();
  EXPECT_EQ(cross.size(), 25u);
  for (const Rect& c : cross) {
    EXPECT_NEAR(c.x1 - c.x0, kRoadWidth, 0.01f);
    EXPECT_NEAR(c.z1 - c.z0, kRoadWidth, 0.01f);
    // A bus cuts the corner over the pavement: the crossing and its pavement corners are clear
    // (the hedge beyond the ring road is outside the turn), and no pole or tree stands within
    // 12 m of the middle.
    for (const std::string& s : solidsIn(c.grown(kPavement - 0.01f), "/Town/Edge/"))
      ADD_FAILURE() << s << " stands in the corner of the crossing at " << (c.x0 + c.x1) / 2 << ", "
                    << (c.z0 + c.z1) / 2;
    const Rect wide{(c.x0 + c.x1) / 2 - 12, (c.x0 + c.x1) / 2 + 12, (c.z0 + c.z1) / 2 - 12,
                    (c.z0 + c.z1) / 2 + 12};
    for (const std::string& s : solidsIn(wide))
      EXPECT_EQ(s.find("/Props/"), std::string::npos) << s << " stands by a crossing";
  }
}

TEST_F(TownLayout, PlacesSitOnALaneFacingTheTraffic) {
  const auto places = childrenOf("/Town/Places");
  ASSERT_GE(places.size(), 8u);
  for (SceneObject* p : places) {
    SCOPED_TRACE(p->path());
    const Vec3 pos = p->transform().position();
    const auto road =
        std::find_if(roads_.begin(), roads_.end(), [&](const Rect& r) { return r.contains(pos); });
    ASSERT_NE(road, roads_.end()) << "not on a road";
    const bool alongX = road->x1 - road->x0 > road->z1 - road->z0;
    const float centre = alongX ? (road->z0 + road->z1) / 2 : (road->x0 + road->x1) / 2;
    const float offset = (alongX ? pos.z : pos.x) - centre;
    EXPECT_NEAR(std::abs(offset), kRoadWidth / 4, 0.5f) << "not in the middle of a lane";
    // Facing along the road, on its own side of the centre line (traffic keeps right).
    const Vec3 f = p->transform().forward();
    EXPECT_NEAR(std::abs(alongX ? f.x : f.z), 1, 0.01f) << "not facing along the road";
    const Vec3 right = p->transform().right();
    EXPECT_GT((alongX ? right.z : right.x) * offset, 0) << "facing against the traffic";
    EXPECT_TRUE(nav().samplePosition(pos, 0.5f, 1 << kRoadArea)) << "off the road mesh";
  }
}

TEST_F(TownLayout, DrivesBetweenPlacesTakeTwentyToSixtySeconds) {
  const auto places = childrenOf("/Town/Places");
  for (SceneObject* a : places) {
    int farEnough = 0;
    for (SceneObject* b : places) {
      if (a == b) continue;
      SCOPED_TRACE(a->name() + " to " + b->name());
      NavMeshPath path;
      ASSERT_TRUE(nav().calculatePath(a->transform().position(), b->transform().position(), path,
                                      1 << kRoadArea));
      ASSERT_EQ(path.status, NavMeshPathStatus::Complete) << "no way by road";
      const float seconds = path.length() / kDriveSpeed;
      EXPECT_LE(seconds, 60);
      if (seconds >= 20) ++farEnough;
    }
    // Quests pair places that are a proper drive apart: each place has a few such partners.
    EXPECT_GE(farEnough, 3) << a->name() << " is near everything";
  }
}

TEST_F(TownLayout, WalkersGoAroundBuildings) {
  std::vector<SceneObject*> stops = childrenOf("/Town/Places");
  for (SceneObject* s : childrenOf("/Town/InformantSpots")) stops.push_back(s);
  stops.push_back(&at("/Town/Spawns/Player"));
  for (SceneObject* a : stops) {
    EXPECT_TRUE(nav().samplePosition(a->transform().position(), 0.5f)) << a->path();
    for (SceneObject* b : stops) {
      if (a == b) continue;
      NavMeshPath path;
      nav().calculatePath(a->transform().position(), b->transform().position(), path);
      ASSERT_EQ(path.status, NavMeshPathStatus::Complete) << a->path() << " to " << b->path();
      // The mesh keeps half a metre from walls; a leg that crosses a footprint shrunk by less
      // than that went through the building.
      for (size_t i = 1; i < path.corners.size(); ++i) {
        const Vec3 p = path.corners[i - 1], q = path.corners[i];
        const int steps = static_cast<int>(glm::length(q - p) / 0.25f) + 1;
        for (const Solid& s : solids_) {
          if (s.bottom > 2) continue;  // above a walker's head: the canopy, a crane's jib
          const Rect inner = s.r.grown(-0.3f);
          for (int k = 0; k <= steps; ++k) {
            const Vec3 v = p + (q - p) * (static_cast<float>(k) / static_cast<float>(steps));
            if (inner.contains(v)) {
              ADD_FAILURE() << a->path() << " to " << b->path() << " walks through " << s.path;
              break;
            }
          }
        }
      }
    }
  }
}

TEST_F(TownLayout, GasStationBayHoldsABusAndIsReachable) {
  SceneObject* station = e().findWithTag("GasStation");
  ASSERT_NE(station, nullptr);
  auto* trigger = station->getComponent<BoxCollider>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger());
  ASSERT_NE(station->getComponent<TriggerVolume>(), nullptr);
  EXPECT_EQ(station->getComponent<TriggerVolume>()->filterTag, "Vehicle");
  const Solid zone = bounds(*trigger);
  EXPECT_LE(zone.bottom, 0.01f);
  EXPECT_GE(zone.top, 3.5f);  // a bus's roof is inside
  // Both lanes beside the pump island hold a bus (2.6 m by 12 m) inside the trigger, clear of
  // everything, under a canopy it fits beneath.
  const Vec3 c = station->transform().position();
  for (float side : {-1.0f, 1.0f}) {
    SCOPED_TRACE(side);
    const Vec3 lane = c + station->transform().right() * (3.6f * side);
    const Rect bus{lane.x - 1.3f, lane.x + 1.3f, lane.z - 6, lane.z + 6};
    EXPECT_TRUE(zone.r.contains({bus.x0, 0, bus.z0}) && zone.r.contains({bus.x1, 0, bus.z1}));
    for (const Solid& s : solids_) {
      if (s.r.overlaps(bus) && s.bottom < 4) ADD_FAILURE() << s.path << " is in the lane";
    }
    NavMeshPath path;
    nav().calculatePath(at("/Town/Places/Harbour").transform().position(), lane, path);
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  }
}

TEST_F(TownLayout, ParkingSpotsAndSpawnsHaveRoomForTheirVehicles) {
  struct Case {
    std::string path;
    float width, length;
  };
  std::vector<Case> cases;
  for (SceneObject* s : childrenOf("/Town/Parking")) cases.push_back({s->path(), 2.2f, 4.8f});
  ASSERT_GE(cases.size(), 8u);
  cases.push_back({"/Town/Spawns/CamperVan", 2.5f, 7.5f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Rect r = footprint(at(c.path), c.width, c.length);
    EXPECT_FALSE(onRoad(r)) << "blocks a lane";
    for (const std::string& s : solidsIn(r)) ADD_FAILURE() << s << " stands in the way";
    EXPECT_TRUE(nav().samplePosition(at(c.path).transform().position(), 0.5f));
  }
}

TEST_F(TownLayout, RampsRiseFromTheGround) {
  const auto ramps = e().findAllWithTag("Ramp");
  ASSERT_GE(ramps.size(), 2u);
  for (SceneObject* ramp : ramps) {
    SCOPED_TRACE(ramp->path());
    const auto* deck = ramp->getComponentInChildren<BoxCollider>();
    ASSERT_NE(deck, nullptr);
    const auto c = corners(*deck);
    // The top face: corners with +y in the deck's frame (bit 2). Its low edge meets the ground,
    // its high edge is the lip; the far end reaches into the ground, so nothing drives under.
    float low = 1e9f, high = -1e9f, underLip = 1e9f;
    for (size_t i = 0; i < 8; ++i)
      if (i & 2) {
        low = std::min(low, c[i].y);
        high = std::max(high, c[i].y);
      }
    for (size_t i = 0; i < 8; ++i)
      if (!(i & 2) && (c[i | 2].y > 1)) underLip = std::min(underLip, c[i].y);
    EXPECT_NEAR(low, 0, 0.02f);
    EXPECT_NEAR(high, 1.5f, 0.05f);
    EXPECT_LE(underLip, 0.01f);
  }
}

TEST_F(TownLayout, DrawCountStaysModest) {
  // The desktop renderer draws every mesh renderer each frame on software OpenGL; a few hundred
  // boxes keep it at 60 fps, a few thousand do not.
  EXPECT_LE(e().findComponents<MeshRenderer>().size(), 500u);
  EXPECT_LE(e().findComponents<Collider>().size(), 300u);
}

}  // namespace
}  // namespace eng
