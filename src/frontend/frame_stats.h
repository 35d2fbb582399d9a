#pragma once
// What one frame cost the GPU side: counted by the renderers as they draw.
namespace fe {

struct FrameStats {
  int drawCalls = 0;
  int instances = 0;  // mesh instances drawn, shadow pass included
  int culled = 0;     // mesh instances outside the view
  void reset() { *this = FrameStats{}; }
};

}  // namespace fe
