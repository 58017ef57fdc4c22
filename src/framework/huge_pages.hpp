#pragma once

#include <cstddef>

namespace tavin::framework {

// Huge pages under a large buffer while it is written: it is all written once, and where a fresh
// page costs a fault (as on a machine whose heap was just given back), many megabytes cost
// thousands of faults otherwise. The advice is taken back once it is written, so that a range of
// the heap that later holds small blocks does not get whole huge pages for them. Only advice:
// refused, nothing changes.
class HugePagesWhileWriting {
 public:
  HugePagesWhileWriting(char* buffer, std::size_t size);
  ~HugePagesWhileWriting();
  HugePagesWhileWriting(const HugePagesWhileWriting&) = delete;
  HugePagesWhileWriting& operator=(const HugePagesWhileWriting&) = delete;

 private:
  void* start_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace tavin::framework
