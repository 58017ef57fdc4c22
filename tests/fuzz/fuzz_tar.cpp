// Compressed tar archives from the fuzzer are unpacked into a scratch folder; nothing may land
// beside it. The first byte picks the input's form: 0 a gzip file as given, 1 a bzip2 file as
// given, else the rest is a tar stream that is wrapped in gzip here, so the tar reader sees the
// fuzzer's bytes directly.
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "commands/filesystem/tar_extract.hpp"
#include "fuzz_scratch.hpp"

namespace {

std::string gzip_stored(const std::uint8_t* data, std::size_t size) {
  z_stream z{};
  deflateInit2(&z, 0, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, size) + 64, '\0');
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static tavin::fuzzing::Scratch scratch;
  if (size == 0) return 0;
  const std::uint8_t form = data[0];
  const std::string bytes = form > 1
                                ? gzip_stored(data + 1, size - 1)
                                : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto kind = form == 1 ? tavin::TarCompression::kBzip2 : tavin::TarCompression::kGzip;
  const std::string file = scratch.file(form == 1 ? "input.tar.bz2" : "input.tar.gz");
  std::ofstream(file, std::ios::binary) << bytes;
  (void)tavin::extract_tar(file, scratch.folder(), kind);
  scratch.check_outside();
  return 0;
}
