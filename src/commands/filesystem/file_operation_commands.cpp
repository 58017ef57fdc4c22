#include "commands/filesystem/file_operation_commands.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/path_names.hpp"
#include "commands/filesystem/remove_tree.hpp"
#include "commands/filesystem/system_paths.hpp"

namespace tavin {
namespace {

// Rename that fails with EEXIST instead of replacing what appeared at the new path since it was
// checked. File systems without that mode get the plain rename.
int rename_no_replace(const std::string& from, const std::string& to) {
  if (path_has_nul(from) || path_has_nul(to)) return EINVAL;
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

CommandResult<void> create_file(const std::string& path) {
  if (path_exists(path)) return command_error("Ya existe un archivo con ese nombre");
  const std::string parent = parent_path(path);
  if (!parent.empty() && !path_exists(parent))
    return command_error("El directorio padre no existe");
  if (path_has_nul(path)) return command_error("Error al crear archivo: " + error_text(EINVAL));
  // O_EXCL: something created meanwhile (or a dangling link) is reported, never truncated.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return command_error("Error al crear archivo: " + error_text(errno));
  close(fd);
  return {};
}

CommandResult<void> create_directory(const std::string& path) {
  if (path_exists(path)) return command_error("Ya existe una carpeta con ese nombre");
  if (path_has_nul(path)) return command_error("Error al crear carpeta: " + error_text(EINVAL));
  if (mkdir(path.c_str(), 0777) != 0) {
    return command_error("Error al crear carpeta: " + error_text(errno));
  }
  return {};
}

CommandResult<void> rename_path(const std::string& old_path, const std::string& new_path) {
  if (!path_exists(old_path)) return command_error("La ruta original no existe");
  if (path_exists(new_path)) return command_error("Ya existe un elemento con ese nombre");
  if (const int error = rename_no_replace(old_path, new_path)) {
    return command_error("Error al renombrar: " + error_text(error));
  }
  return {};
}

CommandResult<void> delete_path(const std::string& given) {
  // Spelled "link/" or "link/.", the path would reach the folder behind a link: what is deleted
  // is the entry the path names, the link itself.
  if (given.empty()) return command_error("La ruta no existe");
  const std::string path = lexical_path(given);
  // "x/..", "." or "/" name no entry of their own, only a folder reached through others (the
  // working folder, the root): nothing a delete of one item may empty.
  if (!last_path_component(path)) {
    return command_error("Error al eliminar carpeta: " + error_text(EINVAL));
  }
  struct stat st {};
  if (stat_path(path, st) != 0) return command_error("La ruta no existe");
  if (S_ISDIR(st.st_mode)) {
    if (const int error = remove_tree(path)) {
      return command_error("Error al eliminar carpeta: " + error_text(error));
    }
    return {};
  }
  if (unlink(path.c_str()) != 0) {
    return command_error("Error al eliminar archivo: " + error_text(errno));
  }
  return {};
}

}  // namespace tavin
