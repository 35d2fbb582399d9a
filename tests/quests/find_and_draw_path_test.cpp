// FindAndDrawPath: the points it draws from a real path, the refresh period with a frame without
// a line between periods, nothing without a target, an unreachable target asked every frame, an
// end that is destroyed, drawing switched off and reset, and the refresh-time buttons.
#include "quests/find_and_draw_path.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/game_events.h"
#include "base/seam.h"
#include "base/tutorial_player.h"
#include "quest_fixture.h"

namespace {

using eng::Vec3;
using quest_testing::QuestTest;

class RouteTest : public QuestTest {
 protected:
  void SetUp() override {
    ground(60, 60);
    // A wall the path must go round: from (0, 0, -10) to (0, 0, 10) it turns at its ends.
    eng::SceneObject* wall = at("Wall", Vec3(0, 1.5f, 0));
    wall->addComponent<eng::BoxCollider>()->setSize(Vec3(20, 3, 1));
    wall->addComponent<eng::NavMeshSurface>()->area = eng::kNavAreaNotWalkable;
    e.system<eng::NavMesh>().finishBuild();
    character(Vec3(0, 0, -10));
    makeManagers();
    frames(1);
    goal = at("Goal", Vec3(0, 0, 10));
  }
  void aimAt(eng::SceneObject* o) {
    route->target = o;
    route->TogglePathRendering(true);
  }
  eng::SceneObject* goal = nullptr;
};

TEST_F(RouteTest, TheLineRunsFromThePlayerRaisedRoundTheWallToTheTarget) {
  aimAt(goal);
  frames(1);
  ASSERT_TRUE(route->pathFound);
  const auto& p = route->points();
  ASSERT_GE(p.size(), 3u);  // it turns round the wall
  EXPECT_EQ(p.front().position, character()->transform().position() + Vec3(0, 0.1f, 0));
  EXPECT_EQ(p.back().position, goal->transform().position());
  ASSERT_EQ(p.size(), route->path.corners.size());
  for (size_t i = 1; i + 1 < p.size(); ++i) EXPECT_EQ(p[i].position, route->path.corners[i]);
  for (size_t i = 1; i + 1 < p.size(); ++i) EXPECT_GT(std::abs(p[i].position.x), 9.0f);
  EXPECT_EQ(line->positions(), roundedLine(p));
  EXPECT_FLOAT_EQ(line->startWidth, 2);
  EXPECT_FLOAT_EQ(line->endWidth, 2);
}

TEST_F(RouteTest, EachPeriodDrawsAFreshPathAndOneFrameHasNoLineBetweenPeriods) {
  aimAt(goal);
  frames(1);
  const int first = route->pathQueries();
  std::vector<bool> drawn;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    drawn.push_back(!line->positions().empty());
  }
  // 0.5 s periods of 25 frames, each followed by one frame without a line.
  int gaps = 0;
  for (size_t i = 1; i < drawn.size(); ++i)
    if (!drawn[i]) {
      ++gaps;
      EXPECT_TRUE(drawn[i - 1]);
      if (i + 1 < drawn.size()) {
        EXPECT_TRUE(drawn[i + 1]);
      }
    }
  EXPECT_EQ(gaps, 2);
  EXPECT_EQ(route->pathQueries() - first, 2);
  // The player moves: the next period starts from where it is.
  character()->transform().setPosition(Vec3(5, 0, -12));
  seconds(0.6);
  EXPECT_EQ(route->points().front().position,
            character()->transform().position() + Vec3(0, 0.1f, 0));
  EXPECT_FLOAT_EQ(route->points().front().position.x, 5);
}

TEST_F(RouteTest, WithoutATargetNothingIsAskedOrDrawn) {
  route->TogglePathRendering(true);
  frames(30);
  EXPECT_EQ(route->pathQueries(), 0);
  EXPECT_TRUE(line->positions().empty());
  route->target = goal;
  route->TogglePathRendering(false);
  frames(30);
  EXPECT_EQ(route->pathQueries(), 0);
}

TEST_F(RouteTest, AnUnreachableTargetDrawsNothingAndIsAskedEveryFrame) {
  eng::SceneObject* offMesh = at("Far away", Vec3(0, 0, 500));
  aimAt(offMesh);
  frames(1);
  const int before = route->pathQueries();
  frames(20);
  EXPECT_FALSE(route->pathFound);
  EXPECT_EQ(route->pathQueries() - before, 20);
  EXPECT_TRUE(line->positions().empty());
}

TEST_F(RouteTest, ATargetDestroyedWhileAPathHoldsDrawsNoLineAndTheLoopGoesOn) {
  eng::SceneObject* dropOff = at("DropOff", Vec3(10, 0, 10));
  aimAt(dropOff);
  frames(2);
  ASSERT_TRUE(route->pathFound);
  e.destroy(dropOff);
  seconds(1.5);                   // periods end; the next ones find no target
  EXPECT_TRUE(route->pathFound);  // kept while there is nothing to ask about
  EXPECT_TRUE(line->positions().empty());
  aimAt(goal);
  seconds(0.1);
  EXPECT_FALSE(line->positions().empty());
  EXPECT_EQ(route->points().back().position, goal->transform().position());
}

TEST_F(RouteTest, TurningDrawingOffKeepsTheLineToTheEndOfItsPeriodResetClearsItAtOnce) {
  aimAt(goal);
  frames(2);
  route->TogglePathRendering(false);
  frames(5);
  EXPECT_FALSE(line->positions().empty());
  seconds(0.5);
  EXPECT_TRUE(line->positions().empty());
  aimAt(goal);
  frames(2);
  route->ResetPathRendering();
  EXPECT_TRUE(line->positions().empty());
  EXPECT_FALSE(route->showPath);
}

TEST_F(RouteTest, SwitchedOffAndOnAgainItRunsOneLoop) {
  aimAt(goal);
  frames(1);
  route->setEnabled(false);
  EXPECT_TRUE(line->positions().empty());
  const int before = route->pathQueries();
  frames(40);
  EXPECT_EQ(route->pathQueries(), before);  // no loop while switched off
  route->setEnabled(true);
  seconds(2.04);
  // One query when switched on, then one each period of 0.5 s and a frame.
  EXPECT_EQ(route->pathQueries() - before, 4);
}

TEST_F(RouteTest, TheRouteFollowsWhatThePlayerControls) {
  eng::SceneObject* van = vehicle("Van", Vec3(-20, 0, -20));
  drive(van);
  route->pointRouteAt(goal, RouteDraw::Redraw);
  frames(1);
  EXPECT_EQ(route->points().front().position, Vec3(-20, 0.1f, -20));
  EXPECT_EQ(route->target.get(), goal);
}

TEST_F(RouteTest, TheScenesLineTellsTheGameManagerAndServesTheHub) {
  EXPECT_EQ(gm->drawPath.get(), route);
  EXPECT_EQ(FindAndDrawPath::ofScene(), route);
  struct Case {
    RouteDraw draw;
    bool shownAfter;
    int queries;  // asked at once
  };
  const Case cases[] = {{RouteDraw::On, true, 0},
                        {RouteDraw::Redraw, true, 1},
                        {RouteDraw::Keep, true, 0},
                        {RouteDraw::Off, false, 0}};
  for (const Case& c : cases) {
    const int before = route->pathQueries();
    e.events().raise(RouteTo{goal, c.draw});
    EXPECT_EQ(route->target.get(), goal);
    EXPECT_EQ(route->showPath, c.shownAfter) << static_cast<int>(c.draw);
    EXPECT_EQ(route->pathQueries() - before, c.queries) << static_cast<int>(c.draw);
  }
  e.events().raise(RouteTo{nullptr, RouteDraw::Off});
  EXPECT_EQ(route->target.get(), nullptr);

  // Reset takes the line down at once, not at the end of its period.
  e.events().raise(RouteTo{goal, RouteDraw::Redraw});
  ASSERT_FALSE(line->positions().empty());
  e.events().raise(RouteTo{nullptr, RouteDraw::Reset});
  EXPECT_FALSE(route->showPath);
  EXPECT_TRUE(line->positions().empty());
  EXPECT_TRUE(route->points().empty());
}

TEST_F(RouteTest, ALineElsewhereThanOnTheGameManagerIsNotTheScenes) {
  eng::SceneObject* o = inactive("Other Line");
  auto* other = o->addComponent<FindAndDrawPath>();
  o->setActive(true);
  e.events().raise(RouteTo{goal, RouteDraw::On});
  EXPECT_EQ(other->target.get(), nullptr);
  EXPECT_EQ(route->target.get(), goal);
  EXPECT_EQ(gm->drawPath.get(), route);
}

TEST_F(RouteTest, AVehicleTurnsToTheTargetAtTheHeightOfTheLinesObject) {
  eng::SceneObject* van = vehicle("Van", Vec3(-20, 0, -20));
  e.events().raise(FaceRouteTarget{van});  // no target yet: nothing turns
  EXPECT_NEAR(van->transform().forward().z, 1, 1e-5);
  goal->transform().setPosition(Vec3(10, 30, -20));  // high above: the van stays level
  route->pointRouteAt(goal, RouteDraw::On);
  e.events().raise(FaceRouteTarget{van});
  const Vec3 nose = van->transform().forward();
  EXPECT_NEAR(nose.x, 1, 1e-5);
  EXPECT_NEAR(nose.y, 0, 1e-5);
}

// The tutorial guides a player the game manager does not follow (yet): the line starts there;
// the game manager's player, once it has one, comes first again.
TEST_F(RouteTest, WithNoActivePlayerTheLineStartsAtTheTutorialsPlayer) {
  struct Guide : TutorialPlayer {
    eng::SceneObject* player = nullptr;
    eng::SceneObject* tutorialPlayer() const override { return player; }
  } guide;
  eng::SceneObject* walker = at("Tutorial walker", Vec3(8, 0, -12));
  guide.player = walker;
  gm->ActivePlayer = nullptr;
  aimAt(goal);
  frames(1);
  EXPECT_TRUE(route->points().empty()) << "no fallback without a tutorial";

  eng::SceneObject* owner = e.createObject("Tutorial");
  Seam<TutorialPlayer>::attach(*owner->addComponent<eng::Text>(), guide);
  route->refreshPath();
  ASSERT_FALSE(route->points().empty());
  EXPECT_EQ(route->points().front().position, walker->transform().position() + Vec3(0, 0.1f, 0));

  gm->ActivePlayer = character();
  route->refreshPath();
  EXPECT_EQ(route->points().front().position,
            character()->transform().position() + Vec3(0, 0.1f, 0));
  e.destroyImmediate(owner);
  EXPECT_EQ(Seam<TutorialPlayer>::current(), nullptr);
}

TEST_F(RouteTest, TheRefreshTimeStepsByWholeTenthsWithinItsBoundsAndShowsIt) {
  route->refershTimeText = e.createObject("Refresh")->addComponent<eng::Text>();
  struct Case {
    float from;
    int steps;  // + Increase, - Decrease
    float to;
    const char* shown;
  } cases[] = {
      {0.5f, -4, 0.1f, "0.1"}, {0.5f, -5, 0.1f, "0.1"},  // no drift below the bound
      {0.1f, -1, 0.1f, "0.1"}, {1.95f, 1, 2.0f, "2"},    // the nearest tenth, then the step
      {1.9f, 3, 2.0f, "2"},    {0.5f, 1, 0.6f, "0.6"},
      {0.5f, 15, 2.0f, "2"},   {2.0f, -19, 0.1f, "0.1"},
  };
  for (const Case& c : cases) {
    route->timeToRefreshPath = c.from;
    for (int i = 0; i < std::abs(c.steps); ++i)
      c.steps > 0 ? route->IncreaseRefreshTime() : route->DecreaseRefreshTime();
    EXPECT_EQ(route->timeToRefreshPath, c.to) << c.from << " by " << c.steps;
    EXPECT_EQ(route->refershTimeText->text, c.shown) << c.from << " by " << c.steps;
  }
}

TEST_F(RouteTest, TheLinesLookComesFromTheFirstLineRendererOfTheSceneWhenNoneIsNamed) {
  eng::SceneObject* o = inactive("Other route");
  auto* other = o->addComponent<FindAndDrawPath>();
  o->setActive(true);
  EXPECT_EQ(other->lineWaypointRenderer.get(), line);
}

}  // namespace
