#pragma once
// Comparisons in scenarios: a value against a number, another field, or a little sum of them.
//
//   expect field /CamperVan VehicleController.speed < 3
//   expect field /Canvas/HUD/Speed Text.text >= /CamperVan VehicleController.speed - 1
//   expect field /CamperVan FuelSystem.fuelTank == 62 - 0.0006 * /CamperVan
//   FuelSystem.revolutionsDriven
//
// The words after the operator are an expression: numbers and fields (a path, then
// Component.field, as `expect field` names them) joined by + - * /, with * and / first and
// otherwise left to right. No brackets: a scenario needs no more than a scale and an offset.
//
// Ordering (< <= > >=) is exact but for a float's rounding: two numbers less than a float's
// precision apart (about one part in ten million) are equal for every operator, so a float
// field set to 97.6 is not below 97.6. == and != allow the tolerance too (sameValue's rule,
// `tolerance`; counts compare with none). Numbers are
// JSON numbers or strings that hold nothing but a number (a Text showing "97"). With == and !=
// and a lone field on the right, two values that are not both numbers are compared as values
// (strings, lists, references).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;

enum class CompareOp { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };

std::optional<CompareOp> compareOp(std::string_view word);
inline bool isComparisonOperator(std::string_view word) {
  return compareOp(word).has_value();
}
const char* compareOpText(CompareOp op);

// Whether `a op b` holds; == and != within the tolerance.
bool compareNumbers(double a, CompareOp op, double b, double tolerance);

// The number a JSON value is: a number, or a string holding only a number; none otherwise.
std::optional<double> numberIn(const std::string& json);

// An operator and the expression after it, read from words[from...].
struct Comparison {
  CompareOp op = CompareOp::Equal;
  std::vector<std::string> words;  // the expression's words

  // Why words[from...] are not an operator and an expression; empty when they are.
  static std::string fault(const std::vector<std::string>& words, size_t from);
  // Read from words that fault() accepted.
  static Comparison of(const std::vector<std::string>& words, size_t from);
  // The one field the expression is, when it is nothing else: its path and field.
  bool loneField(std::string& path, std::string& field) const;
};

// What a comparison found: whether it held, and both sides as a report shows them.
struct ComparisonResult {
  bool holds = false;
  std::string expected;  // "< 3", "== 61.3 (62 - 0.0006 * 1144.6)"
  std::string actual;    // the value compared
};

// Compares `actual` (a JSON value: the field read) with the expression, reading the fields it
// names in `e`. Throws ScenarioFault for a field that does not exist or a value that is not a
// number.
ComparisonResult compareValue(Engine& e, const std::string& actual, const Comparison& c,
                              double tolerance);

}  // namespace eng
