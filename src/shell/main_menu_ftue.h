#pragma once
// The main menu's first-time hints: five steps, each a highlight over one of the menu's buttons
// with a line of text, that the player taps through. A tap on the highlight does what the button
// under it does (its bindings are taken over), except for a button named "Storybutton".
//
// When first updated, unless "MainMenuFTUCompleted" is set: tutorialPanel shows, MainCanvas draws
// in front of MainCam (camera space, plane distance 1) and the first hint starts: "Tap to Use
// Joystick" on Joystick. A hint: EventSystems hides for 0.3 s (no taps meanwhile); the text hides
// and takes the hint's line; the highlight takes the target's place and size (and its sprite);
// the panel shows; then the highlight's text shows, it scales up in 0.3 s and pulses between 1
// and 1.2 in 1.2 s each way. Each hint adds its handler to the highlight's clicks, so a later tap
// reaches the click step several times: a tap counts once in 0.8 s (isClicked).
// Click step: tutorialButtonCounter + 1 chooses the next hint: 1 "Punch" on PunchBtn, 2 "This
// Button Is For Kick" on KickBtn, 3 "This Button Is For Jump" on JumpBtn, 4 "This Button Is To
// Defend Yourself" on DefendBtn, 5 ends the hints and MainCanvas draws as an overlay again.
// Every click step saves "MainMenuFTUCompleted" = 1, so an interrupted run is not repeated.
//
// Hooks: onStart. Scene fields: Joystick, PunchBtn, KickBtn, JumpBtn, DefendBtn (rectangles),
// tutorialImage (an image with a Button), tutorialText, tutorialPanel, MainCanvas, MainCam,
// EventSystems, tutorialButtonCounter (0), isClicked.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"
#include "platform/media/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

class MainMenuFTUE : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::RectLayout> Joystick, PunchBtn, KickBtn, JumpBtn, DefendBtn;
  eng::Ref<eng::Image> tutorialImage;
  eng::Ref<eng::Text> tutorialText;
  eng::ObjectRef tutorialPanel;
  eng::Ref<eng::Canvas> MainCanvas;
  eng::Ref<eng::Camera> MainCam;
  eng::ObjectRef EventSystems;
  int tutorialButtonCounter = 0;
  bool isClicked = false;

 protected:
  void onStart() override;

 private:
  eng::TimedSequence<> Hint(std::string text, eng::Ref<eng::RectLayout> target);
  eng::TimedSequence<> Animate();
  eng::TimedSequence<> ClearClick();
  void clickStep();

  eng::SequenceHandle animation_;
};
