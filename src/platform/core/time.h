#pragma once
// Frame and physics clocks. Game time is scaled by timeScale (0 pauses it and the fixed steps);
// real time is not. Inside a fixed step, delta() is the fixed step length.
namespace eng {

class Time {
 public:
  float delta() const { return inFixedStep_ ? fixedDelta_ : delta_; }
  float frameDelta() const { return delta_; }
  float unscaledDelta() const { return unscaledDelta_; }
  float smoothDelta() const { return smoothDelta_; }
  float fixedDelta() const { return fixedDelta_; }
  void setFixedDelta(float d) {
    fixedDelta_ = d > 0.0001f ? d : 0.0001f;
    applyMaxDelta();
  }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  double time() const { return time_; }                  // game seconds since start
  double unscaledTime() const { return unscaledTime_; }  // real seconds since start
  double fixedTime() const { return fixedTime_; }
  long frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  // How far game time has gone into the next fixed step, in [0, 1): between frames, the weight
  // of the latest fixed-step pose when interpolating from the one before it.
  float fixedAlpha() const { return static_cast<float>(fixedAccumulator_ / fixedDelta_); }
  // Longest real frame the clocks take in one go (the "time.maxDelta" setting): a longer hitch is
  // cut to this, so one stall cannot launch a burst of physics steps. Never below the fixed
  // step, or a frame as long as the step could not run one.
  float maxDelta() const { return maxDelta_; }
  void setMaxDelta(float d) {
    requestedMaxDelta_ = d > 0 ? d : 0;
    applyMaxDelta();
  }

 private:
  friend class Engine;
  void applyMaxDelta() {
    maxDelta_ = requestedMaxDelta_ > fixedDelta_ ? requestedMaxDelta_ : fixedDelta_;
  }
  float delta_ = 0, unscaledDelta_ = 0, smoothDelta_ = 0;
  float fixedDelta_ = 0.02f;
  float timeScale_ = 1;
  float requestedMaxDelta_ = 0.3333f;
  float maxDelta_ = 0.3333f;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  double fixedAccumulator_ = 0;
  long frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace eng
