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
  // Only a test server may speak plain http; the program's feed and its redirects are https.
  bool allow_plain_http = false;
};

// The feed the program uses: the compiled https address. Automated runs (TAVIN_AUTOMATION=1),
// and only they, point it at a test server with TAVIN_TEST_RELEASES_URL and trust the extra
// certificate authorities of TAVIN_TEST_RELEASES_CA_FILE.
UpdateFeed default_update_feed();

// One GET of the feed with a client of its own: the record on a 2xx status, null on any other
// final status (the body is not read), the client's error text on failure.
CommandResult<std::optional<ReleasesJson>> check_for_updates(const UpdateFeed& feed);
CommandResult<std::optional<ReleasesJson>> check_for_updates();

}  // namespace tavin
