/*
 * Unpacks a gzip- or bzip2-compressed tar archive into a folder by decoding the compression itself
 * and feeding the decoded bytes to libarchive's tar reader, whose entries go to libarchive's disk
 * writer. extract_tar opens the file and picks a StreamDecoder over GzipStream or Bzip2Stream;
 * unpack opens the target root, the reader and the writer and hands them to TarUnpacker. The
 * reader pulls bytes through read_callback, which calls Decoder::next into the buffer of a
 * ReadContext. TarUnpacker maps each entry onto the ExtractionRoot, writes files and links at once
 * and folders after them, and counts written bytes for the size and disk checks.
 */
#include "commands/filesystem/tar_extract.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <bzlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/filesystem/disk_space.hpp"
#include "commands/filesystem/extract_paths.hpp"
#include "commands/filesystem/regular_file.hpp"

namespace tavin {
namespace {

// The archive file is read in pieces: 8 KiB for bzip2, whose decoding is slow enough that the
// reads cost nothing; larger for gzip, where fewer system calls show.
constexpr std::size_t kBzip2ReadBuffer = 8192;
constexpr std::size_t kGzipReadBuffer = 65536;
// Each read_callback call offers libarchive up to 256 KiB of decoded tar bytes from this one
// reused buffer.
constexpr std::size_t kOutBuffer = 262144;

// The decompressed tar stream, produced on demand for libarchive's tar reader.
class Decoder {
 public:
  virtual ~Decoder() = default;
  // Fills out with the next decoded bytes; 0 once the first compressed stream has ended.
  virtual std::expected<std::size_t, std::string> next(std::uint8_t* out, std::size_t size) = 0;
};

// Reads the archive file through one reusable buffer of one piece; the descriptor belongs to the
// caller and is not closed here.
class FileInput {
 public:
  FileInput(int fd, std::size_t piece) : fd_(fd), buffer_(piece) {}

  // Reads the next piece of the file; 0 at its end.
  std::expected<std::size_t, std::string> refill() {
    // A read cut short by a signal is retried; any other failure becomes its strerror text, and a
    // short read is returned as it is.
    for (;;) {
      const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return std::unexpected(std::string(std::strerror(errno)));
      return static_cast<std::size_t>(n);
    }
  }

  std::uint8_t* data() { return buffer_.data(); }

 private:
  int fd_;
  std::vector<std::uint8_t> buffer_;
};

// Drives one decompressor over the file: Step runs it once on the pending input and says
// whether its stream ended; an input that ends while the stream goes on is truncated.
template <class Stream>
class StreamDecoder : public Decoder {
 public:
  // The read piece size comes from the stream class, so each format gets its own buffer size.
  explicit StreamDecoder(int fd) : input_(fd, Stream::kReadPiece) {}

  std::expected<std::size_t, std::string> next(std::uint8_t* out, std::size_t size) override {
    // Starting waits for the first call, and later calls do nothing, so library state is set up
    // only for a decoder that is read.
    if (auto started = stream_.start(); !started) return std::unexpected(started.error());
    std::size_t produced = 0;
    // Loops until some bytes come out or the stream ends, since a step may consume input without
    // producing any; returning 0 early would read as the end of the archive to libarchive. Once
    // done_ is set, every further call returns 0.
    while (!done_ && produced == 0) {
      // New input is read only after the previous piece is fully consumed; a zero-byte read marks
      // the file's end, which stays set.
      if (pending_ == 0 && !input_end_) {
        auto got = input_.refill();
        if (!got) return std::unexpected(got.error());
        next_ = input_.data();
        pending_ = *got;
        input_end_ = *got == 0;
      }
      auto ended = stream_.step(next_, pending_, out, size, produced);
      if (!ended) return std::unexpected(ended.error());
      done_ = *ended;
      // The stream still wants input, the file is exhausted and nothing came out: the archive is
      // truncated, as with a gzip file cut off inside its member.
      if (!done_ && produced == 0 && input_end_ && pending_ == 0) {
        return std::unexpected(std::string("unexpected end of ") + Stream::kName + " stream");
      }
    }
    // When the stream ends in a step that also produced bytes, they are returned now and 0 on the
    // next call; bytes after the first stream's end are never decoded.
    return produced;
  }

 private:
  FileInput input_;
  Stream stream_;
  std::uint8_t* next_ = nullptr;
  std::size_t pending_ = 0;
  bool input_end_ = false;
  bool done_ = false;
};

class GzipStream {
 public:
  static constexpr const char* kName = "gzip";
  static constexpr std::size_t kReadPiece = kGzipReadBuffer;
  // inflateEnd runs only after a successful inflateInit2, as started_ records.
  ~GzipStream() {
    if (started_) ::inflateEnd(&z_);
  }
  std::expected<void, std::string> start() {
    if (started_) return {};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer, with the largest
    // window.
    if (::inflateInit2(&z_, 16 + MAX_WBITS) != Z_OK) return std::unexpected("cannot start gzip");
    started_ = true;
    return {};
  }
  std::expected<bool, std::string> step(std::uint8_t*& next, std::size_t& pending,
                                        std::uint8_t* out, std::size_t size,
                                        std::size_t& produced) {
    // The stream is pointed afresh at the pending input and the whole output area on each step;
    // the casts fit uInt, since a piece is at most 64 KiB and the output area 256 KiB.
    z_.next_in = next;
    z_.avail_in = static_cast<uInt>(pending);
    z_.next_out = out;
    z_.avail_out = static_cast<uInt>(size);
    const int ret = ::inflate(&z_, Z_NO_FLUSH);
    next = z_.next_in;
    pending = z_.avail_in;
    // produced is the part of the output area that was filled: with size 262144 and 1000 bytes
    // left unused it is 261144.
    produced = size - z_.avail_out;
    if (ret == Z_STREAM_END) return true;
    // Z_BUF_ERROR only means no progress was possible, which StreamDecoder's loop handles by
    // reading more or reporting truncation.
    if (ret == Z_OK || ret == Z_BUF_ERROR) return false;
    return std::unexpected(std::string(z_.msg != nullptr ? z_.msg : "invalid gzip data"));
  }

 private:
  z_stream z_{};
  bool started_ = false;
};

// bzip2 decoding with the same start and step contract as GzipStream.
class Bzip2Stream {
 public:
  static constexpr const char* kName = "bzip2";
  static constexpr std::size_t kReadPiece = kBzip2ReadBuffer;
  ~Bzip2Stream() {
    if (started_) ::BZ2_bzDecompressEnd(&s_);
  }
  std::expected<void, std::string> start() {
    if (started_) return {};
    // Verbosity 0 and the normal decoding algorithm rather than the reduced-memory one.
    if (::BZ2_bzDecompressInit(&s_, 0, 0) != BZ_OK) return std::unexpected("cannot start bzip2");
    started_ = true;
    return {};
  }
  std::expected<bool, std::string> step(std::uint8_t*& next, std::size_t& pending,
                                        std::uint8_t* out, std::size_t size,
                                        std::size_t& produced) {
    s_.next_in = reinterpret_cast<char*>(next);
    s_.avail_in = static_cast<unsigned>(pending);
    s_.next_out = reinterpret_cast<char*>(out);
    s_.avail_out = static_cast<unsigned>(size);
    const int ret = ::BZ2_bzDecompress(&s_);
    next = reinterpret_cast<std::uint8_t*>(s_.next_in);
    pending = s_.avail_in;
    produced = size - s_.avail_out;
    if (ret == BZ_STREAM_END) return true;
    // Every return other than BZ_OK and BZ_STREAM_END is reported with its numeric code.
    if (ret == BZ_OK) return false;
    return std::unexpected("invalid bzip2 data (error " + std::to_string(ret) + ")");
  }

 private:
  bz_stream s_{};
  bool started_ = false;
};

// The client data handed to libarchive: the decoder to pull from and the block it fills.
struct ReadContext {
  Decoder* decoder;
  std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(kOutBuffer);
};

// Returns the count of decoded bytes placed in the block, 0 at the end of the tar stream, or -1
// after recording the decoder's error on the archive so error_of can report it.
la_ssize_t read_callback(struct archive* a, void* data, const void** block) {
  auto* ctx = static_cast<ReadContext*>(data);
  auto got = ctx->decoder->next(ctx->buffer.data(), ctx->buffer.size());
  if (!got) {
    archive_set_error(a, EIO, "%s", got.error().c_str());
    return -1;
  }
  *block = ctx->buffer.data();
  return static_cast<la_ssize_t>(*got);
}

using ArchivePtr = std::unique_ptr<struct archive, int (*)(struct archive*)>;
using EntryPtr = std::unique_ptr<struct archive_entry, void (*)(struct archive_entry*)>;

// libarchive may have no error text, and a fixed one keeps messages complete.
std::string error_of(struct archive* a) {
  const char* text = archive_error_string(a);
  return text != nullptr ? text : "unknown error";
}

// A folder entry kept for the second pass: a clone, since the entry libarchive returns is reused
// by the next header read, with its parsed parts and its archive name for messages.
struct DeferredFolder {
  EntryPtr entry;
  std::vector<std::string> parts;
  std::string name;
};

// Reader, writer and root are borrowed from unpack, which outlives this object; written_ counts
// data bytes over all entries together.
class TarUnpacker {
 public:
  TarUnpacker(struct archive* reader, struct archive* writer, const ExtractionRoot& root,
              std::uint64_t archive_size)
      : reader_(reader), writer_(writer), root_(root), archive_size_(archive_size) {}

  std::expected<void, std::string> run() {
    std::vector<DeferredFolder> folders;
    for (;;) {
      struct archive_entry* entry = nullptr;
      const int r = archive_read_next_header(reader_, &entry);
      if (r == ARCHIVE_EOF) break;
      // Warnings are accepted; only failed or fatal header reads stop the unpacking.
      if (r < ARCHIVE_WARN) return std::unexpected(error_of(reader_));
      const char* raw = archive_entry_pathname(entry);
      // The UTF-8 form of the name is taken when the plain form is not available.
      if (raw == nullptr) raw = archive_entry_pathname_utf8(entry);
      if (raw == nullptr) return std::unexpected("entry name cannot be read");
      const std::string name = raw;
      auto parts = tar_entry_parts(name);
      // A name that tar_entry_parts refuses is skipped, not reported.
      if (!parts) continue;
      const mode_t type = archive_entry_filetype(entry);
      const char* hardlink = archive_entry_hardlink(entry);
      if (hardlink == nullptr && type == AE_IFDIR) {
        // Folders come last so that their own modes and times do not hinder the files.
        folders.push_back(
            {EntryPtr(archive_entry_clone(entry), &archive_entry_free), std::move(*parts), name});
        continue;
      }
      // Entries other than regular files, symbolic links, folders and hard links, such as devices
      // or fifos, are skipped.
      if (hardlink == nullptr && type != AE_IFREG && type != AE_IFLNK) continue;
      // The entry's path inside the root, built from its parts; failures carry the entry's name.
      auto path = root_.prepare_parent(*parts, name);
      if (!path) return std::unexpected(path.error());
      if (hardlink != nullptr) {
        auto target_parts = tar_entry_parts(hardlink);
        if (!target_parts) continue;
        auto target = root_.prepare_parent(*target_parts, name);
        if (!target) return std::unexpected(target.error());
        if (!root_.resolves_inside(*target)) {
          return std::unexpected(name + ": hard link target is missing or lies outside the folder");
        }
        // The link now names the target's path inside the root rather than its name in the
        // archive.
        archive_entry_copy_hardlink(entry, target->c_str());
        // Data stored with a hard link would be written into its target; it is not needed.
        archive_entry_set_size(entry, 0);
      }
      archive_entry_copy_pathname(entry, path->c_str());
      // Data is copied only for regular files, not for hard links or symbolic links.
      if (auto written = write_entry(entry, name, hardlink == nullptr && type == AE_IFREG);
          !written) {
        return written;
      }
    }
    // Runs after every other entry is written, taking the folders in archive order.
    for (DeferredFolder& folder : folders) {
      // prepare_folder rather than prepare_parent, since the path is the folder itself.
      auto path = root_.prepare_folder(folder.parts, folder.name);
      if (!path) return std::unexpected(path.error());
      archive_entry_copy_pathname(folder.entry.get(), path->c_str());
      if (auto written = write_entry(folder.entry.get(), folder.name, false); !written) {
        return written;
      }
    }
    // Closing the writer can still fail, and that fails the unpacking with a message that names no
    // entry.
    if (archive_write_close(writer_) != ARCHIVE_OK) return std::unexpected(error_of(writer_));
    return {};
  }

 private:
  // Writes one entry's header, then its data blocks when with_data is set, then finishes it;
  // writer failures are prefixed with the entry's archive name, read failures are not.
  std::expected<void, std::string> write_entry(struct archive_entry* entry, const std::string& name,
                                               bool with_data) {
    if (archive_write_header(writer_, entry) < ARCHIVE_WARN) {
      return std::unexpected(name + ": " + error_of(writer_));
    }
    if (with_data && archive_entry_size(entry) > 0) {
      for (;;) {
        const void* block = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        // Each block comes with its offset, so holes in sparse entries are kept when it is
        // written.
        const int r = archive_read_data_block(reader_, &block, &size, &offset);
        if (r == ARCHIVE_EOF) break;
        if (r < ARCHIVE_WARN) return std::unexpected(error_of(reader_));
        // The disk writer reports a failed or short write as a mere warning; taking it would
        // leave a file that reads as zeros past the point where the disk filled.
        if (archive_write_data_block(writer_, block, size, offset) != ARCHIVE_OK) {
          return std::unexpected(name + ": " + error_of(writer_));
        }
        // The total runs across all entries, so the limit bounds the whole unpacking, not one
        // file.
        written_ += size;
        // check_extraction_size weighs this total against the compressed archive size.
        if (auto allowed = check_extraction_size(written_, archive_size_); !allowed) {
          return allowed;
        }
        // Free space is checked once per kDiskCheckInterval bytes rather than per block, with the
        // count carried between entries.
        written_since_check_ += size;
        if (written_since_check_ >= kDiskCheckInterval) {
          written_since_check_ = 0;
          if (auto room = check_disk_room(root_.path(), 0); !room) return room;
        }
      }
    }
    // Finishing can fail after all the data is written; a warning is accepted.
    if (archive_write_finish_entry(writer_) < ARCHIVE_WARN) {
      return std::unexpected(name + ": " + error_of(writer_));
    }
    return {};
  }

  struct archive* reader_;
  struct archive* writer_;
  const ExtractionRoot& root_;
  const std::uint64_t archive_size_;
  std::uint64_t written_ = 0;
  std::uint64_t written_since_check_ = 0;
};

// Sets up the root, the reader and the writer for one decoder, then runs the unpacker.
std::expected<void, std::string> unpack(Decoder& decoder, const std::string& folder,
                                        std::uint64_t archive_size) {
  auto root = ExtractionRoot::open(folder);
  if (!root) return std::unexpected(root.error());
  // Free space is checked once before anything is written.
  if (auto room = check_disk_room(root->path(), 0); !room) return room;
  ArchivePtr reader(archive_read_new(), &archive_read_free);
  ArchivePtr writer(archive_write_disk_new(), &archive_write_free);
  if (!reader || !writer) return std::unexpected("out of memory");
  // Only the tar format is enabled and no libarchive filter, since the decoder has already removed
  // the compression.
  archive_read_support_format_tar(reader.get());
  // Modification times are kept, existing files are unlinked before being replaced, and the writer
  // refuses names with ".." as well.
  archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_UNLINK |
                                                   ARCHIVE_EXTRACT_SECURE_NODOTDOT);
  // The context lives on this stack frame and outlives the reader's use of it in run.
  ReadContext context{&decoder};
  if (archive_read_open(reader.get(), &context, nullptr, &read_callback, nullptr) != ARCHIVE_OK) {
    return std::unexpected(error_of(reader.get()));
  }
  TarUnpacker unpacker(reader.get(), writer.get(), *root, archive_size);
  return unpacker.run();
}

}  // namespace

std::expected<void, std::string> extract_tar(const std::string& archivePath,
                                             const std::string& folder,
                                             TarCompression compression) {
  // The kind names the format in both failure messages.
  const std::string kind = compression == TarCompression::kGzip ? "tar.gz" : "tar.bz2";
  auto file = open_regular_file(archivePath);
  if (!file) return std::unexpected("Cannot open " + kind + ": " + file.error());
  const int fd = file->fd.get();
  // The decoder reads from fd, which file owns; the decoder is destroyed before file.
  std::unique_ptr<Decoder> decoder;
  if (compression == TarCompression::kGzip) {
    decoder = std::make_unique<StreamDecoder<GzipStream>>(fd);
  } else {
    decoder = std::make_unique<StreamDecoder<Bzip2Stream>>(fd);
  }
  // A negative reported size counts as 0.
  const auto archive_size = static_cast<std::uint64_t>(std::max<off_t>(file->size, 0));
  // Every unpacking error is wrapped once here, e.g. "Failed to extract tar.gz: unexpected end of
  // gzip stream".
  if (auto done = unpack(*decoder, folder, archive_size); !done) {
    return std::unexpected("Failed to extract " + kind + ": " + done.error());
  }
  return {};
}

}  // namespace tavin
