/*
 * Makes sure the local-storage folder exists and can be used, giving the first failed check as
 * text, and builds the notice that shows that text to the user.
 */
#include "framework/storage_folder.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tavin::framework {

std::optional<std::string> prepare_storage_folder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return ec.message();
  if (!fs::is_directory(folder, ec)) return std::string(std::strerror(ENOTDIR));
  // Write permission lets entries be created in the folder and search permission lets them be
  // reached; access sets errno when it fails, and that becomes the reason.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::string(std::strerror(errno));
  return std::nullopt;
}

std::string storage_failure_message(const std::string& folder, const std::string& reason) {
  return "Tavin cannot keep its data in the folder " + folder + " (" + reason +
         "). Settings, projects and open tabs are kept only until Tavin closes.";
}

}  // namespace tavin::framework
