/*
 * Applies two saved settings once, at scene start, the ambience first and the sea after it, so a
 * missing audio source does not stop the sea from being set.
 */
#include "core/settings_loader.h"

#include "base/saved_keys.h"

void SettingsLoader::describe(eng::TypeBuilder& t) {
  t.field("AmbiantSound", &SettingsLoader::AmbiantSound).field("Sea", &SettingsLoader::Sea);
}

void SettingsLoader::onStart() {
  if (eng::AudioSource* ambience = AmbiantSound.get()) {
    if (SavedKeys::AmbientSound.get() == 3)
      ambience->play();
    else
      ambience->stop();
  }
  eng::Renderer* sea = Sea.get();
  if (!sea || SavedKeys::Sea.get() == 3) return;
  // A renderer without a material gets a newly created one; if creation fails too, it is left as
  // it was.
  if (eng::MaterialPtr m = sea->material())
    m->setShader("Mobile/Diffuse");
  else if (eng::MaterialPtr plain = eng::Material::create("Mobile/Diffuse"))
    sea->setMaterial(plain);
}
