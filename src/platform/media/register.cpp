/*
 * Adds the media component types to a type registry, pairing each class with the name it is
 * registered under. The "media" key guards the whole list: when the registry refuses it, the call
 * returns before adding anything.
 */
#include "platform/core/type_registry.h"
#include "platform/media/animator.h"
#include "platform/media/audio.h"
#include "platform/media/camera.h"
#include "platform/media/light.h"
#include "platform/media/line_renderer.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/renderer.h"
#include "platform/media/video_player.h"
#include "platform/platform_types.h"

namespace eng {

void registerMediaTypes(TypeRegistry& r) {
  if (!r.once("media")) return;
  r.add<AudioSource>("AudioSource");
  r.add<Animator>("Animator");
  r.add<VideoPlayer>("VideoPlayer");
  r.add<Renderer>("Renderer");
  r.add<MeshRenderer>("MeshRenderer");
  r.add<LineRenderer>("LineRenderer");
  r.add<Light>("Light");
  r.add<Camera>("Camera");
}

}  // namespace eng
