/*
 * Describes command and receiver records to the type system, and implements building, clearing and
 * delaying commands. A command is a plain value with one set of general-purpose fields, whose
 * meaning depends on its id. A delayed command pairs its own command value with a reference to the
 * animator that fired it, which may be destroyed before the delay runs out.
 */
#include "splines/tr_cmd.h"

#include "splines/tr_spline_animator.h"

namespace TrelvoPro {

void TRCmdReceiver::describe(eng::RecordBuilder<TRCmdReceiver>& b) {
  b.field("m_idType", &TRCmdReceiver::m_idType)
      .field("m_nameOrTag", &TRCmdReceiver::m_nameOrTag)
      .field("m_sceneObj", &TRCmdReceiver::m_sceneObj);
}

void TRCmd::describe(eng::RecordBuilder<TRCmd>& b) {
  b.field("m_id", &TRCmd::m_id)
      .field("m_fValue", &TRCmd::m_fValue)
      .field("m_strValue", &TRCmd::m_strValue)
      .field("m_sceneObject", &TRCmd::m_sceneObject)
      .field("m_sceneObject1", &TRCmd::m_sceneObject1)
      .field("m_sceneObject2", &TRCmd::m_sceneObject2)
      .field("m_locator", &TRCmd::m_locator)
      .field("m_vec3", &TRCmd::m_vec3)
      .field("m_delay", &TRCmd::m_delay)
      .field("m_auxStrValue", &TRCmd::m_auxStrValue)
      .field("m_audioSource", &TRCmd::m_audioSource)
      .field("m_fAuxValue1", &TRCmd::m_fAuxValue1)
      .field("m_fAuxValue2", &TRCmd::m_fAuxValue2)
      .field("m_iValue", &TRCmd::m_iValue)
      .field("m_iAuxValue1", &TRCmd::m_iAuxValue1)
      .field("m_iAuxValue2", &TRCmd::m_iAuxValue2)
      .field("m_curve", &TRCmd::m_curve)
      .field("m_sendToSelf", &TRCmd::m_sendToSelf)
      .field("m_receivers", &TRCmd::m_receivers)
      .field("m_omittedEvals", &TRCmd::m_omittedEvals)
      .field("m_tVal", &TRCmd::m_tVal)
      .field("m_returnString", &TRCmd::m_returnString);
}

// Members not listed keep their defaults from the class: the command is sent to self, has no
// receivers and has a tVal of -1.
TRCmd::TRCmd(int id, float fValue, std::string strValue, eng::SceneObject* go, float delay)
    : m_id(id),
      m_fValue(fValue),
      m_strValue(std::move(strValue)),
      m_sceneObject(go),
      m_delay(delay) {}

// Code that reuses a cleared command must set the curve, tVal and return string itself, or the old
// ones carry over.
void TRCmd::Clear() {
  m_id = 0;
  m_fValue = 0;
  m_sceneObject = nullptr;
  m_sceneObject1 = nullptr;
  m_sceneObject2 = nullptr;
  m_locator = nullptr;
  m_strValue.clear();
  m_auxStrValue.clear();
  m_audioSource = nullptr;
  m_vec3 = eng::Vec3(0);
  m_delay = 0;
  m_fAuxValue1 = 0;
  m_fAuxValue2 = 0;
  m_iValue = 0;
  m_iAuxValue1 = 0;
  m_iAuxValue2 = 0;
  // The default is true, so a cleared command behaves like a new one here.
  m_sendToSelf = true;
  m_receivers = {};
  m_omittedEvals = {};
}

// The command is taken by value, so later edits to the caller's command do not reach the waiting
// one. The delay is kept apart from the command's own m_delay, which stays as it was.
TRDelayedCmd::TRDelayedCmd(TRSplineAnimator* e, TRCmd command, float delaySeconds)
    : evaluator(e), cmd(std::move(command)), delay(delaySeconds) {}

TRSplineAnimator* TRDelayedCmd::Evaluator() const {
  // The reference is held as a plain component, so it is cast back here, where the animator's
  // definition is known. Casting null gives null, so callers must test the result before using it.
  return dynamic_cast<TRSplineAnimator*>(evaluator.get());
}

}  // namespace TrelvoPro
