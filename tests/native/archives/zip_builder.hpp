/*
 * Builds zip files byte by byte in memory. Each ZipItem is encoded with its method's encoder, or
 * taken as given raw bytes, then written as a local header, name, optional ZIP64 extra, body and
 * optional data descriptor. A central directory entry for each item is collected in a second
 * buffer and appended after all bodies. An optional ZIP64 end record and locator follow, then the
 * plain end record. Recorded offsets count from the end of the prefix, and all numbers are written
 * little-endian through put16, put32 and put64.
 */
#pragma once

// Writes small zip archives for the tests, with the codecs' own encoders, so every case a test
// needs (ZIP64 records, data descriptors, bad checksums, hostile names, links) is made in the
// test itself.

#include <bzlib.h>
#include <lzma.h>
#include <sys/stat.h>
#include <zlib.h>
#include <zstd.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/native/support/file_bytes.hpp"

namespace tavin::testing {

struct ZipItem {
  std::string name{};
  std::string data{};  // uncompressed content; a link's target
  // The method picks the encoder in encode and is written into both headers unchanged, so a method
  // with no encoder needs compressed set.
  std::uint16_t method = 0;
  std::optional<std::string> compressed{};  // use these bytes instead of encoding data
  bool descriptor = false;                  // sizes and CRC after the data, zero in the header
  bool zip64 = false;                       // ZIP64 extra fields in both headers
  // When true, flag 0x0800 is set. With false, readers take the name in code page 437, which one
  // test checks.
  bool utf8 = true;
  // Only used for method 14: it chooses whether the stream may end with an end marker, and also
  // sets flag 0x0002.
  bool lzma_end_marker = true;
  // These bits are ORed into the flags as given; one test sets bit 0 to mark an entry as
  // encrypted.
  std::uint16_t extra_flags = 0;
  std::optional<std::uint32_t> crc{};  // stored CRC-32 instead of the real one
  // Zero lets make_zip pick a folder or regular-file mode from the name.
  std::uint32_t unix_mode = 0;         // S_IFLNK | 0777 marks a link entry
};

// Writes little-endian, low byte first, so 0x1234 gives bytes 0x34 0x12; put32 and put64 build on
// it the same way.
inline void put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}
inline void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}
inline void put64(std::string& out, std::uint64_t v) {
  put32(out, static_cast<std::uint32_t>(v));
  put32(out, static_cast<std::uint32_t>(v >> 32));
}

// zlib's CRC-32 of the uncompressed data, starting from 0, as zip headers store it.
inline std::uint32_t crc_of(const std::string& data) {
  return static_cast<std::uint32_t>(
      ::crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// Negative window bits give raw deflate with no zlib header or trailer, which is what a method 8
// body holds; level 9.
inline std::string raw_deflate(const std::string& data) {
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  // deflateBound plus slack is enough for a single Z_FINISH call, so any result other than
  // Z_STREAM_END is treated as an error.
  std::string out(deflateBound(&z, data.size()) + 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  // total_out is the real length of the compressed data, so the spare room is cut off.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

inline std::string gzip(const std::string& data) {
  z_stream z{};
  // 16 + MAX_WBITS makes zlib write a gzip header and trailer instead of zlib's own.
  if (deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  std::string out(deflateBound(&z, data.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

inline std::string bzip2(const std::string& data) {
  // Output room is the input plus 1% plus 1024 bytes, so incompressible input still fits; for
  // example, 100000 bytes gives 102024. The call then sets size to the real length.
  unsigned int size = static_cast<unsigned int>(data.size() + data.size() / 100 + 1024);
  std::string out(size, '\0');
  if (BZ2_bzBuffToBuffCompress(out.data(), &size, const_cast<char*>(data.data()),
                               static_cast<unsigned int>(data.size()), 9, 0, 0) != BZ_OK) {
    throw std::runtime_error("bzip2");
  }
  out.resize(size);
  return out;
}

inline std::string zstd(const std::string& data) {
  // ZSTD_compressBound gives the largest possible output, so one call at level 3 always fits.
  std::string out(ZSTD_compressBound(data.size()), '\0');
  const std::size_t n = ZSTD_compress(out.data(), out.size(), data.data(), data.size(), 3);
  if (ZSTD_isError(n)) throw std::runtime_error("zstd");
  out.resize(n);
  return out;
}

inline std::string xz(const std::string& data) {
  std::string out(lzma_stream_buffer_bound(data.size()), '\0');
  std::size_t pos = 0;
  // Preset 6 with a CRC64 check writes a complete .xz stream into the buffer and advances pos to
  // its end.
  if (lzma_easy_buffer_encode(
          6, LZMA_CHECK_CRC64, nullptr, reinterpret_cast<const std::uint8_t*>(data.data()),
          data.size(), reinterpret_cast<std::uint8_t*>(out.data()), &pos, out.size()) != LZMA_OK) {
    throw std::runtime_error("xz");
  }
  out.resize(pos);
  return out;
}

// Zip's form of LZMA: version bytes, the properties size, 5 property bytes, the raw stream.
inline std::string zip_lzma(const std::string& data, bool end_marker) {
  lzma_options_lzma options{};
  lzma_lzma_preset(&options, 6);
  // With the end-marker flag the encoder may end the stream with a marker; without it, only the
  // entry's size tells where the stream ends.
  options.ext_flags = end_marker ? LZMA_LZMA1EXT_ALLOW_EOPM : 0;
  // LZMA1EXT is used for encoding so that ext_flags take effect, while plain LZMA1 below is used
  // only to encode the five property bytes.
  lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  std::uint8_t props[5];
  lzma_filter plain{LZMA_FILTER_LZMA1, &options};
  if (lzma_properties_encode(&plain, props) != LZMA_OK) throw std::runtime_error("lzma props");
  // Output room is the input plus half again plus 4096 bytes.
  std::string body(data.size() + data.size() / 2 + 4096, '\0');
  std::size_t pos = 0;
  if (lzma_raw_buffer_encode(filters, nullptr, reinterpret_cast<const std::uint8_t*>(data.data()),
                             data.size(), reinterpret_cast<std::uint8_t*>(body.data()), &pos,
                             body.size()) != LZMA_OK) {
    throw std::runtime_error("lzma");
  }
  body.resize(pos);
  std::string out;
  // Two version bytes 9 and 20, then the properties size 5, then the properties, so the property
  // bytes sit at offsets 4 to 8 of the result.
  out.push_back(9);
  out.push_back(20);
  put16(out, 5);
  out.append(reinterpret_cast<const char*>(props), 5);
  return out + body;
}

inline std::string encode(const ZipItem& item) {
  // Given compressed bytes are used as they are, even when the method has no encoder.
  if (item.compressed) return *item.compressed;
  switch (item.method) {
    case 0:
      return item.data;
    case 8:
      return raw_deflate(item.data);
    case 12:
      return bzip2(item.data);
    case 14:
      return zip_lzma(item.data, item.lzma_end_marker);
    case 93:
      return zstd(item.data);
    case 95:
      return xz(item.data);
    default:
      throw std::runtime_error("no encoder for method " + std::to_string(item.method));
  }
}

// zip64_end adds the ZIP64 end record and locator, with saturated fields in the plain end record.
inline std::string make_zip(const std::vector<ZipItem>& items, bool zip64_end = false,
                            const std::string& prefix = "") {
  std::string out = prefix;
  std::string central;
  for (const ZipItem& item : items) {
    const std::string body = encode(item);
    // The CRC is always of data, not of body. An override goes into both headers, so a reader sees
    // two matching but wrong values.
    const std::uint32_t crc = item.crc.value_or(crc_of(item.data));
    // Offsets exclude the prefix: with a 1000-byte prefix, the first item is recorded at 0 even
    // though it starts at byte 1000.
    const std::uint64_t offset = out.size() - prefix.size();
    std::uint16_t flags = item.extra_flags;
    if (item.utf8) flags |= 0x0800;
    if (item.descriptor) flags |= 0x0008;
    if (item.method == 14 && item.lzma_end_marker) flags |= 0x0002;
    // The version needed is 45 when ZIP64 fields are used and 20 otherwise; the same value goes
    // into the central entry.
    const std::uint16_t needed = item.zip64 ? 45 : 20;

    std::string local_extra;
    // The local ZIP64 extra holds the uncompressed and then the compressed size in 16 bytes, both
    // zero when a descriptor carries the sizes.
    if (item.zip64) {
      put16(local_extra, 0x0001);
      put16(local_extra, 16);
      put64(local_extra, item.descriptor ? 0 : item.data.size());
      put64(local_extra, item.descriptor ? 0 : body.size());
    }
    put32(out, 0x04034b50);
    put16(out, needed);
    put16(out, flags);
    put16(out, item.method);
    put16(out, 0);       // time
    put16(out, 0x5821);  // date
    // With a descriptor, the CRC and sizes in the local header are zero, and a reader must take
    // them from after the body.
    put32(out, item.descriptor ? 0 : crc);
    // 0xffffffff points readers at the ZIP64 extra; the compressed size is written before the
    // uncompressed size.
    put32(out, item.zip64 ? 0xffffffff : (item.descriptor ? 0 : body.size()));
    put32(out, item.zip64 ? 0xffffffff : (item.descriptor ? 0 : item.data.size()));
    put16(out, static_cast<std::uint32_t>(item.name.size()));
    put16(out, static_cast<std::uint32_t>(local_extra.size()));
    out += item.name;
    out += local_extra;
    out += body;
    if (item.descriptor) {
      // The descriptor signature comes first, then the CRC and the two sizes, 8 bytes each when
      // zip64 is set and 4 otherwise.
      put32(out, 0x08074b50);
      put32(out, crc);
      if (item.zip64) {
        put64(out, body.size());
        put64(out, item.data.size());
      } else {
        put32(out, static_cast<std::uint32_t>(body.size()));
        put32(out, static_cast<std::uint32_t>(item.data.size()));
      }
    }

    std::string central_extra;
    // The central ZIP64 extra always holds all three values in 24 bytes, including the local
    // header offset.
    if (item.zip64) {
      put16(central_extra, 0x0001);
      put16(central_extra, 24);
      put64(central_extra, item.data.size());
      put64(central_extra, body.size());
      put64(central_extra, offset);
    }
    put32(central, 0x02014b50);
    put16(central, (3 << 8) | 63);  // made on Unix
    put16(central, needed);
    put16(central, flags);
    put16(central, item.method);
    put16(central, 0);
    put16(central, 0x5821);
    put32(central, crc);
    // Unlike the local header, the central entry always holds the real CRC and sizes, even with a
    // descriptor.
    put32(central, item.zip64 ? 0xffffffff : body.size());
    put32(central, item.zip64 ? 0xffffffff : item.data.size());
    put16(central, static_cast<std::uint32_t>(item.name.size()));
    put16(central, static_cast<std::uint32_t>(central_extra.size()));
    put16(central, 0);
    put16(central, 0);
    put16(central, 0);
    // The mode is chosen in this order: an explicit unix_mode, then a trailing slash for a 0755
    // folder, otherwise a 0644 regular file.
    const std::uint32_t mode = item.unix_mode != 0                               ? item.unix_mode
                               : (!item.name.empty() && item.name.back() == '/') ? (S_IFDIR | 0755)
                                                                                 : (S_IFREG | 0644);
    // The Unix mode goes in the high 16 bits of the external attributes, so S_IFREG | 0644 is
    // shifted left by 16.
    put32(central, mode << 16);
    put32(central, item.zip64 ? 0xffffffff : static_cast<std::uint32_t>(offset));
    central += item.name;
    central += central_extra;
  }
  // The directory offset excludes the prefix too.
  const std::uint64_t cd_offset = out.size() - prefix.size();
  out += central;
  if (zip64_end) {
    // The ZIP64 end record starts right after the directory; its offset, again without the prefix,
    // is what the locator stores.
    const std::uint64_t record = out.size() - prefix.size();
    put32(out, 0x06064b50);
    // 44 is the size of the rest of the record after this field: 2 + 2 + 4 + 4 + 8 + 8 + 8 + 8 =
    // 44.
    put64(out, 44);
    put16(out, 45);
    put16(out, 45);
    put32(out, 0);
    put32(out, 0);
    put64(out, items.size());
    put64(out, items.size());
    put64(out, central.size());
    put64(out, cd_offset);
    // The locator follows: disk 0, the record's offset, then a total disk count of 1.
    put32(out, 0x07064b50);
    put32(out, 0);
    put64(out, record);
    put32(out, 1);
  }
  // The plain end record always comes last. With zip64_end every count, size and offset in it is
  // saturated, so readers must use the ZIP64 record; the final 0 is the comment length.
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, zip64_end ? 0xffff : static_cast<std::uint32_t>(items.size()));
  put16(out, zip64_end ? 0xffff : static_cast<std::uint32_t>(items.size()));
  put32(out, zip64_end ? 0xffffffff : static_cast<std::uint32_t>(central.size()));
  put32(out, zip64_end ? 0xffffffff : static_cast<std::uint32_t>(cd_offset));
  put16(out, 0);
  return out;
}

}  // namespace tavin::testing
