/*
 * Reads a zip archive's end records and central directory into ZipEntry values, and decodes entry
 * data on demand. open stats the file and calls read_directory. It finds the end record and, when
 * present, the ZIP64 locator and record. It works out how many bytes sit in front of the archive,
 * then parses each central header with its ZIP64 and Unicode path extras. data_offset reads an
 * entry's local header to find where the data starts, and check_no_overlap and read both rely on
 * it. All file access uses pread at explicit offsets, so no file position is shared between calls.
 */
#include "commands/filesystem/zip_reader.hpp"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "base/unicode_text.hpp"
#include "commands/filesystem/zip_codecs.hpp"
#include "commands/filesystem/zip_names.hpp"

namespace tavin {
namespace {

// Record signatures and fixed sizes. All multi-byte fields are little-endian and read with u16,
// u32 and u64.
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndRecord = 0x06054b50;
constexpr std::uint32_t kZip64EndRecord = 0x06064b50;
constexpr std::uint32_t kZip64Locator = 0x07064b50;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint16_t kFlagStrongEncryption = 0x0040;
constexpr std::uint16_t kFlagUtf8 = 0x0800;
// The host value, in the high byte of version_made_by, for which external attributes carry a Unix
// mode.
constexpr std::uint16_t kMadeOnUnix = 3;

// Little-endian readers. Callers make sure the 2, 4 or 8 bytes lie within their buffer.
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t u32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}
std::uint64_t u64(const std::uint8_t* p) { return u32(p) | (std::uint64_t{u32(p + 4)} << 32); }

// Reads exactly count bytes or fails. Short reads continue at the advanced offset, and a read of 0
// means the file is shorter than needed.
std::expected<void, std::string> read_at(int fd, std::uint8_t* buffer, std::size_t count,
                                         std::uint64_t offset) {
  while (count > 0) {
    const ssize_t got = ::pread(fd, buffer, count, static_cast<off_t>(offset));
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(std::string(std::strerror(errno)));
    }
    if (got == 0) return std::unexpected("unexpected end of file");
    buffer += got;
    count -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return {};
}

// The compressed bytes of one entry: a window of the file, read in 64 KiB pieces.
class FileRange : public ByteSource {
 public:
  // offset_ and left_ advance with each read, so successive reads walk the window. read returns 0
  // once left_ reaches 0, which is how decoders see the end of entry data.
  FileRange(int fd, std::uint64_t offset, std::uint64_t length)
      : fd_(fd), offset_(offset), left_(length) {}

  std::expected<std::size_t, std::string> read(std::span<std::uint8_t> buffer) override {
    // Asks for the smaller of the bytes left and the buffer size. For example, 10 bytes left and a
    // 65536-byte buffer give a request of 10.
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(left_, buffer.size()));
    if (want == 0) return 0;
    for (;;) {
      const ssize_t got = ::pread(fd_, buffer.data(), want, static_cast<off_t>(offset_));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return std::unexpected(std::string(std::strerror(errno)));
      // The file ended before the window did.
      if (got == 0) return std::unexpected("unexpected end of file");
      offset_ += static_cast<std::uint64_t>(got);
      left_ -= static_cast<std::uint64_t>(got);
      return static_cast<std::size_t>(got);
    }
  }

 private:
  int fd_;
  std::uint64_t offset_;
  std::uint64_t left_;
};

// The fields of the ZIP64 extended-information extra field replace, in this order, the ones
// whose 32-bit (or 16-bit) value is saturated.
bool apply_zip64_extra(ZipEntry& entry, const std::uint8_t* data, std::size_t size, bool need_usize,
                       bool need_csize, bool need_offset) {
  // Only the needed fields are present, packed in the order uncompressed size, compressed size,
  // offset. If only the offset is saturated, the first 8 bytes are the offset. Too little data
  // returns false.
  std::size_t pos = 0;
  auto take = [&](std::uint64_t& field) {
    if (pos + 8 > size) return false;
    field = u64(data + pos);
    pos += 8;
    return true;
  };
  if (need_usize && !take(entry.uncompressed_size)) return false;
  if (need_csize && !take(entry.compressed_size)) return false;
  if (need_offset && !take(entry.local_header_offset)) return false;
  return true;
}

}  // namespace

bool ZipEntry::is_directory() const { return !name.empty() && name.back() == '/'; }

bool ZipEntry::is_symlink() const {
  // The high 16 bits of the external attributes hold a Unix mode only when the entry was made on
  // Unix.
  if ((version_made_by >> 8) != kMadeOnUnix) return false;
  return ((external_attributes >> 16) & S_IFMT) == S_IFLNK;
}

bool ZipEntry::is_encrypted() const {
  return (flags & (kFlagEncrypted | kFlagStrongEncryption)) != 0;
}

// The reader keeps fd but does not close it.
std::expected<ZipReader, std::string> ZipReader::open(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::unexpected(std::string(std::strerror(errno)));
  ZipReader reader(fd, static_cast<std::uint64_t>(st.st_size));
  if (auto read = reader.read_directory(); !read) return std::unexpected(read.error());
  return reader;
}

std::expected<void, std::string> ZipReader::read_directory() {
  // The end record sits in the last 22 bytes plus at most a 64 KiB comment.
  if (size_ < kEndRecordSize) return std::unexpected("file is too small to be a zip archive");
  // 22 + 65535 = 65557 bytes, or the whole file when it is smaller.
  const std::uint64_t tail_size = std::min<std::uint64_t>(size_, kEndRecordSize + 0xFFFF);
  std::vector<std::uint8_t> tail(static_cast<std::size_t>(tail_size));
  if (auto r = read_at(fd_, tail.data(), tail.size(), size_ - tail_size); !r) {
    return std::unexpected(r.error());
  }
  std::size_t end_at = tail.size();
  // Scans backward from the last offset where an end record fits, so the last matching signature
  // wins. A candidate counts only if its comment length (at +20) fits within the tail. For a
  // 100-byte tail, scanning starts at i = 78.
  for (std::size_t i = tail.size() - kEndRecordSize + 1; i-- > 0;) {
    if (u32(&tail[i]) == kEndRecord && i + kEndRecordSize + u16(&tail[i + 20]) <= tail.size()) {
      end_at = i;
      break;
    }
  }
  if (end_at == tail.size()) return std::unexpected("could not find the end of central directory");
  const std::uint8_t* end = &tail[end_at];
  const std::uint64_t end_pos = size_ - tail_size + end_at;
  // Entry count at +10, directory size at +12, directory offset at +16.
  std::uint64_t count = u16(end + 10);
  std::uint64_t cd_size = u32(end + 12);
  std::uint64_t cd_offset = u32(end + 16);
  std::uint64_t records_pos = end_pos;  // where the central directory is expected to end

  // The ZIP64 locator is the 20 bytes just before the end record. A failed read here counts as
  // having no locator.
  if (end_pos >= 20) {
    std::array<std::uint8_t, 20> locator{};
    if (read_at(fd_, locator.data(), locator.size(), end_pos - 20) &&
        u32(locator.data()) == kZip64Locator) {
      // The ZIP64 end record must start no later than the locator.
      const std::uint64_t record_pos = u64(&locator[8]);
      std::array<std::uint8_t, 56> record{};
      if (record_pos > end_pos - 20 || !read_at(fd_, record.data(), record.size(), record_pos) ||
          u32(record.data()) != kZip64EndRecord) {
        return std::unexpected("invalid ZIP64 end of central directory record");
      }
      // The 64-bit values replace the saturated ones. The directory now ends at the ZIP64 record
      // rather than at the end record.
      count = u64(&record[32]);
      cd_size = u64(&record[40]);
      cd_offset = u64(&record[48]);
      records_pos = record_pos;
    }
  }
  // The directory must fit before records_pos. The check uses subtraction so the sum cannot wrap.
  if (cd_size > records_pos || cd_offset > records_pos - cd_size) {
    return std::unexpected("central directory offset or size out of range");
  }
  // Every central header takes at least 46 bytes. This bound also limits the reserve below.
  if (count > cd_size / kCentralHeaderSize) {
    return std::unexpected("central directory is too small for its entry count");
  }
  std::vector<std::uint8_t> cd(static_cast<std::size_t>(cd_size));
  // Data in front of the archive shifts every offset; the central directory then ends right at
  // the end records, not where its stored offset says.
  auto load = [&](std::uint64_t base) -> bool {
    return read_at(fd_, cd.data(), cd.size(), base + cd_offset).has_value() &&
           (count == 0 || u32(cd.data()) == kCentralHeader);
  };
  // The stored offset is tried first. If no central header is there, base_ is set so the directory
  // ends at records_pos. Example: records_pos 1100, cd_size 100, cd_offset 900 give base 100. A
  // base of 0 would repeat the failed try.
  base_ = 0;
  if (!load(0)) {
    base_ = records_pos - cd_size - cd_offset;
    if (base_ == 0 || !load(base_)) return std::unexpected("invalid central directory header");
  }

  entries_.clear();
  entries_.reserve(static_cast<std::size_t>(count));
  std::size_t pos = 0;
  for (std::uint64_t n = 0; n < count; ++n) {
    if (pos + kCentralHeaderSize > cd.size() || u32(&cd[pos]) != kCentralHeader) {
      return std::unexpected("invalid central directory header");
    }
    const std::uint8_t* h = &cd[pos];
    const std::size_t name_len = u16(h + 28);
    const std::size_t extra_len = u16(h + 30);
    const std::size_t comment_len = u16(h + 32);
    // Header, name, extra and comment must all lie within the loaded directory.
    if (pos + kCentralHeaderSize + name_len + extra_len + comment_len > cd.size()) {
      return std::unexpected("central directory entry runs past the directory");
    }
    ZipEntry entry;
    entry.version_made_by = u16(h + 4);
    entry.flags = u16(h + 8);
    entry.method = u16(h + 10);
    entry.crc32 = u32(h + 16);
    entry.compressed_size = u32(h + 20);
    entry.uncompressed_size = u32(h + 24);
    entry.external_attributes = u32(h + 38);
    entry.local_header_offset = u32(h + 42);
    const std::string_view raw_name(reinterpret_cast<const char*>(h + kCentralHeaderSize),
                                    name_len);
    // A saturated 32-bit value means the real one is in the ZIP64 extra field.
    const bool need_usize = entry.uncompressed_size == 0xFFFFFFFF;
    const bool need_csize = entry.compressed_size == 0xFFFFFFFF;
    const bool need_offset = entry.local_header_offset == 0xFFFFFFFF;
    std::string unicode_name;
    bool zip64_seen = false;
    const std::uint8_t* extra = h + kCentralHeaderSize + name_len;
    // Each extra record is a 2-byte id and a 2-byte length. A record whose length runs past the
    // extras ends the walk without an error.
    for (std::size_t e = 0; e + 4 <= extra_len;) {
      const std::uint16_t id = u16(extra + e);
      const std::size_t len = u16(extra + e + 2);
      if (e + 4 + len > extra_len) break;
      const std::uint8_t* data = extra + e + 4;
      // Only the first ZIP64 record is applied. Later ones are skipped.
      if (id == 0x0001 && !zip64_seen) {
        zip64_seen = true;
        if (!apply_zip64_extra(entry, data, len, need_usize, need_csize, need_offset)) {
          return std::unexpected("invalid ZIP64 extra field");
        }
      } else if (id == 0x7075 && len >= 5 && data[0] == 1) {
        // The Unicode path field counts only while it describes the name stored beside it.
        const auto crc =
            static_cast<std::uint32_t>(::crc32(0, reinterpret_cast<const Bytef*>(raw_name.data()),
                                               static_cast<uInt>(raw_name.size())));
        if (crc == u32(data + 1))
          unicode_name.assign(reinterpret_cast<const char*>(data + 5), len - 5);
      }
      e += 4 + len;
    }
    if ((need_usize || need_csize || need_offset) && !zip64_seen) {
      return std::unexpected("missing ZIP64 extra field");
    }
    // Name preference: the raw name when flagged UTF-8 and valid, then a matching Unicode path,
    // then the raw bytes read as code page 437.
    if ((entry.flags & kFlagUtf8) != 0 && is_valid_utf8(raw_name)) {
      entry.name.assign(raw_name);
    } else if (!unicode_name.empty() && is_valid_utf8(unicode_name)) {
      entry.name = std::move(unicode_name);
    } else {
      entry.name = cp437_to_utf8(raw_name);
    }
    entries_.push_back(std::move(entry));
    pos += kCentralHeaderSize + name_len + extra_len + comment_len;
  }
  return {};
}

// The local header's own name and extra lengths, at +26 and +28, may differ from the central ones,
// so the data start is computed from the local header.
std::expected<std::uint64_t, std::string> ZipReader::data_offset(const ZipEntry& entry) const {
  const std::uint64_t header = base_ + entry.local_header_offset;
  std::array<std::uint8_t, kLocalHeaderSize> local{};
  // The bounds are tested by subtracting from size_, so offsets near 2^64 cannot wrap past the
  // check.
  if (header > size_ || size_ - header < local.size() ||
      !read_at(fd_, local.data(), local.size(), header) || u32(local.data()) != kLocalHeader) {
    return std::unexpected(entry.name + ": invalid local file header");
  }
  const std::uint64_t data = header + kLocalHeaderSize + u16(&local[26]) + u16(&local[28]);
  if (data > size_ || size_ - data < entry.compressed_size) {
    return std::unexpected(entry.name + ": entry data runs past the end of the archive");
  }
  return data;
}

// Each span runs from the start of the local header to the end of the entry's data. After sorting
// by start, each span is compared with the one before it.
std::expected<void, std::string> ZipReader::check_no_overlap() const {
  struct Span {
    std::uint64_t begin;
    std::uint64_t end;
    const ZipEntry* entry;
  };
  std::vector<Span> spans;
  spans.reserve(entries_.size());
  for (const ZipEntry& entry : entries_) {
    auto data = data_offset(entry);
    if (!data) return std::unexpected(data.error());
    spans.push_back({base_ + entry.local_header_offset, *data + entry.compressed_size, &entry});
  }
  // The stable sort keeps directory order among equal starts, which decides which two names the
  // error reports.
  std::stable_sort(spans.begin(), spans.end(),
                   [](const Span& a, const Span& b) { return a.begin < b.begin; });
  for (std::size_t i = 1; i < spans.size(); ++i) {
    if (spans[i].begin < spans[i - 1].end) {
      return std::unexpected(spans[i].entry->name + ": entry data overlaps that of " +
                             spans[i - 1].entry->name);
    }
  }
  return {};
}

std::expected<void, std::string> ZipReader::read(const ZipEntry& entry,
                                                 const ByteSink& sink) const {
  // Method 99 is rejected along with the encryption flags.
  if (entry.is_encrypted() || entry.method == 99) {
    return std::unexpected(entry.name + ": encrypted entries are not supported");
  }
  if (!zip_method_supported(entry.method)) {
    return std::unexpected(entry.name + ": unsupported compression method " +
                           std::to_string(entry.method));
  }
  auto offset = data_offset(entry);
  if (!offset) return std::unexpected(offset.error());
  FileRange source(fd_, *offset, entry.compressed_size);
  std::uint64_t produced = 0;
  // crc32 with a null buffer returns the starting value.
  uLong crc = ::crc32(0, nullptr, 0);
  // Rejects output beyond the declared size before the sink sees it. With size 100 and 90 bytes
  // already produced, a 20-byte chunk fails. The subtraction cannot underflow, since produced
  // never exceeds the size.
  const ByteSink checked =
      [&](std::span<const std::uint8_t> chunk) -> std::expected<void, std::string> {
    if (chunk.size() > entry.uncompressed_size - produced) {
      return std::unexpected("more data than the entry's recorded size");
    }
    produced += chunk.size();
    crc = ::crc32_z(crc, chunk.data(), chunk.size());
    return sink(chunk);
  };
  if (auto decoded = decode_zip_method(entry.method, entry.uncompressed_size, source, checked);
      !decoded) {
    return std::unexpected(entry.name + ": " + decoded.error());
  }
  // Too little output would pass the size check above, so the total is compared once decoding
  // ends.
  if (produced != entry.uncompressed_size) {
    return std::unexpected(entry.name + ": less data than the entry's recorded size");
  }
  if (static_cast<std::uint32_t>(crc) != entry.crc32) {
    return std::unexpected(entry.name + ": CRC-32 checksum mismatch");
  }
  return {};
}

}  // namespace tavin
