/*
 * Reads marked-up text in one pass from left to right and cuts it into styled runs. parseRichText
 * finds each angle-bracket pair, readTag decides whether the text inside is a known tag, and
 * parseColor or readSize checks its value. A stack of open tags remembers the style to return to.
 * Whatever fails a check goes back into the output as plain characters, so bad markup loses no
 * text and raises no error.
 */
#include "frontend/rich_text.h"

#include <cctype>
#include <charconv>

namespace fe {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  const char* name;
  eng::Color color;
};

// Names are lower case because parseColor lowers its input before comparing; an entry with a
// capital would never match. "green" is half intensity and "lime" is the full one.
constexpr NamedColor kNamed[] = {
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"navy", {0, 0, 0.5f, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},
    {"silver", {0.75f, 0.75f, 0.75f, 1}},
};

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed: tolower is undefined for negative values, which bytes
  // above 127 have where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Strips one pair of surrounding quotes, as markup written by hand sometimes has.
std::string_view unquote(std::string_view v) {
  // The length check keeps a lone quote from counting as both ends. Mismatched quotes are left in
  // place, and the value then fails later as a colour or size.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

enum class TagKind { Color, Bold, Italic, Size };

// value is a view into the text being parsed, so a Tag must not outlive that text.
struct Tag {
  TagKind kind;
  bool closing = false;
  std::string_view value;
};

// The tag in `body` (what is between < and >), or none when it is not one we read.
std::optional<Tag> readTag(std::string_view body) {
  Tag t{TagKind::Bold, false, {}};
  if (!body.empty() && body[0] == '/') {
    t.closing = true;
    body.remove_prefix(1);
  }
  std::string_view name = body, value;
  if (auto eq = body.find('='); eq != std::string_view::npos) {
    name = body.substr(0, eq);
    value = unquote(body.substr(eq + 1));
  }
  const std::string n = lower(name);
  if (n == "b")
    t.kind = TagKind::Bold;
  else if (n == "i")
    t.kind = TagKind::Italic;
  else if (n == "color")
    t.kind = TagKind::Color;
  else if (n == "size")
    t.kind = TagKind::Size;
  else
    return std::nullopt;
  const bool takesValue = t.kind == TagKind::Color || t.kind == TagKind::Size;
  // A closing tag may carry no value, and an opening one must have a value exactly when its kind
  // takes one. So "b=1", "color" and "/size=3" are all refused, while "b" and "size=20" pass.
  if (t.closing ? !value.empty() : takesValue == value.empty()) return std::nullopt;
  t.value = value;
  return t;
}

std::optional<float> readSize(std::string_view v) {
  float f = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
  // The number must use up the whole value, so "12px" is refused. Writing !(f > 0) instead of f <=
  // 0 also turns away NaN, and the upper limit turns away infinity.
  if (ec != std::errc() || end != v.data() + v.size() || !(f > 0) || f > 1000) return std::nullopt;
  return f;
}

// Joins text to the last run when the style is equal, so a literal "<" and the text around it end
// up in one run.
void append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().style == style) {
    runs.back().text += text;
  } else {
    runs.push_back(TextRun{std::string(text), style});
  }
}

}  // namespace

std::optional<eng::Color> parseColor(std::string_view s) {
  if (!s.empty() && s[0] == '#') {
    std::string_view hex = s.substr(1);
    // Filled for at most eight digits and left unset beyond the input's length, so the lengths
    // below are tested before any digit is used.
    int d[8];
    for (size_t i = 0; i < hex.size() && i < 8; ++i)
      if ((d[i] = hexDigit(hex[i])) < 0) return std::nullopt;
    // Two digits make one channel: "80" gives 8 * 16 + 0 = 128, or about 0.502.
    auto byte = [&](int i) { return static_cast<float>(d[2 * i] * 16 + d[2 * i + 1]) / 255.0f; };
    // Multiplying by 17 doubles the digit: 8 becomes 136, the same as "88", and f becomes 255.
    if (hex.size() == 3)
      return eng::Color{static_cast<float>(d[0] * 17) / 255.0f,
                        static_cast<float>(d[1] * 17) / 255.0f,
                        static_cast<float>(d[2] * 17) / 255.0f, 1};
    if (hex.size() == 6) return eng::Color{byte(0), byte(1), byte(2), 1};
    if (hex.size() == 8) return eng::Color{byte(0), byte(1), byte(2), byte(3)};
    return std::nullopt;
  }
  const std::string n = lower(s);
  for (const NamedColor& c : kNamed)
    if (n == c.name) return c.color;
  return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base, bool rich) {
  std::vector<TextRun> runs;
  if (!rich) {
    append(runs, text, base);
    return runs;
  }
  // before holds the complete style from just ahead of the tag, so closing restores everything at
  // once and needs no undo per kind.
  struct Open {
    TagKind kind;
    TextStyle before;
  };
  std::vector<Open> open;
  TextStyle style = base;
  size_t i = 0;
  while (i < text.size()) {
    const size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) {
      append(runs, text.substr(i), style);
      break;
    }
    append(runs, text.substr(i, lt - i), style);
    const size_t gt = text.find('>', lt + 1);
    // Stays empty when there is no ">" after the "<", which makes that "<" plain text.
    std::optional<Tag> tag;
    if (gt != std::string_view::npos) tag = readTag(text.substr(lt + 1, gt - lt - 1));
    bool taken = false;
    if (tag && !tag->closing) {
      TextStyle next = style;
      switch (tag->kind) {
        case TagKind::Bold:
          next.bold = true;
          taken = true;
          break;
        case TagKind::Italic:
          next.italic = true;
          taken = true;
          break;
        case TagKind::Color:
          if (auto c = parseColor(tag->value)) {
            next.color = *c;
            taken = true;
          }
          break;
        case TagKind::Size:
          if (auto sz = readSize(tag->value)) {
            next.size = *sz;
            taken = true;
          }
          break;
      }
      if (taken) {
        open.push_back(Open{tag->kind, style});
        style = next;
      }
    } else if (tag && tag->closing) {
      // Closes the innermost open tag of its kind, and whatever opened inside that one.
      for (size_t k = open.size(); k-- > 0;) {
        if (open[k].kind != tag->kind) continue;
        // In "<b><i>x</b>y" the closing b finds entry 0, so y gets the base style and the italic
        // entry is dropped too. A later closing i would find nothing open and be shown as written.
        style = open[k].before;
        open.resize(k);
        taken = true;
        break;
      }
    }
    if (taken) {
      i = gt + 1;
    } else {
      // Just the "<" is consumed, so a tag starting right after it is still found: in "a<<b>c" the
      // first "<" is printed and the bold tag then works.
      append(runs, "<", style);
      i = lt + 1;
    }
  }
  return runs;
}

}  // namespace fe
