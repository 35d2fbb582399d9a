#include "platform/scenario/scenario_script.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/data.h"

namespace eng {

ScenarioError::ScenarioError(std::string file, int line, std::string message)
    : std::runtime_error(printable(file) + (line > 0 ? ":" + std::to_string(line) : std::string()) +
                         ": " + printable(message)),
      file_(std::move(file)),
      line_(line),
      message_(printable(message)) {}

namespace {

// What each argument must look like. A trailing '?' marks it optional; "json" takes the rest of
// the line; "kv..." takes one or more key=value words.
const std::map<std::string, std::vector<std::string>, std::less<>> kGrammar = {
    {"settings", {"kv..."}},
    {"seed", {"int"}},
    {"load", {"word"}},
    {"frames", {"int", "number?"}},
    {"seconds", {"number", "number?"}},
    {"press", {"path"}},
    {"call", {"path", "word", "json?"}},
    {"set", {"path", "word", "json"}},
    {"move", {"path", "number", "number", "number"}},
    {"active", {"path", "bool"}},
    {"pref-set", {"prefType", "word", "word"}},
    {"timescale", {"number"}},
    {"tolerance", {"number"}},
    {"show", {"path", "word"}},
    {"axis", {"word", "number"}},
    {"key", {"word", "word"}},
    {"touch", {"word", "int", "number?", "number?"}},
    {"tilt", {"number", "number", "number"}},
    {"expect field", {"path", "word", "json"}},
    {"expect active", {"path", "bool"}},
    {"expect text", {"path", "word"}},
    {"expect pref", {"prefType", "word", "word"}},
    {"expect event", {"word"}},
    {"expect log", {"word"}},
    {"expect no-log", {"word"}},
    {"expect exists", {"path"}},
    {"expect missing", {"path"}},
};

bool isNumber(const std::string& s) {
  double d = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  return ec == std::errc() && p == s.data() + s.size();
}
bool isInt(const std::string& s) {
  long long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// Reads words and quoted strings off a line.
class Cursor {
 public:
  Cursor(std::string_view s, const std::string& file, int line) : s_(s), file_(file), line_(line) {}
  bool atEnd() {
    skipSpace();
    return i_ >= s_.size();
  }
  std::string word() {
    skipSpace();
    if (s_[i_] != '"') {
      const size_t start = i_;
      while (i_ < s_.size() && !std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
      return std::string(s_.substr(start, i_ - start));
    }
    const size_t start = i_++;
    while (i_ < s_.size() && s_[i_] != '"') i_ += s_[i_] == '\\' ? 2 : 1;
    if (i_ >= s_.size()) throw ScenarioError(file_, line_, "unterminated string");
    ++i_;
    try {
      return nlohmann::json::parse(s_.substr(start, i_ - start)).get<std::string>();
    } catch (const nlohmann::json::exception& e) {
      // Say what is wrong with it (an escape, bytes that are not UTF-8), not only that it is.
      const std::string why = e.what();
      const auto at = why.find("invalid string: ");
      throw ScenarioError(file_, line_,
                          "bad string " + std::string(s_.substr(start, i_ - start)) + ": " +
                              (at == std::string::npos ? why : why.substr(at + 16)));
    }
  }
  // key=value words keep their quotes: the settings read the value as JSON.
  std::string rawWord() {
    skipSpace();
    const size_t start = i_;
    bool quoted = false;
    while (i_ < s_.size() && (quoted || !std::isspace(static_cast<unsigned char>(s_[i_])))) {
      if (s_[i_] == '\\' && quoted)
        ++i_;
      else if (s_[i_] == '"')
        quoted = !quoted;
      ++i_;
    }
    return std::string(s_.substr(start, std::min(i_, s_.size()) - start));
  }
  std::string rest() {
    skipSpace();
    std::string r(s_.substr(i_));
    i_ = s_.size();
    while (!r.empty() && std::isspace(static_cast<unsigned char>(r.back()))) r.pop_back();
    return r;
  }

 private:
  void skipSpace() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  std::string_view s_;
  size_t i_ = 0;
  const std::string& file_;
  int line_;
};

// The line without its comment: '#' at the start or after a space, outside quotes.
std::string_view stripComment(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '\\') {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == '#' &&
               (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
      return line.substr(0, i);
    }
  }
  return line;
}

ScenarioCommand parseLine(std::string_view text, const std::string& file, int line) {
  ScenarioCommand cmd;
  cmd.line = line;
  cmd.text = std::string(text);
  while (!cmd.text.empty() && std::isspace(static_cast<unsigned char>(cmd.text.back())))
    cmd.text.pop_back();
  while (!cmd.text.empty() && std::isspace(static_cast<unsigned char>(cmd.text.front())))
    cmd.text.erase(cmd.text.begin());
  Cursor in(cmd.text, file, line);
  cmd.verb = in.word();
  if (cmd.verb == "expect") {
    if (in.atEnd()) throw ScenarioError(file, line, "expect what? (field, active, text, ...)");
    cmd.verb += " " + in.word();
  }
  auto g = kGrammar.find(cmd.verb);
  if (g == kGrammar.end()) throw ScenarioError(file, line, "unknown command \"" + cmd.verb + "\"");
  auto fail = [&](const std::string& m) -> void {
    throw ScenarioError(file, line, cmd.verb + ": " + m);
  };
  for (std::string kind : g->second) {
    const bool optional = kind.back() == '?';
    if (optional) kind.pop_back();
    if (in.atEnd()) {
      if (optional) break;
      fail("missing " + (kind == "kv..." ? std::string("key=value") : kind));
    }
    if (kind == "json") {
      cmd.json = in.rest();
      if (!nlohmann::json::accept(cmd.json)) fail("not a JSON value: " + cmd.json);
      break;
    }
    if (kind == "kv...") {
      while (!in.atEnd()) {
        std::string kv = in.rawWord();
        if (kv.find('=') == std::string::npos || kv.front() == '=')
          fail("expected key=value, found " + kv);
        cmd.args.push_back(std::move(kv));
      }
      break;
    }
    std::string a = in.word();
    if (kind == "int" && !isInt(a)) fail("expected a whole number, found " + a);
    if (kind == "number" && !isNumber(a)) fail("expected a number, found " + a);
    if (kind == "bool" && a != "true" && a != "false") fail("expected true or false, found " + a);
    if (kind == "path" && a.front() != '/' && a.front() != '#')
      fail("expected an object path such as /Canvas/Play, found " + a);
    if (kind == "prefType" && a != "int" && a != "float" && a != "string")
      fail("expected int, float or string, found " + a);
    cmd.args.push_back(std::move(a));
  }
  if (!in.atEnd()) fail("unexpected \"" + in.rest() + "\"");
  // Values of saved keys must suit their type.
  if (cmd.verb == "pref-set" || cmd.verb == "expect pref") {
    if (cmd.args[0] == "int" && !isInt(cmd.args[2]))
      fail("expected a whole number, found " + cmd.args[2]);
    if (cmd.args[0] == "float" && !isNumber(cmd.args[2]))
      fail("expected a number, found " + cmd.args[2]);
  }
  return cmd;
}

}  // namespace

int ScenarioScript::expectationCount() const {
  int n = 0;
  for (const auto& c : commands) n += c.isExpectation() ? 1 : 0;
  return n;
}

ScenarioScript ScenarioScript::parse(std::string_view text, std::string file) {
  ScenarioScript s;
  s.file = std::move(file);
  int line = 0;
  while (!text.empty()) {
    ++line;
    const size_t nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string_view body = stripComment(raw);
    if (body.find_first_not_of(" \t") == std::string_view::npos) continue;
    s.commands.push_back(parseLine(body, s.file, line));
  }
  return s;
}

ScenarioScript ScenarioScript::parseFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScenarioError(path, 0, "cannot open the file");
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), path);
}

}  // namespace eng
