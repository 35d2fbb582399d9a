#pragma once
// Applies the scene's sound and sea settings when it starts: "AmbientSound" 3 plays the ambience,
// anything else stops it; "Sea" other than 3 switches the sea's material to the plain
// "Mobile/Diffuse" shader. Nothing in the game writes either key, so by default the ambience is
// off and the sea is plain. A missing source or renderer is skipped.
//
// Scene fields: AmbiantSound (audio source), Sea (renderer).
// Hooks: onStart.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/audio.h"
#include "platform/media/renderer.h"

class SettingsLoader : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::AudioSource> AmbiantSound;
  eng::Ref<eng::Renderer> Sea;

 protected:
  void onStart() override;
};
