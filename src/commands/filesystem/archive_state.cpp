/*
 * Deletes every extraction folder recorded in the shared archive state, under its lock, and
 * empties the record.
 */
#include "commands/filesystem/archive_state.hpp"

#include "commands/filesystem/archive_folders.hpp"

namespace tavin {

void delete_recorded_folders(std::map<std::string, std::string>& records) {
  // A moved-from map is unspecified, hence the clear.
  const auto taken = std::move(records);
  records.clear();
  for (const auto& [path, folder] : taken) remove_folder_quietly(folder);
}

std::expected<void, std::string> clear_archive_extractions(ArchiveExtractionState& state) {
  auto held = state.lock();
  if (!held) return std::unexpected(held.error());
  delete_recorded_folders(**held);
  return {};
}

}  // namespace tavin
