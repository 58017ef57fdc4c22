#pragma once

#include <expected>
#include <map>
#include <string>

#include "framework/guarded.hpp"

namespace tavin {

// Which archive path (the text exactly as the page passed it) has which extraction folder;
// shared by every window for the whole run.
class ArchiveExtractionState : public framework::Guarded<std::map<std::string, std::string>> {};

// Takes every record out of the (locked) map and deletes its folder, ignoring failures.
void delete_recorded_folders(std::map<std::string, std::string>& records);

// Empties the map and deletes every recorded folder, ignoring failures, all while holding the
// lock. A poisoned lock leaves everything as it is and gives its message. The archives folder
// itself stays.
std::expected<void, std::string> clear_archive_extractions(ArchiveExtractionState& state);

}  // namespace tavin
