#pragma once
// A scenario file: one command a line (format: docs/scenarios.md).
// Parsing checks every line before anything runs, so a typo on line 40 is reported before the
// 39 lines above it have spent their time.
//
// Comments: a `#` starts one as the first character of a line (after indentation), or as a word
// of its own, after a space and followed by a space or the end of the line. Anywhere else it is
// text, so `#Crate` names a template; inside quotes it is always text.
//
// Numbers are checked against the bounds below while parsing: a value out of range, NaN or
// infinity is refused with its line, never handed on to the engine.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ScenarioVerbs;

// Bounds on what one command may ask, so a slip of the finger cannot hang a run, overflow a
// clock or push an object out of what the physics can hold.
inline constexpr long long kMaxScenarioFrames = 1'000'000;  // per `frames` or `seconds` command
inline constexpr double kMaxScenarioSeconds = 1e6;
inline constexpr double kMaxScenarioCoordinate = 1e6;  // metres, each axis of `move`
inline constexpr double kMaxScenarioTimeScale = 100;
inline constexpr double kMaxScenarioFrameLength = 10;  // the largest "time.maxDelta" allows
// A line holds a command, its names and at most a JSON value; a file is read no further than
// the second limit. What a line holds is copied a few times on its way to the engine.
inline constexpr size_t kMaxScenarioLineBytes = 65536;
inline constexpr size_t kMaxScenarioFileBytes = 16 * 1024 * 1024;

// A value cut for a message: the start of it, printable (see eng::printable), and how long it
// was, so one huge line cannot flood a report.
std::string shortened(std::string_view text, size_t keep = 120);

// A fault in a scenario: the file, the line (1-based; 0 for the file as a whole) and the text.
class ScenarioError : public std::runtime_error {
 public:
  ScenarioError(std::string file, int line, std::string message);
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  int line_;
  std::string message_;
};

// What one argument must look like.
struct ArgSpec {
  enum class Kind {
    Word,       // a word or a quoted string
    Int,        // a whole number within [intMin, intMax]
    Number,     // a finite number within [min, max]
    Bool,       // true or false
    Path,       // /A/B or #Template/Child
    PrefType,   // int, float or string
    Json,       // a JSON value, the rest of the line
    KeyValues,  // one or more key=value words, the rest of the line
    Words,      // the rest of the line as words (none or more)
    // A JSON value, or a comparison: an operator (< <= > >= == !=) and the words after it
    // (scenario_compare.h). The rest of the line; a comparison's words go to args.
    JsonOrComparison,
    // "since NAME" naming a mark set by an earlier `mark NAME` line, or nothing: one argument
    // either way, empty for "since the run began".
    Since,
    // An expectation (with or without the word "expect") followed by "within S": the
    // expectation goes to ScenarioCommand::inner, S to args. The rest of the line.
    Expectation,
  };
  Kind kind = Kind::Word;
  bool optional = false;
  long long intMin = INT32_MIN, intMax = INT32_MAX;
  double min = -3.4028234663852886e38, max = 3.4028234663852886e38;  // a float's range
  const char* what = nullptr;  // what the value is, for messages ("a frame count")

  // "word", "int", "number", "bool", "path", "json" or "words", with a trailing '?' when
  // optional.
  // Throws std::invalid_argument for anything else.
  static ArgSpec parse(std::string_view spec);
  // Kinds with bounds and a name for messages, for argument lists built in code.
  static ArgSpec of(Kind k, bool optional = false);
  static ArgSpec whole(long long lo, long long hi, const char* what, bool optional = false);
  static ArgSpec number(double lo, double hi, const char* what, bool optional = false);
  static ArgSpec number(const char* what);  // any finite float
};

// Why `s` is not a number the argument takes (not a number, not finite, out of its range);
// empty when it is one.
std::string scenarioNumberFault(const std::string& s, const ArgSpec& spec);

struct ScenarioCommand {
  int line = 0;
  std::string text;               // the line as written, without its comment
  std::string verb;               // "load", "expect field", ...
  std::vector<std::string> args;  // words, quoted strings unquoted
  std::string json;  // the JSON value at the end of the line, for commands that take one
  // The expectation a command waits for (wait-until), parsed as its own line would be.
  std::shared_ptr<const ScenarioCommand> inner;
  // Expectations, and commands that hold or fail as one does (wait-until).
  bool isExpectation() const { return verb.starts_with("expect ") || inner != nullptr; }
};

struct ScenarioScript {
  std::string file;
  std::vector<ScenarioCommand> commands;
  int expectationCount() const;

  // Throws ScenarioError for an unknown command or arguments of the wrong shape. Every command
  // and expectation is read by its own argument list in `verbs` (the built-in ones alone when
  // none is given), and by its own check when it has one.
  static ScenarioScript parse(std::string_view text, std::string file,
                              const ScenarioVerbs* verbs = nullptr);
  static ScenarioScript parseFile(const std::string& path, const ScenarioVerbs* verbs = nullptr);

  // Whether a built-in command or expectation ("load", "expect field") has this name.
  static bool isBuiltIn(std::string_view verb);
};

}  // namespace eng
