#include "commands/filesystem/archive_unpack.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "commands/filesystem/tar_extract.hpp"
#include "commands/filesystem/zip_extract.hpp"
#include "commands/filesystem/zip_reader.hpp"

namespace tavin {
namespace {

std::expected<void, std::string> unpack_zip_file(const std::string& archivePath,
                                                 const std::string& folder) {
  const int fd = ::open(archivePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(std::string("Cannot open zip: ") + std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    return std::unexpected(std::string("Cannot open zip: ") + std::strerror(EISDIR));
  }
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
  if (lowerName.ends_with(".zip")) return unpack_zip_file(archivePath, folder);
  if (lowerName.ends_with(".tar.gz") || lowerName.ends_with(".tgz")) {
    return extract_tar_gz(archivePath, folder);
  }
  if (lowerName.ends_with(".tar.bz2")) return extract_tar_bz2(archivePath, folder);
  return std::unexpected("Unsupported archive format");
}

}  // namespace tavin
