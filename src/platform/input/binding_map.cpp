/*
 * Keeps the input names bound to each declared action on each device, and reads and writes them as
 * text. declare() adds to actions_ and entries_ together, so one index serves both, and the other
 * methods count on that. read() goes line by line: word() cuts off the action and the device,
 * names() parses the list, and a line with a mistake adds a message and changes no binding.
 * write() uses the same line form, with quoted() escaping what names() unescapes.
 */
#include "platform/input/binding_map.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace eng {

namespace {

constexpr std::string_view kHeader =
    "# Controls: one line per action and device, action device = \"input\", \"input\".\n"
    "# Nothing after the = leaves the action unbound there. A line with a mistake is reported\n"
    "# and skipped; the action keeps its default.\n";

// Puts a backslash before a quote or a backslash, so that neither can end the name early when it
// is read back.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Cuts the first word off rest and leaves rest at the blank or '=' that ended it: from "jump
// keyboard= x" two calls give jump and keyboard, with "= x" left. When nothing is left, or '='
// comes first, the word is empty, which read() reports.
std::string_view word(std::string_view& rest) {
  rest = trim(rest);
  size_t n = 0;
  while (n < rest.size() && !isBlank(rest[n]) && rest[n] != '=') ++n;
  std::string_view w = rest.substr(0, n);
  rest.remove_prefix(n);
  return w;
}

// The names after the '=': quoted or bare, comma-separated. Fills `fault` on a mistake.
std::vector<std::string> names(std::string_view rest, std::string& fault) {
  std::vector<std::string> out;
  rest = trim(rest);
  // Nothing after the '=' is a valid empty list. A mistake gives an empty list too, so the caller
  // must look at fault to tell them apart.
  if (rest.empty()) return out;
  while (true) {
    rest = trim(rest);
    std::string name;
    if (!rest.empty() && rest.front() == '"') {
      size_t i = 1;
      bool closed = false;
      for (; i < rest.size(); ++i) {
        // A backslash takes the next character as it stands, so an escaped quote does not close
        // the name. As the last character of the text it is an ordinary one, and the quote is then
        // reported as not closed.
        if (rest[i] == '\\' && i + 1 < rest.size()) {
          name += rest[++i];
        } else if (rest[i] == '"') {
          closed = true;
          break;
        } else {
          name += rest[i];
        }
      }
      if (!closed) {
        fault = "a quote that is not closed";
        return {};
      }
      // i is at the closing quote, so i + 1 characters take off the whole quoted name.
      rest.remove_prefix(i + 1);
      rest = trim(rest);
      if (!rest.empty() && rest.front() != ',') {
        fault = "text after the quoted name " + quoted(name) + ": a comma goes between names";
        return {};
      }
    } else {
      // A bare name runs to the next comma and keeps the blanks inside it: "page up, a" gives
      // "page up" and "a".
      const size_t comma = rest.find(',');
      name = std::string(trim(rest.substr(0, comma)));
      rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma);
    }
    if (name.empty()) {
      fault = "an empty name";
      return {};
    }
    if (std::find(out.begin(), out.end(), name) != out.end()) {
      fault = quoted(name) + " twice";
      return {};
    }
    out.push_back(std::move(name));
    // Checked after adding, so exactly kMaxNamesPerLine names pass and one more is refused.
    if (out.size() > BindingMap::kMaxNamesPerLine) {
      fault = "more than " + std::to_string(BindingMap::kMaxNamesPerLine) + " names";
      return {};
    }
    // Both branches above leave rest either empty or starting with a comma, so the one character
    // removed next is that comma.
    if (rest.empty()) return out;
    rest.remove_prefix(1);  // the comma
    if (trim(rest).empty()) {
      fault = "an empty name after the last comma";
      return {};
    }
  }
}

// The match is exact: "Keyboard" with a capital gives none.
std::optional<InputDevice> deviceNamed(std::string_view s) {
  for (int d = 0; d < kInputDeviceCount; ++d)
    if (inputDeviceName(static_cast<InputDevice>(d)) == s) return static_cast<InputDevice>(d);
  return std::nullopt;
}

}  // namespace

std::string_view inputDeviceName(InputDevice d) {
  return d == InputDevice::Keyboard ? "keyboard" : "gamepad";
}

void BindingMap::declare(BoundAction action) {
  if (action.name.empty() || find(action.name))
    throw std::invalid_argument("binding map: action \"" + action.name + "\" declared twice");
  // Both or neither: an action on an axis without a direction is refused, and so is a direction
  // without an axis.
  if (action.onAxis() != (action.direction == 1 || action.direction == -1))
    throw std::invalid_argument("binding map: action \"" + action.name +
                                "\" needs an axis and a direction of 1 or -1 together");
  Entry e;
  // The defaults are copied here, before action is moved from below.
  for (int d = 0; d < kInputDeviceCount; ++d) e.bound[d] = action.defaults[d];
  actions_.push_back(std::move(action));
  entries_.push_back(std::move(e));
}

const BoundAction* BindingMap::find(std::string_view action) const {
  for (const BoundAction& a : actions_)
    if (a.name == action) return &a;
  return nullptr;
}

const std::vector<std::string>& BindingMap::bindings(std::string_view action, InputDevice d) const {
  // Static because the method returns a reference: a local list would be gone by the time the
  // caller read it. An unknown action therefore looks the same as an unbound one.
  static const std::vector<std::string> none;
  for (size_t i = 0; i < actions_.size(); ++i)
    if (actions_[i].name == action) return entries_[i].bound[static_cast<int>(d)];
  return none;
}

bool BindingMap::setBindings(std::string_view action, InputDevice d,
                             std::vector<std::string> names) {
  // The whole list is checked before anything changes, each name against those after it, so a
  // false return leaves the bindings as they were.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i].empty() ||
        std::find(names.begin() + static_cast<long>(i) + 1, names.end(), names[i]) != names.end())
      return false;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (actions_[i].name != action) continue;
    entries_[i].bound[static_cast<int>(d)] = std::move(names);
    return true;
  }
  return false;
}

void BindingMap::resetToDefaults() {
  for (size_t i = 0; i < actions_.size(); ++i)
    for (int d = 0; d < kInputDeviceCount; ++d) entries_[i].bound[d] = actions_[i].defaults[d];
}

// Lists are compared in order, so the default inputs in another order count as changed.
bool BindingMap::isDefault() const {
  for (size_t i = 0; i < actions_.size(); ++i)
    for (int d = 0; d < kInputDeviceCount; ++d)
      if (entries_[i].bound[d] != actions_[i].defaults[d]) return false;
  return true;
}

// The indices come in the order of declaration and fit actions_ as well as entries_.
std::vector<size_t> BindingMap::actionsOf(InputDevice d, std::string_view input) const {
  std::vector<size_t> out;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const auto& b = entries_[i].bound[static_cast<int>(d)];
    if (std::find(b.begin(), b.end(), input) != b.end()) out.push_back(i);
  }
  return out;
}

std::vector<BindingConflict> BindingMap::conflicts() const {
  std::vector<BindingConflict> out;
  for (int d = 0; d < kInputDeviceCount; ++d) {
    const auto device = static_cast<InputDevice>(d);
    std::vector<std::string> seen;
    for (const Entry& e : entries_)
      for (const std::string& input : e.bound[d]) {
        // An input is handled once per device, at its first holder: if two actions share "space",
        // the first one's turn reports both and the second one's is skipped.
        if (std::find(seen.begin(), seen.end(), input) != seen.end()) continue;
        seen.push_back(input);
        const std::vector<size_t> holders = actionsOf(device, input);
        if (holders.size() < 2) continue;
        BindingConflict c{device, input, {}};
        for (size_t i : holders) c.actions.push_back(actions_[i].name);
        out.push_back(std::move(c));
      }
  }
  return out;
}

// An action that shares several inputs with this one is listed once. An unknown action has no
// bindings and so no conflicts.
std::vector<std::string> BindingMap::conflictsOf(std::string_view action, InputDevice d) const {
  std::vector<std::string> out;
  for (const std::string& input : bindings(action, d))
    for (size_t i : actionsOf(d, input))
      if (actions_[i].name != action &&
          std::find(out.begin(), out.end(), actions_[i].name) == out.end())
        out.push_back(actions_[i].name);
  return out;
}

std::string BindingMap::write() const {
  std::string out(kHeader);
  for (size_t i = 0; i < actions_.size(); ++i)
    for (int d = 0; d < kInputDeviceCount; ++d) {
      out += actions_[i].name;
      out += ' ';
      out += inputDeviceName(static_cast<InputDevice>(d));
      out += " =";
      // An unbound action still gets its line, ending at the '='. read() takes that as an empty
      // list; without the line it would keep the binding already in the map.
      const auto& b = entries_[i].bound[d];
      for (size_t n = 0; n < b.size(); ++n) out += (n ? ", " : " ") + quoted(b[n]);
      out += '\n';
    }
  return out;
}

// Lays the text over the current bindings: a pair the text does not give keeps what it has, so
// call resetToDefaults() first if earlier changes must not show through.
std::vector<std::string> BindingMap::read(std::string_view text, std::string_view fileName) {
  std::vector<std::string> faults;
  // Where each action and device was first given, so a second line is told, not taken.
  std::vector<int> givenOn(actions_.size() * kInputDeviceCount, 0);
  // Raised before each line is handled, so lines count from 1 and a 0 in givenOn means not given
  // yet.
  int lineNo = 0;
  auto fault = [&](const std::string& what) {
    faults.push_back(std::string(fileName) + ":" + std::to_string(lineNo) + ": " + what);
  };
  while (!text.empty()) {
    ++lineNo;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack its newline; then all that is left is taken, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Must come before the search for control characters, which would refuse the '\r' of a Windows
    // line ending.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLineBytes) {
      fault("a line longer than " + std::to_string(kMaxLineBytes) + " bytes");
      continue;
    }
    // Without the cast, bytes of 0x80 and up would be negative where char is signed, and UTF-8
    // text would be taken for control characters.
    const auto bad = std::find_if(line.begin(), line.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 && c != '\t';
    });
    if (bad != line.end()) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02x", static_cast<unsigned char>(*bad));
      fault("a control character (" + std::string(code) + ") at column " +
            std::to_string(bad - line.begin() + 1));
      continue;
    }
    std::string_view rest = trim(line);
    if (rest.empty() || rest.front() == '#') continue;
    const std::string action(word(rest));
    const std::string device(word(rest));
    rest = trim(rest);
    if (action.empty() || device.empty() || rest.empty() || rest.front() != '=') {
      fault("expected: action device = \"input\", ...");
      continue;
    }
    rest.remove_prefix(1);
    // An index equal to the size stands for not found.
    size_t index = actions_.size();
    for (size_t i = 0; i < actions_.size(); ++i)
      if (actions_[i].name == action) index = i;
    if (index == actions_.size()) {
      fault("unknown action \"" + action + "\"");
      continue;
    }
    const std::optional<InputDevice> d = deviceNamed(device);
    if (!d) {
      fault("unknown device \"" + device + "\" (keyboard or gamepad)");
      continue;
    }
    // A reference into givenOn, so setting it below marks this action and device as given for the
    // lines that follow.
    int& first = givenOn[index * kInputDeviceCount + static_cast<size_t>(*d)];
    if (first != 0) {
      fault(action + " " + device + " given again (first on line " + std::to_string(first) +
            ", which counts)");
      continue;
    }
    first = lineNo;
    std::string listFault;
    std::vector<std::string> list = names(rest, listFault);
    if (!listFault.empty()) {
      fault(listFault);
      continue;
    }
    // An empty list is stored as well: it unbinds the action on this device.
    entries_[index].bound[static_cast<int>(*d)] = std::move(list);
  }
  return faults;
}

}  // namespace eng
