#pragma once
// A UI text input field. The text is kept to `characterLimit` characters (0: no limit; counted
// in UTF-8 characters, never cutting one in half). The placeholder text shows while the field
// is empty; the text component, when given, mirrors the field's text.
// Scene fields: text (through setText), characterLimit (0, at least 0), interactable,
// textComponent, placeholder.
#include <string>

#include "platform/core/component.h"
#include "platform/core/listener_list.h"
#include "platform/ui/text.h"

namespace eng {

class TextInput : public Component {
 public:
  static void describe(TypeBuilder& t);

  bool interactable = true;
  Ref<Text> textComponent;
  Ref<Text> placeholder;

  const std::string& text() const { return text_; }
  int characterLimit() const { return characterLimit_; }
  // Cuts the text to the new limit at once (without telling the listeners).
  void setCharacterLimit(int n);
  // Value-changed listeners hear of a change only.
  void setText(std::string s);
  void setTextWithoutNotify(std::string s);
  // The person finished editing (confirmed or left the field): end-edit listeners get the text.
  void endEdit();

  ListenerList<const std::string&>& onValueChanged() { return changed_; }
  ListenerList<const std::string&>& onEndEdit() { return endEdit_; }

  // The first `limit` UTF-8 characters of s (all of it for a limit of 0 or less).
  static std::string truncateUtf8(const std::string& s, int limit);

 protected:
  void onCreate() override;

 private:
  void show();
  std::string text_;
  int characterLimit_ = 0;
  ListenerList<const std::string&> changed_, endEdit_;
};

}  // namespace eng
