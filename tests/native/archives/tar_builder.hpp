/*
 * Turns a list of TarItem values into a tar file on disk, optionally gzip- or bzip2-compressed.
 * Tests use it to build regular files, folders, symlinks, hard links, device and fifo entries with
 * chosen names, times and permissions. Items are written in the given order, each as a header
 * followed by content, and only non-empty regular files get content. An open or header failure
 * throws std::runtime_error carrying libarchive's message.
 */
#pragma once

// Writes compressed tar archives for the tests with libarchive's writer.

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavin::testing {

struct TarItem {
  std::string name{};
  std::string data{};
  mode_t type = AE_IFREG;
  std::string link{};  // symlink target, or hard link target when hardlink is set
  bool hardlink = false;
  // A fixed default time gives extracted files a known mtime to compare against.
  std::time_t mtime = 1600000000;
  mode_t mode = 0644;
};

// kNone adds no filter, giving a bare tar that tests can compress or damage themselves.
enum class TarKind { kGzip, kBzip2, kNone };

inline void write_tar(const std::string& path, const std::vector<TarItem>& items, TarKind kind) {
  struct archive* a = archive_write_new();
  // Restricted pax adds extended headers only when an entry needs them, so a short ASCII name gets
  // one 512-byte header, which the gzip member test relies on.
  archive_write_set_format_pax_restricted(a);
  if (kind == TarKind::kGzip) archive_write_add_filter_gzip(a);
  if (kind == TarKind::kBzip2) archive_write_add_filter_bzip2(a);
  if (archive_write_open_filename(a, path.c_str()) != ARCHIVE_OK) {
    throw std::runtime_error(archive_error_string(a));
  }
  for (const TarItem& item : items) {
    struct archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, item.name.c_str());
    archive_entry_set_mtime(e, item.mtime, 0);
    archive_entry_set_perm(e, item.mode);
    // A hard link is stored as a regular-file header that names its target and carries no data,
    // whatever type the item holds.
    if (item.hardlink) {
      archive_entry_set_filetype(e, AE_IFREG);
      archive_entry_set_hardlink(e, item.link.c_str());
      archive_entry_set_size(e, 0);
    } else {
      archive_entry_set_filetype(e, item.type);
      if (item.type == AE_IFLNK) archive_entry_set_symlink(e, item.link.c_str());
      // Character device entries carry a fixed device number so their header is complete.
      if (item.type == AE_IFCHR) archive_entry_set_rdev(e, makedev(1, 3));
      // Only regular files declare a size; links, folders, devices and fifos declare 0, so data
      // given to them is never written.
      archive_entry_set_size(e,
                             item.type == AE_IFREG ? static_cast<la_int64_t>(item.data.size()) : 0);
    }
    if (archive_write_header(a, e) != ARCHIVE_OK) throw std::runtime_error(archive_error_string(a));
    if (!item.data.empty() && item.type == AE_IFREG && !item.hardlink) {
      archive_write_data(a, item.data.data(), item.data.size());
    }
    archive_entry_free(e);
  }
  // Closing writes the final blocks and the compressor's trailer before the handle is freed.
  archive_write_close(a);
  archive_write_free(a);
}

}  // namespace tavin::testing
