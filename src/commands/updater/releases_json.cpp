/*
 * Reads the release feed's body into a ReleasesJson and writes one back out as ordered JSON.
 * Reading takes two passes. First, parse_refusing_duplicates builds the library's tree while a
 * parser callback tracks which record each open object or array stands for, and throws on a
 * repeated declared key. Then fields, leaf and strings walk the tree from the top, taking each
 * record either as an object by key or as an array by position. Every failure, thrown or returned,
 * ends up as the error text of parse_releases_json.
 */
#include "commands/updater/releases_json.hpp"

#include <array>
#include <set>
#include <stdexcept>
#include <vector>

namespace tavin {

namespace {

using nlohmann::json;

// The library keeps the last of two equal keys; the feed's reader refuses a repeated key of a
// record, so the parse watches the keys of the objects that stand for one. Keys of anything a
// record does not declare are skipped with their value, repeats and all.
class DuplicateKey : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What an open container stands for; None marks anything whose keys go unchecked, such as the
// value of an unknown key or a container nested inside a platform record.
enum class Record { None, Releases, Platform, Mac, Linux };

// The record a value stands for, from the record of its parent and its key or position there.
Record child_record(Record parent, std::string_view key, std::size_t index) {
  if (parent != Record::Releases) return Record::None;
  // An object parent passes its current key and index 0, an array parent an empty key and its
  // position, so a platform record is found both as {"windows": {...}} and as the fourth element
  // of a top array.
  if (key == "windows" || (key.empty() && index == 3)) return Record::Platform;
  if (key == "macos" || (key.empty() && index == 4)) return Record::Mac;
  if (key == "linux" || (key.empty() && index == 5)) return Record::Linux;
  return Record::None;
}

bool declares(Record record, const std::string& key) {
  static const std::set<std::string> releases = {"version", "releaseDate", "minVersion",
                                                 "windows", "macos",       "linux"};
  static const std::set<std::string> platform = {"exe", "msi"};
  static const std::set<std::string> mac = {"dmg", "tarball"};
  static const std::set<std::string> linux_keys = {"appimage", "deb", "rpm"};
  switch (record) {
    case Record::Releases:
      return releases.contains(key);
    case Record::Platform:
      return platform.contains(key);
    case Record::Mac:
      return mac.contains(key);
    case Record::Linux:
      return linux_keys.contains(key);
    case Record::None:
      break;
  }
  return false;
}

json parse_refusing_duplicates(std::string_view text) {
  struct Open {
    bool object;
    Record record;
    std::set<std::string> keys;  // the declared keys seen so far
    std::string key;             // objects: the key of the value being read
    std::size_t index = 0;       // arrays: the position of the value being read
  };
  std::vector<Open> open;
  // The record of the container about to open, from where it stands.
  auto record_here = [&]() {
    // An empty stack means the root is opening, which stands for the top record.
    if (open.empty()) return Record::Releases;
    const Open& parent = open.back();
    return parent.object ? child_record(parent.record, parent.key, 0)
                         : child_record(parent.record, {}, parent.index);
  };
  // A value has ended inside the innermost container.
  auto value_done = [&]() {
    // Only arrays count positions: once elements 0, 1 and 2 of a top array have ended, index is 3,
    // so the next container opened there is taken as the windows record.
    if (!open.empty() && !open.back().object) ++open.back().index;
  };
  json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        open.push_back({true, record_here(), {}, {}, 0});
        break;
      case json::parse_event_t::array_start:
        open.push_back({false, record_here(), {}, {}, 0});
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        // A closed container is itself one value of its parent, so the parent array's position
        // moves on only after the pop.
        open.pop_back();
        value_done();
        break;
      case json::parse_event_t::key: {
        Open& object = open.back();
        object.key = parsed.get<std::string>();
        // Keys a record does not declare never enter the set, so {"x":1,"x":2} in the top object
        // passes while a second "version" throws.
        if (declares(object.record, object.key) && !object.keys.insert(object.key).second) {
          throw DuplicateKey("duplicate field `" + object.key + "`");
        }
        break;
      }
      case json::parse_event_t::value:
        value_done();
        break;
    }
    return true;
  };
  // Exceptions stay on so that a syntax error, trailing text or the DuplicateKey above all leave
  // by throwing; comments in the text count as a syntax error.
  return json::parse(text.begin(), text.end(), watch, /*allow_exceptions=*/true,
                     /*ignore_comments=*/false);
}

// Collects pointers into `value` for the N keys in order, valid only while `value` lives; an
// object may carry keys beyond the N, but an array must hold exactly N elements.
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
    // A top array of 5 gives "invalid length 5, expected struct ReleasesJson with 6 elements".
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
  // The record is handed back only when whole, so a failure on a later leaf never returns a partly
  // filled one.
  Record record;
  for (std::size_t i = 0; i < N; ++i) {
    auto text = leaf((*found)[i]);
    if (!text) return std::unexpected(text.error());
    // With keys {"exe","msi"} and members {&exe,&msi}, the i-th found value lands in the i-th
    // member.
    record.*members[i] = std::move(*text);
  }
  return record;
}

}  // namespace

std::expected<ReleasesJson, std::string> parse_releases_json(std::string_view text) {
  json root;
  try {
    // The library's parse errors and DuplicateKey both derive from std::exception, so every
    // refusal of the text becomes an error string here.
    root = parse_refusing_duplicates(text);
  } catch (const std::exception& e) {
    return std::unexpected(std::string(e.what()));
  }
  // The six keys follow the order of the members, which is also the array order: indexes 3 to 5
  // are the nested records.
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
  // Records are checked in the order windows, macos, linux, and the first failure is returned: a
  // windows object without "msi" yields "missing field `msi`" even if later records are also
  // wrong.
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

// Built key by key on an ordered object, so the output order is version, releaseDate, minVersion,
// windows, macos, linux; nested records go through the overloads above, and linux_links is written
// under "linux".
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
