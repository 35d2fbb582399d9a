#pragma once
// A scenario file: one command a line, `#` starts a comment (format: docs/scenarios.md).
// Parsing checks every line before anything runs, so a typo on line 40 is reported before the
// 39 lines above it have spent their time.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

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

struct ScenarioCommand {
  int line = 0;
  std::string text;               // the line as written, without its comment
  std::string verb;               // "load", "expect field", ...
  std::vector<std::string> args;  // words, quoted strings unquoted
  std::string json;  // the JSON value at the end of the line, for commands that take one
  bool isExpectation() const { return verb.starts_with("expect "); }
};

struct ScenarioScript {
  std::string file;
  std::vector<ScenarioCommand> commands;
  int expectationCount() const;

  // Throws ScenarioError for an unknown command or arguments of the wrong shape.
  static ScenarioScript parse(std::string_view text, std::string file);
  static ScenarioScript parseFile(const std::string& path);
};

}  // namespace eng
