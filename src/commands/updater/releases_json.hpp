#pragma once

#include <expected>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tavin {

struct ReleasePlatform {
  std::string exe;
  std::string msi;
  bool operator==(const ReleasePlatform&) const = default;
};

struct ReleaseMac {
  std::string dmg;
  std::string tarball;
  bool operator==(const ReleaseMac&) const = default;
};

struct ReleaseLinux {
  std::string appimage;
  std::string deb;
  std::string rpm;
  bool operator==(const ReleaseLinux&) const = default;
};

// The release feed's record of the latest release.
struct ReleasesJson {
  std::string version;
  std::string release_date;
  std::string min_version;
  ReleasePlatform windows;
  ReleaseMac macos;
  ReleaseLinux linux_links;
  bool operator==(const ReleasesJson&) const = default;
};

// Reads the feed's body: each record an object (exact keys, all required, none repeated, unknown
// keys skipped whatever their value) or an array of its values in key order; only strings as
// leaves; nothing but white space after the value. The error names what failed.
std::expected<ReleasesJson, std::string> parse_releases_json(std::string_view text);

// Written with exactly the declared keys, in declaration order.
void to_json(nlohmann::ordered_json& out, const ReleasePlatform& value);
void to_json(nlohmann::ordered_json& out, const ReleaseMac& value);
void to_json(nlohmann::ordered_json& out, const ReleaseLinux& value);
void to_json(nlohmann::ordered_json& out, const ReleasesJson& value);

}  // namespace tavin
