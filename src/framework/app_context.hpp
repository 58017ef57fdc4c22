#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/acl.hpp"
#include "framework/assets.hpp"
#include "framework/permissions.hpp"
#include "framework/window.hpp"
#include "framework/window_spec.hpp"

namespace tavin::framework {

struct SemVer {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::string pre;
  std::string build;
};

// Parses "MAJOR.MINOR.PATCH[-pre][+build]"; numbers without leading zeros.
std::optional<SemVer> parse_semver(std::string_view text);

struct Url {
  std::string scheme;
  std::string host;
  std::optional<std::uint16_t> port;
  std::string path;
};

// Parses "scheme://host[:port][/path]".
std::optional<Url> parse_url(std::string_view text);

struct SecurityConfig {
  std::optional<std::string> csp;      // none: responses carry no policy header
  std::optional<std::string> dev_csp;  // none
  std::vector<std::pair<std::string, std::string>> headers;  // extra response headers
};

struct AppConfig {
  std::vector<WindowSpec> windows;
  SecurityConfig security;
  bool with_global_object = false;  // the page reaches the bridge only through its own module
};

struct BuildConfig {
  Url dev_url;
  std::string frontend_dist;
};

struct BundleConfig {
  std::vector<std::string> icons;
};

struct Config {
  std::string product_name;
  std::string version;
  std::string identifier;
  AppConfig app;
  BuildConfig build;
  BundleConfig bundle;
  nlohmann::json plugins = nlohmann::json::object();
};

struct PackageInfo {
  std::string name;
  SemVer version;
  std::string authors;
  std::string description;
  std::string crate_name;
};

// The permission manifests and the resolved capability that gate the framework's and plugins'
// commands; the program's own commands are never checked (app_manifest false).
struct AccessData {
  bool app_manifest = false;
  PermissionManifests manifests;
  std::optional<ResolvedCapability> capability;
};

// The start-up configuration handed to the framework; read-only once built.
struct AppContext {
  Config config;
  AssetTable assets;
  RgbaImage default_window_icon;
  std::optional<RgbaImage> app_icon;
  PackageInfo package_info;
  AccessData access;
};

}  // namespace tavin::framework
