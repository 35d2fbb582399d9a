/*
 * Turns the text of a scenario into a list of checked commands, or throws at the first line that
 * is wrong. ScenarioScript::parse cuts the text into lines, drops comments and blanks, and hands
 * each line to parseLine, which looks the verb up in the verb table and reads the arguments
 * through a Cursor in the order of the verb's ArgSpec list. A waiting command goes through
 * parseLine a second time for the expectation inside it. The set of marks grows as lines are
 * parsed, so lines must be taken from top to bottom.
 */
#include "platform/scenario/scenario_script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/core/data.h"
#include "platform/core/json_text.h"
#include "platform/files/atomic_file.h"
#include "platform/scenario/scenario_compare.h"
#include "platform/scenario/scenario_verbs.h"

namespace eng {

// The count at the end is the size of the original text in bytes, not of the printable form that
// is cut. The dots and the count come on top of `keep`.
std::string shortened(std::string_view text, size_t keep) {
  // Escapes for control characters and stray bytes count toward what is kept, so the message
  // stays as short as asked whatever the text held.
  const std::string shown = printable(text);
  if (shown.size() <= keep) return shown;
  // shown[cut] exists because the text is longer than `keep`. A UTF-8 continuation byte has 10 as
  // its top bits, so the cut steps back to the first byte of the character, which is then left out
  // whole.
  size_t cut = keep;
  while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;  // mid-UTF-8
  const size_t escape = shown.rfind('\\', cut);
  if (escape != std::string::npos && cut - escape < 6) cut = escape;  // mid-escape
  return shown.substr(0, cut) + "... (" + std::to_string(text.size()) + " characters)";
}

ScenarioError::ScenarioError(std::string file, int line, std::string message)
    : std::runtime_error(printable(file) + (line > 0 ? ":" + std::to_string(line) : std::string()) +
                         ": " + printable(message)),
      file_(std::move(file)),
      line_(line),
      message_(printable(message)) {}

ArgSpec ArgSpec::parse(std::string_view spec) {
  ArgSpec a;
  if (!spec.empty() && spec.back() == '?') {
    a.optional = true;
    spec.remove_suffix(1);
  }
  // The transparent std::less<> lets a string_view be looked up without building a string. Kinds
  // left out of this table, such as KeyValues or Since, can only be asked for in code, through
  // of().
  static const std::map<std::string, Kind, std::less<>> kinds = {
      {"word", Kind::Word}, {"int", Kind::Int},   {"number", Kind::Number}, {"bool", Kind::Bool},
      {"path", Kind::Path}, {"json", Kind::Json}, {"words", Kind::Words}};
  auto it = kinds.find(spec);
  if (it == kinds.end())
    throw std::invalid_argument("unknown argument kind \"" + std::string(spec) +
                                "\" (word, int, number, bool, path, json or words)");
  a.kind = it->second;
  return a;
}

ArgSpec ArgSpec::of(Kind k, bool optional) {
  ArgSpec a;
  a.kind = k;
  a.optional = optional;
  return a;
}

// `what` is kept as a pointer, not copied, so it must outlive the spec; a string literal does.
ArgSpec ArgSpec::whole(long long lo, long long hi, const char* what, bool optional) {
  ArgSpec a = of(Kind::Int, optional);
  a.intMin = lo;
  a.intMax = hi;
  a.what = what;
  return a;
}

ArgSpec ArgSpec::number(double lo, double hi, const char* what, bool optional) {
  ArgSpec a = of(Kind::Number, optional);
  a.min = lo;
  a.max = hi;
  a.what = what;
  return a;
}

// The bounds come from a fresh ArgSpec, so the range of a float is written down once, in the
// header.
ArgSpec ArgSpec::number(const char* what) {
  return number(ArgSpec{}.min, ArgSpec{}.max, what);
}

namespace {

using Kind = ArgSpec::Kind;

std::string bound(double d) {
  // Whole bounds print in full: 1000000 rather than the 1e+06 that %g gives. The 1e15 limit keeps
  // the cast within long long, and infinity fails it too.
  if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}

// Why `s` is not a value of `a`; empty when it is.
std::string numberFault(const std::string& s, const ArgSpec& a) {
  const char* what = a.what ? a.what : (a.kind == Kind::Int ? "a whole number" : "a number");
  const std::string shown = shortened(s, 40);
  if (a.kind == Kind::Int) {
    long long v = 0;
    // from_chars stops at the first character that does not fit, so "12x" leaves p short of the
    // end. An empty string leaves p at the end, and only the error code tells it from a number.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (p != s.data() + s.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
      return "expected a whole number, found " + shown;
    // A number too large for long long is still well formed, so it gets the range message and not
    // "expected a whole number". v is not set in that case, which is why the error code is tested
    // first.
    if (ec == std::errc::result_out_of_range || v < a.intMin || v > a.intMax)
      return shown + " is out of range for " + what + ": " + std::to_string(a.intMin) + " to " +
             std::to_string(a.intMax);
    return "";
  }
  double d = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (p != s.data() + s.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
    return "expected a number, found " + shown;
  // from_chars reads "nan" and "inf" as numbers without an error, so they have to be refused here.
  if (ec == std::errc() && !std::isfinite(d)) return "expected a finite number, found " + shown;
  if (ec == std::errc::result_out_of_range || !(d >= a.min && d <= a.max))
    return shown + " is out of range for " + what + ": " + bound(a.min) + " to " + bound(a.max);
  return "";
}

// Reads words and quoted strings off a line.
class Cursor {
 public:
  // The cursor holds a view of the line and a reference to the file name, so both must stay alive
  // and unchanged while it is in use.
  Cursor(std::string_view s, const std::string& file, int line) : s_(s), file_(file), line_(line) {}
  bool atEnd() {
    skipSpace();
    return i_ >= s_.size();
  }
  // Must not be called at the end of the line: it looks at the next character without a check, so
  // callers ask atEnd() first. A quote counts only as the first character of a word; in the middle
  // it is plain text.
  std::string word() {
    skipSpace();
    if (s_[i_] != '"') {
      const size_t start = i_;
      while (i_ < s_.size() && !std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
      return std::string(s_.substr(start, i_ - start));
    }
    // A backslash skips the character after it, so \" does not close the string. The skip may step
    // past the end of the line, which the next check reports as unterminated.
    const size_t start = i_++;
    while (i_ < s_.size() && s_[i_] != '"') i_ += s_[i_] == '\\' ? 2 : 1;
    if (i_ >= s_.size()) throw ScenarioError(file_, line_, "unterminated string");
    ++i_;
    // The slice keeps both quotes, which makes it a complete JSON string, so the JSON parser
    // undoes the escapes.
    const std::string_view quoted = s_.substr(start, i_ - start);
    try {
      return nlohmann::json::parse(quoted).get<std::string>();
    } catch (const nlohmann::json::exception& e) {
      // Say what is wrong with it (an escape, bytes that are not UTF-8), not only that it is;
      // the string itself is shown once, cut, and not again as the parser's last token.
      std::string why = e.what();
      const auto at = why.find("invalid string: ");
      if (at != std::string::npos) why = why.substr(at + 16);
      why = why.substr(0, why.find("; last read"));
      throw ScenarioError(file_, line_, "bad string " + shortened(quoted) + ": " + shortened(why));
    }
  }
  // key=value words keep their quotes: the settings read the value as JSON.
  std::string rawWord() {
    // Spaces inside quotes do not end the word: name="a b" is one word, quotes included.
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
    // A backslash as the last character inside quotes moves i_ one past the end, hence the min.
    return std::string(s_.substr(start, std::min(i_, s_.size()) - start));
  }
  std::string rest() {
    skipSpace();
    std::string r(s_.substr(i_));
    i_ = s_.size();
    while (!r.empty() && std::isspace(static_cast<unsigned char>(r.back()))) r.pop_back();
    return r;
  }
  // The next word, left unread; empty at the end.
  std::string peek() {
    if (atEnd()) return {};
    // atEnd() has already skipped the spaces, so `at` is the start of the word and going back to
    // it loses nothing. A malformed quoted string throws here just as it does in word().
    const size_t at = i_;
    std::string w = word();
    i_ = at;
    return w;
  }
  // Where the next word starts in the line (after the spaces before it).
  size_t next() {
    skipSpace();
    return i_;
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

// What a missing argument should have been, in the words of the messages.
const char* shapeOf(Kind k) {
  switch (k) {
    case Kind::KeyValues:
      return "key=value";
    case Kind::Int:
      return "int";
    case Kind::Number:
      return "number";
    case Kind::Path:
      return "path";
    case Kind::Bool:
      return "true or false";
    case Kind::PrefType:
      return "int, float or string";
    case Kind::Json:
      return "JSON value";
    case Kind::JsonOrComparison:
      return "JSON value or comparison";
    case Kind::Expectation:
      return "expectation, then within S";
    // Words and Since never get here, because parseLine deals with them before it looks for a
    // missing argument.
    case Kind::Word:
    case Kind::Words:
    case Kind::Since:
      break;
  }
  return "word";
}

bool space(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The line without its comment (the rule is in the header).
std::string_view stripComment(std::string_view line) {
  // An indented comment line comes back as its indentation alone, which parse then skips as blank.
  const size_t first = line.find_first_not_of(" \t");
  if (first != std::string_view::npos && line[first] == '#') return line.substr(0, first);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Skips the escaped character, so in "a\" # b" the quote in the middle does not end the string
    // and the # stays text.
    if (quoted && c == '\\') {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == '#' && i > 0 && space(line[i - 1]) &&
               (i + 1 == line.size() || space(line[i + 1]))) {
      return line.substr(0, i);
    }
  }
  return line;
}

using Marks = std::set<std::string, std::less<>>;

ScenarioCommand parseLine(std::string_view text, const std::string& file, int line,
                          const ScenarioVerbs* verbs, const Marks& marks);

// "EXPECTATION within S": the expectation is parsed as a line of its own ("expect" may be left
// out), S must be a number of seconds. The last "within" of the line is the one, so the
// expectation's own text may hold the word.
void parseWaited(ScenarioCommand& cmd, Cursor& in, const std::string& file, int line,
                 const ScenarioVerbs* verbs, const Marks& marks,
                 const std::function<void(const std::string&)>& fail) {
  // Reading to the end of the line also leaves the cursor where parseLine's check for leftover
  // words expects it.
  std::vector<std::pair<size_t, std::string>> words;  // where each starts, and the word
  while (!in.atEnd()) {
    const size_t at = in.next();
    words.emplace_back(at, in.word());
  }
  // The size test comes first, as the index would wrap round with fewer than two words. What
  // follows relies on `fail` throwing.
  if (words.size() < 3 || words[words.size() - 2].second != "within")
    fail("expected an expectation, then within S (wait-until field /Ads Ads.loaded true within 2)");
  const ArgSpec limit = ArgSpec::number(0, kMaxScenarioSeconds, "a number of seconds");
  if (std::string why = numberFault(words.back().second, limit); !why.empty()) fail(why);
  // The expectation is cut from the line's text rather than joined from the words, so its quotes
  // and JSON survive the second parse. For "field /Ads Ads.loaded true within 2" the slice runs
  // from "field" up to "within", and "expect " is put before it.
  std::string inner =
      cmd.text.substr(words.front().first, words[words.size() - 2].first - words.front().first);
  if (!inner.starts_with("expect ")) inner = "expect " + inner;
  try {
    cmd.inner = std::make_shared<ScenarioCommand>(parseLine(inner, file, line, verbs, marks));
  } catch (const ScenarioError& e) {
    // Only the bare message is passed on, since `fail` adds the file, the line and the outer verb.
    fail(e.message());
  }
  if (!cmd.inner->verb.starts_with("expect ")) fail("waits for an expectation only");
  cmd.args.push_back(words.back().second);
}

ScenarioCommand parseLine(std::string_view text, const std::string& file, int line,
                          const ScenarioVerbs* verbs, const Marks& marks) {
  ScenarioCommand cmd;
  cmd.line = line;
  // The text must hold something other than white space, or both searches find nothing. parse
  // skips blank lines, and parseWaited puts "expect" in front.
  const size_t from = text.find_first_not_of(" \t\r\n\v\f");
  const size_t to = text.find_last_not_of(" \t\r\n\v\f");
  cmd.text = std::string(text.substr(from, to + 1 - from));
  Cursor in(cmd.text, file, line);
  cmd.verb = in.word();
  if (cmd.verb == "expect") {
    if (in.atEnd()) throw ScenarioError(file, line, "expect what? (field, active, text, ...)");
    // Both words together are the name in the verb table, such as "expect field".
    cmd.verb += " " + in.word();
  }
  const ScenarioVerbs::Verb* verb = (verbs ? *verbs : ScenarioVerbs::builtIns()).find(cmd.verb);
  if (!verb) throw ScenarioError(file, line, "unknown command \"" + shortened(cmd.verb, 60) + "\"");
  const std::vector<ArgSpec>* specs = &verb->args;
  // Always throws. The code after each call counts on that and does not return by itself.
  const std::function<void(const std::string&)> fail = [&](const std::string& m) {
    throw ScenarioError(file, line, cmd.verb + ": " + m);
  };
  for (const ArgSpec& spec : *specs) {
    // An argument is pushed even when "since" is absent, so the arguments after it keep their
    // positions. The word is only peeked at, and stays unread for the next spec if it is something
    // else.
    if (spec.kind == Kind::Since) {
      std::string mark;
      if (in.peek() == "since") {
        in.word();
        if (in.atEnd()) fail("since what? (a mark set by `mark NAME` on an earlier line)");
        mark = in.word();
        if (!marks.contains(mark))
          fail("no mark " + shortened(mark, 60) + " before this line (set one with `mark " +
               shortened(mark, 60) + "`)");
      }
      cmd.args.push_back(std::move(mark));
      continue;
    }
    if (spec.kind == Kind::Words) {
      while (!in.atEnd()) cmd.args.push_back(in.word());
      break;
    }
    if (in.atEnd()) {
      // A left-out optional argument ends the list, so args is simply shorter; nothing is filled
      // in for it.
      if (spec.optional) break;
      fail(std::string("missing ") + shapeOf(spec.kind));
    }
    // The operator and its operands go to args and json stays empty, which tells a comparison from
    // a plain value.
    if (spec.kind == Kind::JsonOrComparison && isComparisonOperator(in.peek())) {
      while (!in.atEnd()) cmd.args.push_back(in.word());
      break;
    }
    if (spec.kind == Kind::Json || spec.kind == Kind::JsonOrComparison) {
      // The value is kept as written, in json and not in args.
      cmd.json = in.rest();
      if (!nlohmann::json::accept(cmd.json)) fail("not a JSON value: " + shortened(cmd.json));
      // Held to the limits of scene data: the value is read as data, or compared by a walk
      // that recurses once a level, and the parser would stop unseen at a NUL byte.
      if (const auto f =
              checkJsonText(cmd.json, {DataView::kMaxNesting, DataView::kMaxStringBytes}))
        fail("the JSON value holds " + f->fault);
      break;
    }
    if (spec.kind == Kind::KeyValues) {
      while (!in.atEnd()) {
        std::string kv = in.rawWord();
        // The key may not be empty but the value may: "a=" passes and "=1" does not.
        if (kv.find('=') == std::string::npos || kv.front() == '=')
          fail("expected key=value, found " + shortened(kv));
        cmd.args.push_back(std::move(kv));
      }
      break;
    }
    if (spec.kind == Kind::Expectation) {
      parseWaited(cmd, in, file, line, verbs, marks, fail);
      break;
    }
    std::string a = in.word();
    if (spec.kind == Kind::Int || spec.kind == Kind::Number)
      if (std::string why = numberFault(a, spec); !why.empty()) fail(why);
    if (spec.kind == Kind::Bool && a != "true" && a != "false")
      fail("expected true or false, found " + shortened(a));
    // A quoted "" gives an empty word, so emptiness is tested before front() is called.
    if (spec.kind == Kind::Path && (a.empty() || (a.front() != '/' && a.front() != '#')))
      fail("expected an object path such as /Canvas/Play, found " + shortened(a));
    if (spec.kind == Kind::PrefType && a != "int" && a != "float" && a != "string")
      fail("expected int, float or string, found " + shortened(a));
    cmd.args.push_back(std::move(a));
  }
  if (!in.atEnd()) fail("unexpected \"" + shortened(in.rest()) + "\"");
  // Runs last, so the verb's own check sees a command whose arguments have all been read.
  if (verb->validate)
    if (std::string why = verb->validate(cmd); !why.empty()) fail(why);
  return cmd;
}

}  // namespace

// "expect" alone is not a full verb, only the first half of the expectations' names, yet it counts
// as built in.
bool ScenarioScript::isBuiltIn(std::string_view verb) {
  const ScenarioVerbs::Verb* v = ScenarioVerbs::builtIns().find(verb);
  return (v && v->builtIn) || verb == "expect";
}

std::string scenarioNumberFault(const std::string& s, const ArgSpec& a) {
  return numberFault(s, a);
}

int ScenarioScript::expectationCount() const {
  int n = 0;
  // A waiting command counts once; the expectation inside it is not in this list.
  for (const auto& c : commands) n += c.isExpectation() ? 1 : 0;
  return n;
}

ScenarioScript ScenarioScript::parse(std::string_view text, std::string file,
                                     const ScenarioVerbs* verbs) {
  ScenarioScript s;
  s.file = std::move(file);
  Marks marks;
  int line = 0;
  while (!text.empty()) {
    // Blank and comment lines are counted too, so the number matches the file as an editor shows
    // it.
    ++line;
    const size_t nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // Measured before the comment is removed, so a long comment counts toward the limit.
    if (raw.size() > kMaxScenarioLineBytes)
      throw ScenarioError(s.file, line,
                          "the line is " + std::to_string(raw.size()) +
                              " bytes long, more than the " +
                              std::to_string(kMaxScenarioLineBytes) + " a line may hold");
    const std::string_view body = stripComment(raw);
    if (body.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos) continue;
    s.commands.push_back(parseLine(body, s.file, line, verbs, marks));
    // `since` may name only a mark set above it: a mark set later would count from a place the
    // run has not reached.
    if (s.commands.back().verb == "mark") marks.insert(s.commands.back().args[0]);
  }
  return s;
}

ScenarioScript ScenarioScript::parseFile(const std::string& path, const ScenarioVerbs* verbs) {
  std::string error;
  const std::optional<std::string> text = readTextFile(path, kMaxScenarioFileBytes, &error);
  if (!text) throw ScenarioError(path, 0, error.empty() ? "cannot open the file" : error);
  return parse(*text, path, verbs);
}

}  // namespace eng
