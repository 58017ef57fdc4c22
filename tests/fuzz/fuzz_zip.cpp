// Zip archives from the fuzzer are read and unpacked into a scratch folder; nothing may land
// beside it.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "commands/filesystem/zip_extract.hpp"
#include "commands/filesystem/zip_reader.hpp"
#include "fuzz_scratch.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static tavin::fuzzing::Scratch scratch;
  const int fd = ::memfd_create("zip", MFD_CLOEXEC);
  if (fd < 0) std::abort();
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  if (auto reader = tavin::ZipReader::open(fd)) {
    // Each entry's output is bounded by its recorded size; keep the whole run small.
    std::uint64_t total = 0;
    for (const auto& entry : reader->entries()) total += entry.uncompressed_size;
    if (total <= (std::uint64_t{16} << 20) && reader->entries().size() <= 2000) {
      (void)tavin::unpack_zip(*reader, scratch.folder());
      scratch.check_outside();
    }
  }
  ::close(fd);
  return 0;
}
