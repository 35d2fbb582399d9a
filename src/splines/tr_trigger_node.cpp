/*
 * Turns an animator's passage or a collision into commands carried out on scene objects. Evaluate
 * and onTriggerEnter both lead to OnTriggered, which drops commands that omit this animator,
 * queues those with a delay and runs the others at once. onUpdate counts the queue down and looks
 * up receivers for whatever falls due. Both routes end in ProcessCommand, which acts on a receiver
 * directly or sends it a message.
 */
#include "splines/tr_trigger_node.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/animator.h"
#include "platform/media/audio.h"
#include "platform/physics/collider.h"
#include "splines/tr_node_state.h"
#include "splines/tr_spline.h"
#include "splines/tr_spline_animator.h"

namespace TrelvoPro {

namespace {

// Receivers are held as references because a command may destroy a later receiver in the same
// list; get() then gives null and that one is skipped.
std::vector<eng::ObjectRef> AsRefs(const std::vector<eng::SceneObject*>& objects) {
  return {objects.begin(), objects.end()};
}

}  // namespace

void TRTriggerNode::describe(eng::TypeBuilder& t) {
  TRNode::describe(t);
  t.field("m_tVal", &TRTriggerNode::m_tVal)
      .field("m_distance", &TRTriggerNode::m_distance)
      .field("m_direction", &TRTriggerNode::m_direction)
      .field("m_allowCollisionTrigger", &TRTriggerNode::m_allowCollisionTrigger)
      .field("m_commands", &TRTriggerNode::m_commands)
      .op("SetNodeTValue", &TRTriggerNode::SetNodeTValue)
      .op("ClearDelayedCommands", &TRTriggerNode::ClearDelayedCommands);
}

// Passes both m_tVal and m_distance to the placement helper, whereas SettVal stores m_tVal alone.
void TRTriggerNode::SetNodeTValue(float t) {
  TRPlaceNodeAtT(*this, t, m_tVal, m_distance);
}

void TRTriggerNode::Evaluate(TRSplineAnimator& evaluator, float prevTVal, float newTVal) {
  TRSpline* spline = Spline();
  // t values are comparable only along one spline, so an animator on another spline is ignored.
  if (!spline || evaluator.Spline() != spline) return;
  if (m_stateMap.Crossed(evaluator, spline->IsLooped(), m_tVal, m_direction, prevTVal, newTVal))
    OnTriggered(evaluator);
}

// Checks neither direction nor earlier state; Evaluate does that through the state map before
// calling. The animator is marked active at the end even if every command was omitted or queued,
// but not if the node's object is inactive.
void TRTriggerNode::OnTriggered(TRSplineAnimator& evaluator) {
  if (!object().activeInHierarchy()) return;
  eng::SceneObject* self = &evaluator.object();
  for (size_t i = 0; i < m_commands.size(); ++i) {
    // Stamped before copying, so that SetT and queued commands carry the node's position as it was
    // on firing.
    m_commands[i].m_tVal = m_tVal;
    // A copy: commands run other components' code, which must not pull the list from under us.
    TRCmd cmd = m_commands[i];
    // Omission is decided at this point only; a queued command is not checked again when it falls
    // due.
    if (!IsEvaluatorAllowedToTrigger(evaluator, cmd)) continue;
    // A zero or negative delay runs at once. The queue keeps its own copy, so later edits to
    // m_commands do not reach it.
    if (cmd.m_delay > 0) {
      m_delayedCmds.emplace_back(&evaluator, cmd, cmd.m_delay);
      continue;
    }
    for (const eng::ObjectRef& r : AsRefs(LookUpReceiverObjects(&evaluator, cmd)))
      if (eng::SceneObject* receiver = r.get()) ProcessCommand(*receiver, cmd, receiver == self);
  }
  m_stateMap.Set(evaluator, TriggerState::kActive);
}

void TRTriggerNode::onUpdate() {
  if (m_delayedCmds.empty()) return;
  const float dt = engine().time().delta();
  bool anyFired = false;
  // Indexing with a fresh size check tolerates commands that fire this node again or clear its
  // queue. An entry added during the loop is counted down in this same pass.
  for (size_t i = 0; i < m_delayedCmds.size(); ++i) {
    m_delayedCmds[i].delay -= dt;
    if (m_delayedCmds[i].delay > 0) continue;
    anyFired = true;
    // Copied because a command that queues more may reallocate the vector. Late commands pass
    // false below, so even the animator's own object is not sent SetT.
    TRDelayedCmd due = m_delayedCmds[i];
    // Receivers are looked up now: the animator may have left (or be gone) meanwhile.
    for (const eng::ObjectRef& r : AsRefs(LookUpReceiverObjects(due.Evaluator(), due.cmd)))
      if (eng::SceneObject* receiver = r.get()) ProcessCommand(*receiver, due.cmd, false);
  }
  if (!anyFired) return;
  // Removal waits until the loop above is done and goes from the back, so indices still to be
  // visited stay valid: with entries 1 and 2 due, erasing 2 leaves 1 in place.
  for (size_t i = m_delayedCmds.size(); i-- > 0;)
    if (m_delayedCmds[i].delay <= 0)
      m_delayedCmds.erase(m_delayedCmds.begin() + static_cast<std::ptrdiff_t>(i));
}

void TRTriggerNode::onTriggerEnter(eng::Collider& other) {
  if (!m_allowCollisionTrigger) return;
  // The animator must be on the collider's own object; other bodies are ignored.
  if (auto* anim = other.object().getComponent<TRSplineAnimator>()) OnTriggered(*anim);
}

// Tries the plain search, then the shared map, then the search that includes inactive objects. The
// map comes before the wider search so that the object remembered under a name is preferred to
// another inactive one with the same name.
eng::SceneObject* TRTriggerNode::FindReceiverByName(const std::string& name, bool cacheIt) {
  eng::Engine& e = engine();
  eng::SceneObject* found = e.find(name);
  if (!found) {
    auto it = s_storedRefFromName.find(name);
    if (it != s_storedRefFromName.end()) found = it->second.get();
  }
  if (!found) found = e.findIncludingInactive(name);
  if (found && cacheIt) {
    // An entry whose object has been destroyed counts as not cached.
    eng::ObjectRef& slot = s_storedRefFromName[name];
    // A live entry is kept even when the search has just found a different object of that name.
    if (!slot.get()) slot = found;
  }
  return found;
}

std::vector<eng::SceneObject*> TRTriggerNode::LookUpReceiverObjects(TRSplineAnimator* evaluator,
                                                                    const TRCmd& cmd) {
  std::vector<eng::SceneObject*> out;
  // Drops nulls and repeats, so an object matched by both name and tag gets the command once.
  auto add = [&out](eng::SceneObject* o) {
    if (o && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
  };
  // Holds for switching off as well as on: an object has to be remembered while the plain search
  // can still find it.
  const bool setActive = cmd.m_id == static_cast<int>(TRCmdId::SetActive);
  if (cmd.m_sendToSelf && evaluator) add(&evaluator->object());
  for (const TRCmdReceiver& r : cmd.m_receivers) {
    switch (r.m_idType) {
      case TRCmdReceiverIdType::kSceneObject:
        add(r.m_sceneObj.get());
        break;
      case TRCmdReceiverIdType::kName:
        add(FindReceiverByName(r.m_nameOrTag, setActive));
        break;
      case TRCmdReceiverIdType::kTag:
        // Switching on must reach objects that are off.
        for (eng::SceneObject* o : engine().findAllWithTag(r.m_nameOrTag, setActive)) add(o);
        break;
    }
  }
  return out;
}

// The first match refuses the animator; an empty omitted list lets every animator through.
bool TRTriggerNode::IsEvaluatorAllowedToTrigger(TRSplineAnimator& evaluator, const TRCmd& cmd) {
  eng::SceneObject* self = &evaluator.object();
  for (const TRCmdReceiver& r : cmd.m_omittedEvals) {
    switch (r.m_idType) {
      case TRCmdReceiverIdType::kSceneObject:
        if (r.m_sceneObj.get() == self) return false;
        break;
      case TRCmdReceiverIdType::kName:
        if (engine().find(r.m_nameOrTag) == self) return false;
        break;
      case TRCmdReceiverIdType::kTag: {
        const auto tagged = engine().findAllWithTag(r.m_nameOrTag, false);
        if (std::find(tagged.begin(), tagged.end(), self) != tagged.end()) return false;
        break;
      }
    }
  }
  return true;
}

void TRTriggerNode::ProcessCommand(eng::SceneObject& receiver, TRCmd& cmd, bool setToTriggerTVal) {
  constexpr auto kOptional = eng::SendOptions::DontRequireReceiver;
  if (setToTriggerTVal) {
    float t = cmd.m_tVal;
    eng::Engine::sendMessage(receiver, kSetTMsg, eng::Arg::of(t), kOptional);
  }
  switch (static_cast<TRCmdId>(cmd.m_id)) {
    case TRCmdId::SetActive:
      receiver.setActive(cmd.m_fValue != 0);
      break;
    case TRCmdId::SetAnimTrigger:
      if (auto* anim = receiver.getComponentInChildren<eng::Animator>()) {
        anim->resetTrigger(cmd.m_strValue);
        anim->setTrigger(cmd.m_strValue);
      }
      break;
    case TRCmdId::ResetAnimTrigger:
      if (auto* anim = receiver.getComponentInChildren<eng::Animator>())
        anim->resetTrigger(cmd.m_strValue);
      break;
    case TRCmdId::PlaySound: {
      eng::AudioClipPtr clip = eng::AudioClips::find(cmd.m_strValue);
      if (!clip) break;
      // A source that already holds the clip, on the receiver or its children, is reused, so
      // repeated commands do not pile up components.
      for (eng::AudioSource* src : receiver.getComponentsInChildren<eng::AudioSource>()) {
        if (src->clip == clip) {
          src->play();
          // Leaves the whole function; a break would end only the loop and go on to add another
          // source.
          return;
        }
      }
      eng::AudioSource* src = receiver.addComponent<eng::AudioSource>();
      src->clip = clip;
      src->play();
      break;
    }
    // This command and InstantiateTemplate take their objects from the command, yet run once per
    // receiver: three receivers make three copies, and none means nothing happens.
    case TRCmdId::PlayAudioSource:
      if (eng::AudioSource* src = cmd.m_audioSource.get()) src->play();
      break;
    case TRCmdId::InstantiateTemplate: {
      eng::SceneObject* original = cmd.m_sceneObject.get();
      if (!original) break;
      eng::Engine& e = engine();
      eng::SceneObject* locator = cmd.m_locator.get();
      eng::SceneObject* copy = nullptr;
      // A nonzero m_iValue places the copy at the locator's world pose. With zero, the locator is
      // passed to instantiate and the copy takes the original's local pose.
      if (locator && cmd.m_iValue != 0) {
        copy = e.instantiate(*original, locator->transform().position(),
                             locator->transform().rotation());
      } else if (locator) {
        copy = e.instantiate(*original, locator);
        copy->transform().setLocalPosition(original->transform().localPosition());
        copy->transform().setLocalRotation(original->transform().localRotation());
      } else {
        copy = e.instantiate(*original, original->transform().position(),
                             original->transform().rotation());
      }
      // A positive m_fValue is the delay before the copy is destroyed; otherwise it is kept.
      if (copy && cmd.m_fValue > 0) e.destroy(copy, cmd.m_fValue);
      break;
    }
    case TRCmdId::ExecuteFunction:
      if (!cmd.m_strValue.empty())
        eng::Engine::sendMessage(receiver, eng::Name::intern(cmd.m_strValue), eng::Arg::of(cmd),
                                 kOptional);
      break;
    case TRCmdId::SetAnimStateTime:
      // Looks only on the receiver itself, while the trigger commands also search its children.
      if (auto* anim = receiver.getComponent<eng::Animator>())
        anim->play(cmd.m_strValue, 0, cmd.m_fValue);
      break;
    // Movement commands and unknown ids are forwarded whole, for the receiver's own components to
    // handle.
    case TRCmdId::SetRun:
    case TRCmdId::SetSpeed:
    case TRCmdId::ApplyMotionCurve:
    default:
      eng::Engine::sendMessage(receiver, kProcessSplineCommandMsg, eng::Arg::of(cmd), kOptional);
      break;
  }
}

}  // namespace TrelvoPro
