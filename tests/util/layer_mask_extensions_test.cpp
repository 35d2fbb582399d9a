/*
 * Checks which layer numbers MaskContains finds in a mask, including numbers outside 0 to 31 and
 * an empty mask.
 */
#include "util/layer_mask_extensions.h"

#include <gtest/gtest.h>

namespace {

TEST(LayerMaskExtensions, LayerNumbersCountModulo32) {
  // 37 and -27 both reduce to bit 5, while -2 reduces to bit 30, which is clear.
  const eng::LayerMask mask = (1u << 0) | (1u << 5) | (1u << 31);
  const struct {
    int layer;
    bool in;
  } cases[] = {{0, true},  {5, true},  {31, true},  {1, false},  {32, true},
               {37, true}, {-1, true}, {-27, true}, {-2, false}, {64, true}};
  for (const auto& c : cases)
    EXPECT_EQ(LayerMaskExtensions::MaskContains(mask, c.layer), c.in) << c.layer;
  EXPECT_FALSE(LayerMaskExtensions::MaskContains(0, 0));
}

}  // namespace
