#pragma once
// The typed one-argument events (util/game_event.h), one per kind of value a scene passes on.
// Each is a field type scene data can bind operations to.
#include <string>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/media/audio_clip.h"
#include "platform/media/texture.h"
#include "util/game_event.h"

using IntEvent = GameEvent<int>;
using FloatEvent = GameEvent<float>;
using StringEvent = GameEvent<std::string>;
using BoolEvent = GameEvent<bool>;
using Vector3Event = GameEvent<eng::Vec3>;
using Vector2Event = GameEvent<eng::Vec2>;
using SceneObjectEvent = GameEvent<eng::ObjectRef>;
// Receivers take the transform for the call only (it is its object's): one that keeps it keeps
// a reference to the object instead. No data can name a transform, so bindings take the event's.
using TransformEvent = GameEvent<eng::Transform*>;
using ColorEvent = GameEvent<eng::Color>;
using RotationEvent = GameEvent<eng::Quat>;
using TextureEvent = GameEvent<eng::Texture>;
using AudioClipEvent = GameEvent<eng::AudioClipPtr>;
