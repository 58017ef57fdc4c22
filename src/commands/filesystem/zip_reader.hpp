#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "commands/filesystem/byte_streams.hpp"

namespace tavin {

// Compression methods of zip entries that the reader decodes.
enum class ZipMethod : std::uint16_t {
  kStored = 0,
  kDeflate = 8,
  kDeflate64 = 9,
  kBzip2 = 12,
  kLzma = 14,
  kZstd = 93,
  kXz = 95,
};

// One entry of the central directory, sizes and offset already widened from ZIP64 fields.
struct ZipEntry {
  std::string name;  // UTF-8
  std::uint16_t version_made_by = 0;
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t crc32 = 0;
  std::uint32_t external_attributes = 0;
  std::uint64_t compressed_size = 0;
  std::uint64_t uncompressed_size = 0;
  std::uint64_t local_header_offset = 0;

  bool is_directory() const;
  bool is_symlink() const;
  bool is_encrypted() const;
};

// A zip archive read through its central directory (the local headers are only used to find
// each entry's data, so entries written with data descriptors read like any other). The file is
// read in pieces with pread; nothing is read whole.
class ZipReader {
 public:
  // Reads the end records and the central directory of the archive open on fd; the caller keeps
  // fd open while the reader is used.
  static std::expected<ZipReader, std::string> open(int fd);

  const std::vector<ZipEntry>& entries() const { return entries_; }
  // The archive file's size.
  std::uint64_t archive_size() const { return size_; }

  // Fails when two entries' headers and data share bytes of the archive: one stream named by
  // many entries would be unpacked again for each.
  std::expected<void, std::string> check_no_overlap() const;

  // Decodes an entry's data into sink, checking its size and CRC-32.
  std::expected<void, std::string> read(const ZipEntry& entry, const ByteSink& sink) const;

 private:
  ZipReader(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  std::expected<void, std::string> read_directory();
  std::expected<std::uint64_t, std::string> data_offset(const ZipEntry& entry) const;

  int fd_;
  std::uint64_t size_;
  std::uint64_t base_ = 0;  // bytes in front of the archive proper (a self-extracting stub)
  std::vector<ZipEntry> entries_;
};

}  // namespace tavin
