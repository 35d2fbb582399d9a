#pragma once
// Commands: small records authored on trigger nodes (and as a branch node's branch command).
// When a trigger node fires for an animator it executes each of its commands on a set of receiver
// objects, at once or after a delay (TRTriggerNode).
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/value_type.h"
#include "platform/media/audio.h"
#include "splines/tr_animation_curve_container.h"

namespace TrelvoPro {

class TRSplineAnimator;

// What a trigger command does. Numeric values are stored in scene data.
enum class TRCmdId : int {
  SetActive = 0,
  SetRun = 1,
  SetSpeed = 2,
  SetAnimTrigger = 3,
  ResetAnimTrigger = 4,
  PlaySound = 5,
  PlayAudioSource = 6,
  InstantiateTemplate = 7,
  ExecuteFunction = 8,
  SetAnimStateTime = 9,
  ApplyMotionCurve = 10,
};
inline eng::EnumInfo describeEnum(TRCmdId) {
  static constexpr eng::EnumValue values[] = {{"SetActive", 0},        {"SetRun", 1},
                                              {"SetSpeed", 2},         {"SetAnimTrigger", 3},
                                              {"ResetAnimTrigger", 4}, {"PlaySound", 5},
                                              {"PlayAudioSource", 6},  {"InstantiateTemplate", 7},
                                              {"ExecuteFunction", 8},  {"SetAnimStateTime", 9},
                                              {"ApplyMotionCurve", 10}};
  return {"TRCmdId", values};
}

// How a receiver entry names its objects.
enum class TRCmdReceiverIdType : int { kSceneObject = 0, kName = 1, kTag = 2 };
inline eng::EnumInfo describeEnum(TRCmdReceiverIdType) {
  static constexpr eng::EnumValue values[] = {{"kSceneObject", 0}, {"kName", 1}, {"kTag", 2}};
  return {"TRCmdReceiverIdType", values};
}

struct TRCmdReceiver {
  static void describe(eng::RecordBuilder<TRCmdReceiver>& b);

  TRCmdReceiverIdType IdType() const { return m_idType; }
  void SetIdType(TRCmdReceiverIdType t) { m_idType = t; }
  const std::string& NameOrTag() const { return m_nameOrTag; }
  void SetNameOrTag(std::string s) { m_nameOrTag = std::move(s); }
  eng::SceneObject* SceneObj() const { return m_sceneObj.get(); }
  void SetSceneObj(eng::SceneObject* o) { m_sceneObj = o; }

  TRCmdReceiverIdType m_idType = TRCmdReceiverIdType::kSceneObject;
  std::string m_nameOrTag;
  eng::ObjectRef m_sceneObj;
};

struct TRCmd {
  static void describe(eng::RecordBuilder<TRCmd>& b);

  TRCmd() = default;
  TRCmd(int id, float fValue, std::string strValue, eng::SceneObject* go, float delay);

  // Back to the defaults, except the curve, tVal and ReturnString, which stay.
  void Clear();

  int ID() const { return m_id; }
  void SetID(int id) { m_id = id; }
  float fValue() const { return m_fValue; }
  void SetfValue(float v) { m_fValue = v; }
  const std::string& strValue() const { return m_strValue; }
  void SetstrValue(std::string s) { m_strValue = std::move(s); }
  eng::SceneObject* SceneObj() const { return m_sceneObject.get(); }
  void SetSceneObj(eng::SceneObject* o) { m_sceneObject = o; }
  eng::SceneObject* SceneObj1() const { return m_sceneObject1.get(); }
  void SetSceneObj1(eng::SceneObject* o) { m_sceneObject1 = o; }
  eng::SceneObject* SceneObj2() const { return m_sceneObject2.get(); }
  void SetSceneObj2(eng::SceneObject* o) { m_sceneObject2 = o; }
  // The locator is an object whose transform places copies.
  eng::SceneObject* Locator() const { return m_locator.get(); }
  void SetLocator(eng::SceneObject* o) { m_locator = o; }
  const eng::Vec3& Vec3() const { return m_vec3; }
  void SetVec3(const eng::Vec3& v) { m_vec3 = v; }
  float Delay() const { return m_delay; }
  void SetDelay(float d) { m_delay = d; }
  const std::string& AuxStrValue() const { return m_auxStrValue; }
  void SetAuxStrValue(std::string s) { m_auxStrValue = std::move(s); }
  eng::AudioSource* AudioSrc() const { return m_audioSource.get(); }
  void SetAudioSrc(eng::AudioSource* s) { m_audioSource = s; }
  float fAuxValue1() const { return m_fAuxValue1; }
  void SetfAuxValue1(float v) { m_fAuxValue1 = v; }
  float fAuxValue2() const { return m_fAuxValue2; }
  void SetfAuxValue2(float v) { m_fAuxValue2 = v; }
  int iValue() const { return m_iValue; }
  void SetiValue(int v) { m_iValue = v; }
  int iAuxValue1() const { return m_iAuxValue1; }
  void SetiAuxValue1(int v) { m_iAuxValue1 = v; }
  int iAuxValue2() const { return m_iAuxValue2; }
  void SetiAuxValue2(int v) { m_iAuxValue2 = v; }
  TRAnimationCurveContainer* Curve() const { return m_curve.get(); }
  void SetCurve(TRAnimationCurveContainer* c) { m_curve = c; }
  bool SendToSelf() const { return m_sendToSelf; }
  void SetSendToSelf(bool b) { m_sendToSelf = b; }
  std::vector<TRCmdReceiver>& Receivers() { return m_receivers; }
  const std::vector<TRCmdReceiver>& Receivers() const { return m_receivers; }
  std::vector<TRCmdReceiver>& OmittedEvals() { return m_omittedEvals; }
  const std::vector<TRCmdReceiver>& OmittedEvals() const { return m_omittedEvals; }
  float tVal() const { return m_tVal; }
  void SettVal(float t) { m_tVal = t; }
  const std::string& ReturnString() const { return m_returnString; }
  void SetReturnString(std::string s) { m_returnString = std::move(s); }

  int m_id = 0;
  float m_fValue = 0;
  std::string m_strValue;
  eng::ObjectRef m_sceneObject;
  eng::ObjectRef m_sceneObject1;
  eng::ObjectRef m_sceneObject2;
  eng::ObjectRef m_locator;
  eng::Vec3 m_vec3{0};
  float m_delay = 0;
  std::string m_auxStrValue;
  eng::Ref<eng::AudioSource> m_audioSource;
  float m_fAuxValue1 = 0;
  float m_fAuxValue2 = 0;
  int m_iValue = 0;
  int m_iAuxValue1 = 0;
  int m_iAuxValue2 = 0;
  eng::Ref<TRAnimationCurveContainer> m_curve;
  bool m_sendToSelf = true;
  std::vector<TRCmdReceiver> m_receivers;
  std::vector<TRCmdReceiver> m_omittedEvals;
  float m_tVal = -1;
  std::string m_returnString;
};

// A command waiting in its trigger node for its delay to run out.
struct TRDelayedCmd {
  TRDelayedCmd() = default;
  TRDelayedCmd(TRSplineAnimator* evaluator, TRCmd command, float delaySeconds);

  // The animator that fired the node; none once it has been destroyed.
  TRSplineAnimator* Evaluator() const;

  // Kept as a component reference so this header does not need the animator's definition.
  eng::Ref<eng::Component> evaluator;
  TRCmd cmd;
  float delay = 0;
};

}  // namespace TrelvoPro
