/*
 * Checks that a line's point list can grow and shrink, and that an index outside it is logged and
 * otherwise ignored.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/line_renderer.h"
#include "platform/platform_types.h"

namespace {

TEST(LineRenderers, CountResizesAndOutOfRangeIndexIsRefused) {
  eng::registerMediaTypes(eng::TypeRegistry::global());
  eng::Engine e;
  eng::Log::clear();
  auto* line = e.createObject("Route")->addComponent<eng::LineRenderer>();
  line->setPositionCount(2);
  line->setPosition(1, {1, 2, 3});
  line->setPositionCount(3);  // kept ones stay, new ones at the origin
  EXPECT_EQ(line->getPosition(1), eng::Vec3(1, 2, 3));
  EXPECT_EQ(line->getPosition(2), eng::Vec3(0));
  line->setPosition(3, {9, 9, 9});
  line->setPosition(-1, {9, 9, 9});
  // A refused read still returns a value, the origin, so a caller has to look at the log or the
  // count to notice.
  EXPECT_EQ(line->getPosition(7), eng::Vec3(0));
  EXPECT_EQ(eng::Log::count("LineRenderer on \"Route\": position index 3 is outside 0..2"), 1u);
  EXPECT_EQ(eng::Log::count("LineRenderer on \"Route\": position index -1 is outside 0..2"), 1u);
  EXPECT_EQ(eng::Log::count("LineRenderer on \"Route\": position index 7 is outside 0..2"), 1u);
  EXPECT_EQ(line->getPosition(0), eng::Vec3(0));
  // A negative count is taken as zero and empties the line.
  line->setPositionCount(-4);
  EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
