#include "frontend/text_layout.h"

#include <algorithm>

namespace fe {

namespace {

struct Atom {
  std::string_view text;
  const TextStyle* style;
  enum Kind { Word, Space, Newline } kind;
};

// Runs cut into words, spaces and newlines. A word may go on across runs ("<b>5</b>coins").
std::vector<Atom> atomsOf(const std::vector<TextRun>& runs) {
  std::vector<Atom> atoms;
  for (const TextRun& r : runs) {
    std::string_view t = r.text;
    size_t i = 0;
    while (i < t.size()) {
      const char c = t[i];
      Atom::Kind kind = c == '\n'                 ? Atom::Newline
                        : (c == ' ' || c == '\t') ? Atom::Space
                                                  : Atom::Word;
      size_t j = i + 1;
      if (kind != Atom::Newline)
        while (j < t.size() && t[j] != '\n' &&
               ((t[j] == ' ' || t[j] == '\t') == (kind == Atom::Space)))
          ++j;
      atoms.push_back(Atom{t.substr(i, j - i), &r.style, kind});
      i = j;
    }
  }
  return atoms;
}

}  // namespace

TextLayout layoutText(const std::vector<TextRun>& runs, float wrapWidth, const TextStyle& base,
                      const TextMetrics& metrics) {
  TextLayout out;
  TextLine line;
  auto place = [&](std::string_view text, const TextStyle& style) {
    const float w = metrics.width(text, style);
    if (!line.pieces.empty() && line.pieces.back().style == style &&
        line.pieces.back().x + line.pieces.back().width == line.width) {
      // Same style right after: one piece, measured whole so kerning holds across the join.
      PlacedText& last = line.pieces.back();
      last.text += text;
      last.width = metrics.width(last.text, style);
      line.width = last.x + last.width;
    } else {
      line.pieces.push_back(PlacedText{std::string(text), style, line.width, w});
      line.width += w;
    }
    line.height = std::max(line.height, metrics.lineHeight(style));
    line.ascent = std::max(line.ascent, metrics.ascent(style));
  };
  auto finish = [&] {
    // Spaces at the end of a line take no room.
    while (!line.pieces.empty()) {
      PlacedText& last = line.pieces.back();
      const size_t keep = last.text.find_last_not_of(" \t");
      if (keep == std::string::npos) {
        line.width = last.x;
        line.pieces.pop_back();
        continue;
      }
      if (keep + 1 < last.text.size()) {
        last.text.resize(keep + 1);
        last.width = metrics.width(last.text, last.style);
        line.width = last.x + last.width;
      }
      break;
    }
    if (line.height <= 0) {
      line.height = metrics.lineHeight(base);
      line.ascent = metrics.ascent(base);
    }
    out.width = std::max(out.width, line.width);
    out.height += line.height;
    out.lines.push_back(std::move(line));
    line = TextLine{};
  };

  const std::vector<Atom> atoms = atomsOf(runs);
  for (size_t i = 0; i < atoms.size();) {
    const Atom& a = atoms[i];
    if (a.kind == Atom::Newline) {
      finish();
      ++i;
      continue;
    }
    if (a.kind == Atom::Space) {
      // Kept: a line wraps before a word, so the spaces it leaves end a line and are trimmed.
      place(a.text, *a.style);
      ++i;
      continue;
    }
    // A whole word, across runs.
    size_t end = i;
    float w = 0;
    while (end < atoms.size() && atoms[end].kind == Atom::Word) {
      w += metrics.width(atoms[end].text, *atoms[end].style);
      ++end;
    }
    if (wrapWidth > 0 && line.width > 0 && line.width + w > wrapWidth) {
      finish();
    }
    for (size_t k = i; k < end; ++k) place(atoms[k].text, *atoms[k].style);
    i = end;
  }
  finish();
  return out;
}

}  // namespace fe
