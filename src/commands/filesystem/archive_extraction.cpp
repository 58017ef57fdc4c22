#include "commands/filesystem/archive_extraction.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

#include "base/name_rules.hpp"
#include "base/path_names.hpp"
#include "base/unicode_text.hpp"
#include "commands/filesystem/archive_folders.hpp"
#include "commands/filesystem/archive_unpack.hpp"
#include "commands/filesystem/directory_tree.hpp"
#include "commands/filesystem/system_paths.hpp"

namespace tavin {
namespace {

// The archive's last path component as text: empty when there is none or it is not UTF-8.
std::string archive_name(const std::string& archivePath) {
  const auto name = last_path_component(archivePath);
  if (!name || !is_valid_utf8(*name)) return {};
  return std::string(*name);
}

// Unpacks into a fresh sibling of folder and renames it into place only when complete, so a
// folder that exists always holds a whole extraction.
std::expected<void, std::string> unpack_into_place(const std::string& archivePath,
                                                   const std::string& lowerName,
                                                   const std::string& folder) {
  const std::size_t slash = folder.rfind('/') + 1;
  std::string temp = folder.substr(0, slash) + "." + folder.substr(slash) + ".partial-XXXXXX";
  if (::mkdtemp(temp.data()) == nullptr)
    return std::unexpected("Cannot create temp dir: " + error_text(errno));
  if (auto unpacked = unpack_archive(archivePath, lowerName, temp); !unpacked) {
    remove_folder_quietly(temp);
    return unpacked;
  }
  if (::rename(temp.c_str(), folder.c_str()) != 0) {
    const int error = errno;
    remove_folder_quietly(temp);
    // Another run finished the same extraction first: its folder is as whole as ours.
    if (error != EEXIST && error != ENOTEMPTY) {
      return std::unexpected("Cannot create temp dir: " + error_text(error));
    }
  }
  return {};
}

}  // namespace

CommandResult<FileTreeNode> extract_archive(const std::string& archivePath,
                                            ArchiveExtractionState& state) {
  if (!path_exists(archivePath)) return command_error("Archive does not exist");
  const std::string name = archive_name(archivePath);
  const std::string folder = extraction_folder_for(archivePath);
  if (auto ready = prepare_archives_folder(); !ready) {
    return command_error("Cannot create temp dir: " + ready.error());
  }
  if (!path_exists(folder)) {
    if (auto unpacked = unpack_into_place(archivePath, unicode_lowercase(name), folder);
        !unpacked) {
      return command_error(unpacked.error());
    }
  }
  {
    auto held = state.lock();
    if (!held) return command_error(held.error());
    (**held)[archivePath] = folder;
  }
  std::optional<TreeDocument> document = build_tree_document(folder);
  if (document) {
    if (auto reason = tree_too_large(*document)) {
      return command_error("Failed to build tree from archive: " + *reason);
    }
  }
  std::optional<FileTreeNode> tree = document ? std::optional(document->as_node()) : std::nullopt;
  // Something other than a folder in the folder's place has no entries to show either.
  if (!tree || !tree->children) return command_error("Failed to build tree from archive");
  FileTreeNode node;
  node.extension =
      name_extension(name).transform([](std::string_view e) { return std::string(e); });
  node.name = name;
  node.path = archivePath;
  node.is_archive = true;
  node.children = std::move(tree->children);
  return node;
}

CommandResult<void> cleanup_archive(const std::string& archivePath, ArchiveExtractionState& state) {
  auto held = state.lock();
  if (!held) return command_error(held.error());
  auto record = (*held)->find(archivePath);
  if (record == (*held)->end()) return {};
  const std::string folder = std::move(record->second);
  (*held)->erase(record);
  remove_folder_quietly(folder);
  return {};
}

CommandResult<void> cleanup_all_archives(ArchiveExtractionState& state) {
  auto held = state.lock();
  if (!held) return command_error(held.error());
  delete_recorded_folders(**held);
  // Only an empty archives folder goes: anything else in it (an earlier run's folder) keeps it.
  ::rmdir(archives_folder().c_str());
  return {};
}

}  // namespace tavin
