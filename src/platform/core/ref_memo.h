#pragma once
// A reference resolved once and kept for a hot path that reads it every step. Resolving a Ref
// goes through the process-wide handle table; a memo instead keeps the pointer it found with the
// handle it came from and the change count of the moment (ChangeEpoch), and resolves again only
// when either differs. Every object or component made or destroyed moves the count, so a target
// destroyed since reads as none, exactly as the Ref would; a Ref given another target has
// another handle.
#include <cstdint>

#include "platform/core/change_epoch.h"
#include "platform/core/handle.h"

namespace eng {

template <class T>
class RefMemo {
 public:
  T* get(const Ref<T>& r) {
    if (epoch_ != ChangeEpoch::now() || !(r.handle() == handle_)) {
      target_ = r.get();
      handle_ = r.handle();
      epoch_ = ChangeEpoch::now();
    }
    return target_;
  }

 private:
  T* target_ = nullptr;
  Handle handle_;
  uint64_t epoch_ = 0;  // the count starts at 1: a new memo always resolves
};

}  // namespace eng
