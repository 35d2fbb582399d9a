#include "platform/ui/text_input.h"

namespace eng {

void TextInput::describe(TypeBuilder& t) {
  t.field("text", &TextInput::text_, &TextInput::setText)
      .field("characterLimit", &TextInput::characterLimit_, &TextInput::setCharacterLimit)
      .atLeast(0)
      .field("interactable", &TextInput::interactable)
      .field("textComponent", &TextInput::textComponent)
      .field("placeholder", &TextInput::placeholder)
      .op("SetText", &TextInput::setText);
}

std::string TextInput::truncateUtf8(const std::string& s, int limit) {
  if (limit <= 0) return s;
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // A character starts at every byte that is not a continuation byte (10xxxxxx).
    bool starts = (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
    if (starts && ++count > limit) return s.substr(0, i);
  }
  return s;
}

void TextInput::setText(std::string s) {
  std::string before = text_;
  setTextWithoutNotify(std::move(s));
  if (text_ != before) {
    // Copied: a listener may set the text again.
    const std::string now = text_;
    changed_.invoke(now);
  }
}

void TextInput::setTextWithoutNotify(std::string s) {
  text_ = truncateUtf8(s, characterLimit_);
  show();
}

void TextInput::setCharacterLimit(int n) {
  characterLimit_ = n < 0 ? 0 : n;
  setTextWithoutNotify(text_);
}

void TextInput::endEdit() {
  const std::string now = text_;
  endEdit_.invoke(now);
}

// The text component may be read after the text; show the text once everything is there.
void TextInput::onCreate() {
  setTextWithoutNotify(text_);
}

void TextInput::show() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Text* p = placeholder.get()) p->setEnabled(text_.empty());
}

}  // namespace eng
