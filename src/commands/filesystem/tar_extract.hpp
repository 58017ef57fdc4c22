#pragma once

#include <expected>
#include <string>

namespace tavin {

enum class TarCompression { kGzip, kBzip2 };

// Unpacks a compressed tar archive below folder: entries in archive order with folder entries
// last, leading separators and "." parts dropped, entries with ".." parts skipped, modification
// times kept; an entry whose folder resolves through a link to a place outside folder fails the
// unpacking. Only the first gzip member or bzip2 stream is decoded. The message on failure is
// complete: "Cannot open tar.gz: ", "Failed to extract tar.gz: " (or the tar.bz2 forms) and the
// underlying error.
std::expected<void, std::string> extract_tar(const std::string& archivePath,
                                             const std::string& folder, TarCompression compression);

inline std::expected<void, std::string> extract_tar_gz(const std::string& archivePath,
                                                       const std::string& folder) {
  return extract_tar(archivePath, folder, TarCompression::kGzip);
}

inline std::expected<void, std::string> extract_tar_bz2(const std::string& archivePath,
                                                        const std::string& folder) {
  return extract_tar(archivePath, folder, TarCompression::kBzip2);
}

}  // namespace tavin
