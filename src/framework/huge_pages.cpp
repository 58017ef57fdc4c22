/*
 * Advises the kernel to back the whole 2 MiB-aligned pages inside a large buffer with huge pages,
 * and on destruction withdraws that advice only if madvise accepted it.
 */
#include "framework/huge_pages.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace tavin::framework {

HugePagesWhileWriting::HugePagesWhileWriting(char* buffer, std::size_t size) {
  constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
  if (size < 2 * kHuge) return;
  // Rounds the start up and the end down to 2 MiB, e.g. a 5 MiB buffer at 1 MiB covers 2 to 6 MiB.
  const auto first = (reinterpret_cast<std::uintptr_t>(buffer) + kHuge - 1) & ~(kHuge - 1);
  const auto last = (reinterpret_cast<std::uintptr_t>(buffer) + size) & ~(kHuge - 1);
  if (last <= first || madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE)) {
    return;
  }
  start_ = reinterpret_cast<void*>(first);
  size_ = last - first;
}

HugePagesWhileWriting::~HugePagesWhileWriting() {
  if (start_ != nullptr) madvise(start_, size_, MADV_NOHUGEPAGE);
}

}  // namespace tavin::framework
