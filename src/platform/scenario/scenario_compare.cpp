/*
 * Checks a script's comparison words, evaluates the expression after the operator and decides
 * whether a value stands in the asked relation to it. Comparison::fault vets the words first;
 * Comparison::of and compareValue then index them without bounds checks, so they rely on that
 * pass. Field operands are read from the engine when compareValue runs, not when the words are
 * stored. Bad data met at that point is thrown as ScenarioFault, while grammar errors come back as
 * text.
 */
#include "platform/scenario/scenario_compare.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/scene_object.h"
#include "platform/scenario/scenario_script.h"
#include "platform/scenario/scenario_values.h"
#include "platform/scenario/scenario_verbs.h"

namespace eng {

namespace {

constexpr struct {
  const char* text;
  CompareOp op;
} kOps[] = {{"<", CompareOp::Less},    {"<=", CompareOp::LessEqual},
            {">", CompareOp::Greater}, {">=", CompareOp::GreaterEqual},
            {"==", CompareOp::Equal},  {"!=", CompareOp::NotEqual}};

bool isArithmetic(std::string_view w) {
  return w == "+" || w == "-" || w == "*" || w == "/";
}

// The length test keeps a lone "/" as the division sign rather than a path.
bool isPath(std::string_view w) {
  return w.size() > 1 && (w.front() == '/' || w.front() == '#');
}

// The whole word must be consumed, so "3m" and an empty word give none. from_chars also accepts
// "inf" and "nan", which the finite test turns away.
std::optional<double> literal(std::string_view w) {
  double d = 0;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), d);
  if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

// Nine significant digits are enough to tell any two floats apart.
std::string number(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", d);
  return buf;
}

// A number or a field, and how a report shows it.
struct Operand {
  double value = 0;
  std::string shown;
};

// Advances i past what it read: one word for a number, two for a field. A number keeps the
// script's own spelling in the report; a field shows its value followed by where it came from.
Operand operand(Engine& e, const std::vector<std::string>& w, size_t& i) {
  if (std::optional<double> d = literal(w[i])) return {*d, w[i++]};
  const std::string& path = w[i];
  const std::string& field = w[i + 1];
  i += 2;
  SceneObject* o = findScenarioObject(e, path);
  if (!o) throw ScenarioFault("no object at " + path);
  const std::string text = readField(*o, field);
  const std::optional<double> d = numberIn(text);
  if (!d) throw ScenarioFault(path + " " + field + " is " + shortened(text, 60) + ", not a number");
  return {*d, number(*d) + " (" + path + " " + field + ")"};
}

}  // namespace

std::optional<CompareOp> compareOp(std::string_view word) {
  for (const auto& o : kOps)
    if (word == o.text) return o.op;
  return std::nullopt;
}

const char* compareOpText(CompareOp op) {
  for (const auto& o : kOps)
    if (o.op == op) return o.text;
  return "?";
}

bool compareNumbers(double a, CompareOp op, double b, double tolerance) {
  // Most fields are floats: 97.6 kept in one reads 97.5999985, which must not count as below
  // the 97.6 a script writes. Numbers a float's rounding apart are the same for every operator.
  const double rounding =
      std::numeric_limits<float>::epsilon() * std::max(std::fabs(a), std::fabs(b));
  const bool same = std::fabs(a - b) <= rounding;
  // The tolerance is absolute up to a |b| of 1 and relative beyond: 0.0001 against 200 allows
  // 0.02. Only b scales it, so swapping the sides can change the outcome.
  const bool near = same || std::fabs(a - b) <= std::max(tolerance, tolerance * std::fabs(b));
  switch (op) {
    case CompareOp::Less:
      return a < b && !same;
    case CompareOp::LessEqual:
      return a <= b || same;
    case CompareOp::Greater:
      return a > b && !same;
    case CompareOp::GreaterEqual:
      return a >= b || same;
    case CompareOp::Equal:
      return near;
    case CompareOp::NotEqual:
      return !near;
  }
  return false;
}

std::optional<double> numberIn(const std::string& json) {
  // With exceptions off, malformed text parses to a discarded value, which is neither number nor
  // string and so ends as none.
  const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) return literal(j.get_ref<const std::string&>());
  return std::nullopt;
}

std::string Comparison::fault(const std::vector<std::string>& w, size_t from) {
  if (from >= w.size() || !compareOp(w[from]))
    return "expected a comparison: < <= > >= == or !=, then a number or a field";
  size_t i = from + 1;
  if (i == w.size()) return w[from] + " what? (a number, or a field: /Path Component.field)";
  // Each pass takes one operand, then one operator, so the words can end only after an operand.
  // Signs need their own word: "5 - 1" passes, but in "5 -1" the second word is a number where an
  // operator must stand.
  while (true) {
    if (literal(w[i])) {
      ++i;
    } else if (isPath(w[i])) {
      if (i + 1 == w.size() || w[i + 1].find('.') == std::string::npos)
        return "after " + shortened(w[i], 60) + ", expected Component.field";
      i += 2;
    } else {
      return "expected a number or a field (/Path Component.field), found " + shortened(w[i], 60);
    }
    if (i == w.size()) return "";
    if (!isArithmetic(w[i]))
      return "expected + - * or / between numbers and fields, found " + shortened(w[i], 60);
    if (++i == w.size()) return "a number or a field must follow " + w[i - 1];
  }
}

Comparison Comparison::of(const std::vector<std::string>& w, size_t from) {
  Comparison c;
  c.op = *compareOp(w[from]);
  c.words.assign(w.begin() + static_cast<std::ptrdiff_t>(from) + 1, w.end());
  return c;
}

bool Comparison::loneField(std::string& path, std::string& field) const {
  // Two words starting with a path can only be one field, since any arithmetic takes at least
  // three.
  if (words.size() != 2 || !isPath(words[0])) return false;
  path = words[0];
  field = words[1];
  return true;
}

ComparisonResult compareValue(Engine& e, const std::string& actual, const Comparison& c,
                              double tolerance) {
  ComparisonResult r;
  r.actual = actual;
  std::string path, field;
  const std::optional<double> a = numberIn(actual);
  const bool equality = c.op == CompareOp::Equal || c.op == CompareOp::NotEqual;
  if (equality && c.loneField(path, field)) {
    SceneObject* o = findScenarioObject(e, path);
    if (!o) throw ScenarioFault("no object at " + path);
    const std::string other = readField(*o, field);
    const std::optional<double> b = numberIn(other);
    // When both sides are numbers, control falls through to the numeric path below, which reads
    // the field again.
    if (!a || !b) {
      const bool same = sameValue(actual, other, tolerance);
      r.holds = c.op == CompareOp::Equal ? same : !same;
      r.expected = std::string(compareOpText(c.op)) + " " + other + " (" + path + " " + field + ")";
      return r;
    }
  }
  if (!a) throw ScenarioFault("the value is " + shortened(actual, 60) + ", not a number");

  // Products first, then sums, each left to right.
  std::vector<Operand> terms;
  std::vector<char> signs;  // before each term after the first
  std::string shown;
  size_t i = 0;
  // term gathers the current product and is pushed when + or - ends it. For 62 - 0.0006 * 1144.6,
  // 62 is pushed with '-', term grows to 0.68676, and the sum gives 61.31324.
  Operand term = operand(e, c.words, i);
  shown = term.shown;
  while (i < c.words.size()) {
    const char op = c.words[i++][0];
    Operand next = operand(e, c.words, i);
    shown += std::string(" ") + op + " " + next.shown;
    if (op == '*' || op == '/') {
      term.value = op == '*' ? term.value * next.value : term.value / next.value;
    } else {
      terms.push_back(term);
      signs.push_back(op);
      term = next;
    }
  }
  terms.push_back(term);
  double b = terms[0].value;
  for (size_t k = 1; k < terms.size(); ++k)
    b = signs[k - 1] == '+' ? b + terms[k].value : b - terms[k].value;
  // Catches division by zero too: operands are finite, so an infinity or NaN made midway cannot
  // turn finite again.
  if (!std::isfinite(b)) throw ScenarioFault(shown + " is not a finite number");
  r.holds = compareNumbers(*a, c.op, b, tolerance);
  r.expected = std::string(compareOpText(c.op)) + " " +
               (c.words.size() == 1 ? shown : number(b) + " (" + shown + ")");
  r.actual = number(*a);
  return r;
}

}  // namespace eng
