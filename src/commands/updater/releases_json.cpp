#include "commands/updater/releases_json.hpp"

#include <array>
#include <set>
#include <stdexcept>
#include <vector>

namespace tavin {

namespace {

using nlohmann::json;

// The library keeps the last of two equal keys; the feed's reader refuses them, so the parse
// watches every object's keys.
class DuplicateKey : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

json parse_refusing_duplicates(std::string_view text) {
  std::vector<std::set<std::string>> open;  // one key set per open object; arrays hold none
  std::vector<bool> is_object;
  json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        open.emplace_back();
        is_object.push_back(true);
        break;
      case json::parse_event_t::array_start:
        is_object.push_back(false);
        break;
      case json::parse_event_t::object_end:
        open.pop_back();
        is_object.pop_back();
        break;
      case json::parse_event_t::array_end:
        is_object.pop_back();
        break;
      case json::parse_event_t::key:
        if (!is_object.empty() && is_object.back() &&
            !open.back().insert(parsed.get<std::string>()).second) {
          throw DuplicateKey("duplicate field `" + parsed.get<std::string>() + "`");
        }
        break;
      case json::parse_event_t::value:
        break;
    }
    return true;
  };
  return json::parse(text.begin(), text.end(), watch, /*allow_exceptions=*/true,
                     /*ignore_comments=*/false);
}

template <std::size_t N>
std::expected<std::array<const json*, N>, std::string> fields(
    const json& value, const char* name, const std::array<const char*, N>& keys) {
  std::array<const json*, N> out{};
  if (value.is_object()) {
    for (std::size_t i = 0; i < N; ++i) {
      auto it = value.find(keys[i]);
      if (it == value.end()) {
        return std::unexpected(std::string("missing field `") + keys[i] + "`");
      }
      out[i] = &*it;
    }
    return out;
  }
  if (value.is_array()) {
    if (value.size() != N) {
      return std::unexpected("invalid length " + std::to_string(value.size()) +
                             ", expected struct " + name + " with " + std::to_string(N) +
                             " elements");
    }
    for (std::size_t i = 0; i < N; ++i) out[i] = &value[i];
    return out;
  }
  return std::unexpected(std::string("invalid type, expected struct ") + name);
}

std::expected<std::string, std::string> leaf(const json* value) {
  if (!value->is_string()) return std::unexpected(std::string("invalid type, expected a string"));
  return value->get<std::string>();
}

// Reads N string leaves into the members of a record.
template <class Record, std::size_t N>
std::expected<Record, std::string> strings(const json& value, const char* name,
                                           const std::array<const char*, N>& keys,
                                           const std::array<std::string Record::*, N>& members) {
  auto found = fields(value, name, keys);
  if (!found) return std::unexpected(found.error());
  Record record;
  for (std::size_t i = 0; i < N; ++i) {
    auto text = leaf((*found)[i]);
    if (!text) return std::unexpected(text.error());
    record.*members[i] = std::move(*text);
  }
  return record;
}

}  // namespace

std::expected<ReleasesJson, std::string> parse_releases_json(std::string_view text) {
  json root;
  try {
    root = parse_refusing_duplicates(text);
  } catch (const std::exception& e) {
    return std::unexpected(std::string(e.what()));
  }
  auto top = fields<6>(root, "ReleasesJson",
                       {"version", "releaseDate", "minVersion", "windows", "macos", "linux"});
  if (!top) return std::unexpected(top.error());
  ReleasesJson out;
  std::string* heads[] = {&out.version, &out.release_date, &out.min_version};
  for (std::size_t i = 0; i < 3; ++i) {
    auto value = leaf((*top)[i]);
    if (!value) return std::unexpected(value.error());
    *heads[i] = std::move(*value);
  }
  auto windows = strings<ReleasePlatform, 2>(*(*top)[3], "ReleasePlatform", {"exe", "msi"},
                                             {&ReleasePlatform::exe, &ReleasePlatform::msi});
  if (!windows) return std::unexpected(windows.error());
  auto macos = strings<ReleaseMac, 2>(*(*top)[4], "ReleaseMac", {"dmg", "tarball"},
                                      {&ReleaseMac::dmg, &ReleaseMac::tarball});
  if (!macos) return std::unexpected(macos.error());
  auto linux_links =
      strings<ReleaseLinux, 3>(*(*top)[5], "ReleaseLinux", {"appimage", "deb", "rpm"},
                               {&ReleaseLinux::appimage, &ReleaseLinux::deb, &ReleaseLinux::rpm});
  if (!linux_links) return std::unexpected(linux_links.error());
  out.windows = std::move(*windows);
  out.macos = std::move(*macos);
  out.linux_links = std::move(*linux_links);
  return out;
}

void to_json(nlohmann::ordered_json& out, const ReleasePlatform& value) {
  out = {{"exe", value.exe}, {"msi", value.msi}};
}

void to_json(nlohmann::ordered_json& out, const ReleaseMac& value) {
  out = {{"dmg", value.dmg}, {"tarball", value.tarball}};
}

void to_json(nlohmann::ordered_json& out, const ReleaseLinux& value) {
  out = {{"appimage", value.appimage}, {"deb", value.deb}, {"rpm", value.rpm}};
}

void to_json(nlohmann::ordered_json& out, const ReleasesJson& value) {
  out = nlohmann::ordered_json::object();
  out["version"] = value.version;
  out["releaseDate"] = value.release_date;
  out["minVersion"] = value.min_version;
  out["windows"] = value.windows;
  out["macos"] = value.macos;
  out["linux"] = value.linux_links;
}

}  // namespace tavin
