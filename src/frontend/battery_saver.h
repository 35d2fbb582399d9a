#pragma once
// The player's battery saver in the front end's loop: the frame cap they chose (30, 60 or none;
// until they choose, the window.frameCap setting), and, with the saver on, still screens (a menu
// the game marks still, the game paused) drawn only when input comes or a tenth of a second has
// passed since the last drawing: at most 10 frames a second while nothing happens. The game still
// steps every frame; only the drawing waits. The choices are saved keys the game's panel writes
// ("FrameCap", "BatterySaver"); they are read again every half second, cheaply.
namespace fe {

class BatterySaver {
 public:
  static constexpr double kStillFrameSeconds = 0.1;
  static constexpr double kReadEverySeconds = 0.5;

  explicit BatterySaver(int settingCap) : settingCap_(settingCap), cap_(settingCap) {}

  // Reads the choices when half a second has passed since the last read (and the first time).
  // True when the frame cap changed.
  bool readChoices(double now);
  int frameCap() const { return cap_; }  // 0: none
  bool saverOn() const { return saverOn_; }

  // Whether this frame is drawn. `inputCame`: an event from the player since the last frame.
  bool shouldDraw(double now, bool inputCame, bool still) const;
  void drawn(double now) { lastDrawn_ = now; }

  // For tests: the choices as the saved keys hold them.
  void choose(int savedCap, int savedSaver);

 private:
  int settingCap_;
  int cap_;
  bool saverOn_ = false;
  double lastRead_ = -1;
  double lastDrawn_ = -1;
};

}  // namespace fe
