#pragma once
// Limits held on JSON text from outside (files, the remote configuration, scenario lines) before
// any parser or walk sees it, in one pass that does not recurse.
//
// Why before: the JSON library reads a NUL byte as the end of the text, so whatever follows one
// would be dropped unseen; it builds values of any depth, while its writer, its copies and our
// own walks recurse once a level, so a deep enough text overflows the stack; and a huge string is
// cheaper refused at its first quote than after the parser has built it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct JsonTextLimits {
  int maxDepth = 64;              // arrays and objects inside one another
  size_t maxStringBytes = 65536;  // a string or member name, as written between its quotes
};

struct JsonTextFault {
  size_t offset = 0;  // where the fault starts, in bytes from the start of the text
  std::string fault;  // "a NUL byte", "arrays and objects nested more than 64 deep", ...
};

// The first fault of `text` against `limits`, or none. Syntax is left to the parser: this pass
// only looks for what the parser would miss or find too late. When `memberNames` is given it
// receives the offset of every object member name in text order (exact for text that parses), so
// a reader that sees names one by one can say where each was.
std::optional<JsonTextFault> checkJsonText(std::string_view text, const JsonTextLimits& limits,
                                           std::vector<size_t>* memberNames = nullptr);

// Lines and columns (1-based, columns in bytes) of offsets in one text: one pass to find the line
// starts, then each look-up in logarithmic time, so naming many places stays linear.
class TextPlaces {
 public:
  explicit TextPlaces(std::string_view text);
  size_t line(size_t offset) const;
  size_t column(size_t offset) const;
  std::string at(size_t offset) const;  // "3:14"

 private:
  std::vector<size_t> lineStarts_;
};

}  // namespace eng
