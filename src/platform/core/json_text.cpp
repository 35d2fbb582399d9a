/*
 * Scans JSON text once for NUL bytes, overlong strings and excess nesting, and turns byte offsets
 * into line and column. The scan keeps an explicit stack of open brackets and steps over strings
 * whole, so brackets and commas inside them do not count.
 */
#include "platform/core/json_text.h"

#include <algorithm>

namespace eng {

std::optional<JsonTextFault> checkJsonText(std::string_view text, const JsonTextLimits& limits,
                                           std::vector<size_t>* memberNames) {
  const auto nul = [](size_t at) { return JsonTextFault{at, "a NUL byte"}; };
  std::vector<bool> inObject;  // one entry an open array (false) or object (true)
  bool nameNext = false;       // the next string is an object member's name
  for (size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case '\0':
        return nul(i);
      case '"': {
        const size_t start = i;
        if (nameNext && memberNames) memberNames->push_back(start);
        // Cleared after each string, so a member's value is not taken for a name; a comma directly
        // inside an object sets it again. In {"a":["b","c"],"d":1} only a and d are recorded.
        nameNext = false;
        for (++i; i < text.size() && text[i] != '"'; ++i) {
          // Steps over an escaped character so that \" does not end the string; the NUL test
          // follows, so it sees that character too.
          if (text[i] == '\\' && i + 1 < text.size()) ++i;
          if (text[i] == '\0') return nul(i);
          if (i - start > limits.maxStringBytes)
            return JsonTextFault{
                start, "a string longer than " + std::to_string(limits.maxStringBytes) + " bytes"};
        }
        break;
      }
      case '{':
      case '[':
        // Tested before the push, so exactly maxDepth levels are allowed.
        if (inObject.size() >= static_cast<size_t>(limits.maxDepth))
          return JsonTextFault{i, "arrays and objects nested more than " +
                                      std::to_string(limits.maxDepth) + " deep"};
        inObject.push_back(text[i] == '{');
        nameNext = text[i] == '{';
        break;
      case '}':
      case ']':
        // A stray closing bracket is ignored, as syntax is the parser's concern.
        if (!inObject.empty()) inObject.pop_back();
        nameNext = false;
        break;
      case ',':
        nameNext = !inObject.empty() && inObject.back();
        break;
      default:
        break;
    }
  }
  return std::nullopt;
}

TextPlaces::TextPlaces(std::string_view text) {
  lineStarts_.push_back(0);
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') lineStarts_.push_back(i + 1);
}

// The number of line starts at or before the offset is the 1-based line. For "ab\ncd" the starts
// are 0 and 3, so offset 4 is 2:2.
size_t TextPlaces::line(size_t offset) const {
  return static_cast<size_t>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) -
                             lineStarts_.begin());
}

size_t TextPlaces::column(size_t offset) const {
  return offset - lineStarts_[line(offset) - 1] + 1;
}

std::string TextPlaces::at(size_t offset) const {
  return std::to_string(line(offset)) + ":" + std::to_string(column(offset));
}

}  // namespace eng
