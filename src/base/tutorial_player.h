#pragma once
// What the route line asks of the scene's tutorial when there is no game manager or it follows
// nobody yet: whom the tutorial guides (TutorialManager.currentPlayer), so the line still starts
// at the player. The tutorial implements this and holds Seam<TutorialPlayer> (base/seam.h) while
// it serves its scene; with none attached the line has no fallback and draws nothing.
namespace eng {
class SceneObject;
}

class TutorialPlayer {
 public:
  virtual ~TutorialPlayer() = default;
  // The player's object the tutorial guides, or null.
  virtual eng::SceneObject* tutorialPlayer() const = 0;
};
