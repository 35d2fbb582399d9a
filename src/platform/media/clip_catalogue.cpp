/*
 * Reads the clip list of a scenes folder and registers its entries with AudioClips in two passes:
 * the first validates and collects, the second adds. Any fault ends the read during the first
 * pass, before the table is touched.
 */
#include "platform/media/clip_catalogue.h"

#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/core/data.h"
#include "platform/media/audio_clip.h"

namespace eng {

void readClipCatalogue(const std::string& scenesFolder) {
  const std::filesystem::path file = std::filesystem::path(scenesFolder) / "audio" / "clips.json";
  std::error_code ec;
  // The error_code form reports a failed check as false instead of throwing, so that case is
  // treated like a missing file.
  if (!std::filesystem::exists(file, ec)) return;
  const DataView doc = DataView::parseFile(file.string());
  if (!doc.isObject()) doc.fail("expected the clip list as an object");
  for (const std::string& k : doc.keys())
    if (k != "clips") doc.member(k).fail("unknown key \"" + k + "\"");
  const DataView clips = doc.member("clips");
  if (!clips.isObject()) clips.fail("expected the clips as an object of paths and lengths");
  // Checked whole before any is added, so a broken file adds nothing.
  std::vector<std::pair<std::string, float>> found;
  for (const std::string& path : clips.keys()) {
    const DataView length = clips.member(path);
    if (!length.isNumber()) length.fail("expected the clip's length in seconds");
    const double seconds = length.asNumber();
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 86400)
      length.fail("a clip's length is from 0 to 86400 seconds");
    // Refused here with its place in the file, because AudioClips::add would only log it.
    if (path.empty()) length.fail("a clip needs a resource path");
    found.emplace_back(path, static_cast<float>(seconds));
  }
  for (auto& [path, seconds] : found) AudioClips::add(path, seconds);
}

}  // namespace eng
