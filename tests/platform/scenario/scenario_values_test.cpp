/*
 * Runs one table of JSON text pairs through sameValue, which decides whether an actual value meets
 * an expected one within a tolerance.
 */
#include <gtest/gtest.h>

#include "platform/scenario/scenario_values.h"

namespace eng {
namespace {

TEST(ScenarioValues, ComparesNumbersWithinToleranceAndTheRestExactly) {
  struct Case {
    const char* actual;
    // A list of three numbers is read according to the actual value: as angles in degrees against
    // a quat, as a colour with alpha 1 against four numbers. An expected quat need not have unit
    // length: [0, 1, 0, 1] matches the normalised 0.707 form.
    const char* expected;
    // For small numbers this acts as an absolute limit: 1.00005 is 0.00005 from 1 and passes at
    // 1e-4, while 1.0002 is 0.0002 away and fails.
    double tolerance;
    bool same;
  } cases[] = {
      {"1.00005", "1", 1e-4, true},
      {"1.0002", "1", 1e-4, false},
      {"2000.1", "2000", 1e-4, true},  // relative: 1e-4 of 2000 is 0.2
      {"[0,0.98,0]", "[0, 1, 0]", 0.05, true},
      {"[0,0.9,0]", "[0, 1, 0]", 0.05, false},
      {"[1,2]", "[1, 2, 3]", 1, false},
      {"\"abc\"", "\"abc\"", 0, true},
      {"\"abc\"", "\"abd\"", 0, false},
      {"true", "true", 0, true},
      {"true", "1", 0, false},
      {"{\"a\":1,\"b\":[2]}", "{\"b\": [2], \"a\": 1}", 0, true},
      {"{\"a\":1,\"b\":[2]}", "{\"a\": 1}", 0, false},
      {"null", "null", 0, true},
      // A heading of 90 degrees is (0, sin 45, 0, cos 45); its negation is the same rotation.
      {"{\"quat\":[0,0.707106769,0,0.707106769]}", "[0, 90, 0]", 1e-4, true},
      {"{\"quat\":[0,-0.707106769,0,-0.707106769]}", "[0, 90, 0]", 1e-4, true},
      {"{\"quat\":[0,0.707106769,0,0.707106769]}", "[0, 80, 0]", 1e-4, false},
      {"{\"quat\":[0,0.707106769,0,0.707106769]}", "{\"quat\": [0, 1, 0, 1]}", 1e-4, true},
      {"[1,0.5,0,1]", "[1, 0.5, 0]", 1e-4, true},  // a colour without alpha means alpha 1
      {"[1,0.5,0,0.5]", "[1, 0.5, 0]", 1e-4, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sameValue(c.actual, c.expected, c.tolerance), c.same)
        << c.actual << " vs " << c.expected;
}

}  // namespace
}  // namespace eng
