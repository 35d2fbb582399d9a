#pragma once
// A folder of its own in the system's temporary folder, removed with everything in it when this
// goes: a run's saved data that must neither meet another run's nor outlive it. path() is empty
// when no folder could be made.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace eng {

class TempFolder {
 public:
  // The folder's name starts with `prefix` and ends in six characters of its own.
  explicit TempFolder(const std::string& prefix) {
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    std::string pattern = (tmp / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace eng
