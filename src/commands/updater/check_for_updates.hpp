#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "commands/updater/releases_json.hpp"
#include "framework/command_result.hpp"

namespace tavin {

inline constexpr const char* kReleasesFeedUrl = "https://tavin.brenk.com/releases.json";
inline constexpr std::chrono::milliseconds kUpdateCheckTimeout{10'000};
// The release record is a few hundred bytes; a feed that sends more than this is refused rather
// than held in memory.
inline constexpr std::size_t kMaxFeedBody = 4 * 1024 * 1024;

struct UpdateFeed {
  std::string url = kReleasesFeedUrl;
  // Extra certificate authorities (PEM file) to trust; empty: the system's.
  std::string ca_file;
  std::chrono::milliseconds timeout = kUpdateCheckTimeout;
};

// The feed the program uses. Tests point it elsewhere with TAVIN_TEST_RELEASES_URL and
// TAVIN_TEST_RELEASES_CA_FILE.
UpdateFeed default_update_feed();

// One GET of the feed with a client of its own: the record on a 2xx status, null on any other
// final status (the body is not read), the client's error text on failure.
CommandResult<std::optional<ReleasesJson>> check_for_updates(const UpdateFeed& feed);
CommandResult<std::optional<ReleasesJson>> check_for_updates();

}  // namespace tavin
