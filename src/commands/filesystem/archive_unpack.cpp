/*
 * Unpacks an archive into a folder, choosing zip or one of the tar forms by the ending of the
 * name. Zip goes through an opened descriptor and a ZipReader before extraction, while the tar
 * forms are handed straight to their extractors.
 */
#include "commands/filesystem/archive_unpack.hpp"

#include "commands/filesystem/regular_file.hpp"
#include "commands/filesystem/tar_extract.hpp"
#include "commands/filesystem/zip_extract.hpp"
#include "commands/filesystem/zip_reader.hpp"

namespace tavin {
namespace {

std::expected<void, std::string> unpack_zip_file(const std::string& archivePath,
                                                 const std::string& folder) {
  auto file = open_regular_file(archivePath);
  if (!file) return std::unexpected("Cannot open zip: " + file.error());
  // file stays in scope until reader and unpack_zip are done with the descriptor taken from it.
  const int fd = file->fd.get();
  auto reader = ZipReader::open(fd);
  if (!reader) return std::unexpected("Invalid zip: " + reader.error());
  if (auto done = unpack_zip(*reader, folder); !done) {
    return std::unexpected("Failed to extract zip: " + done.error());
  }
  return {};
}

}  // namespace

std::expected<void, std::string> unpack_archive(const std::string& archivePath,
                                                const std::string& lowerName,
                                                const std::string& folder) {
  // lowerName only picks the format and archivePath is what gets opened, so lowerName must already
  // be lower-cased: "Data.ZIP" is found as zip only when passed as "data.zip".
  if (lowerName.ends_with(".zip")) return unpack_zip_file(archivePath, folder);
  if (lowerName.ends_with(".tar.gz") || lowerName.ends_with(".tgz")) {
    return extract_tar_gz(archivePath, folder);
  }
  if (lowerName.ends_with(".tar.bz2")) return extract_tar_bz2(archivePath, folder);
  return std::unexpected("Unsupported archive format");
}

}  // namespace tavin
