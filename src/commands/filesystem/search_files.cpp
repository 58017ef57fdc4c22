/*
 * Checks that the starting folder exists, compiles the query into one RE2 pattern (quoted as
 * literal text unless it is a regex), and builds a candidate rule that drops non-files, files
 * outside the folder filter, and excluded or never-read extensions. search_walk then walks the
 * tree with that rule and the line-matching setup, on the thread count chosen through
 * set_search_threads or else one per core, at most 8. The to_json overloads write results as
 * ordered JSON, so keys appear in the order they are assigned.
 */
#include "commands/filesystem/search_files.hpp"

#include <re2/re2.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#include "base/name_rules.hpp"
#include "commands/filesystem/file_line_search.hpp"
#include "commands/filesystem/folder_scan.hpp"
#include "commands/filesystem/search_run.hpp"
#include "commands/filesystem/search_walk.hpp"
#include "commands/filesystem/system_paths.hpp"

namespace tavin {

namespace {

bool never_read(std::string_view extension) {
  // Lower-cased extensions without the dot; a file with one is dropped before judging, so not even
  // its name is matched.
  static constexpr std::string_view kUnread[] = {"pdf", "png", "jpg",  "jpeg", "gif",
                                                 "bmp", "ico", "webp", "epub"};
  return std::find(std::begin(kUnread), std::end(kUnread), extension) != std::end(kUnread);
}

// Components of an absolute path: "/" first, then the names; "." and empty parts dropped.
std::vector<std::string_view> path_components(std::string_view path) {
  std::vector<std::string_view> parts;
  // The root stays a separate component so an absolute filter only lines up with absolute paths:
  // "/a//./b/" yields {"/", "a", "b"}, since empty parts and "." are skipped.
  if (path.starts_with('/')) parts.push_back("/");
  size_t at = 0;
  while (at < path.size()) {
    size_t end = path.find('/', at);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(at, end - at);
    if (!part.empty() && part != ".") parts.push_back(part);
    at = end + 1;
  }
  return parts;
}

// Zero means no count was chosen; the relaxed order suffices because the value is read on its own,
// with no other data tied to it.
std::atomic<unsigned> chosen_workers = 0;

unsigned default_workers() {
  if (unsigned chosen = chosen_workers.load(std::memory_order_relaxed)) return chosen;
  unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency may report 0 when unknown, which the clamp raises to 1.
  return std::clamp(cores, 1u, 8u);
}

}  // namespace

std::string invalid_regex_message(std::string_view engine_text) {
  return "Invalid regex: " + std::string(engine_text);
}

std::string regex_error_message(std::string_view engine_text) {
  return "Regex error: " + std::string(engine_text);
}

CommandResult<std::vector<FileSearchResult>> search_files_with_workers(const std::string& path,
                                                                       const std::string& query,
                                                                       const SearchOptions& options,
                                                                       unsigned workers,
                                                                       bool prefilter) {
  if (!is_directory_path(path)) return command_error("Directory does not exist");
  // An empty query returns no results without compiling a pattern or walking.
  if (query.empty()) return std::vector<FileSearchResult>{};

  const ExtensionSet extensions = lowercase_extension_set(options.extension_filter);
  const bool folder_filtered = !options.folder_filter.empty();
  // A filter that is no absolute path admits nothing.
  const bool filter_admits_any = !folder_filtered || options.folder_filter.starts_with('/');
  // An empty filter gives no components, and with folder_filtered false they are never compared.
  const std::vector<std::string_view> filter_parts = path_components(options.folder_filter);

  // Quoting makes every metacharacter of a literal query match itself.
  const std::string pattern = options.regex ? query : RE2::QuoteMeta(query);
  // Case folding as an option rather than a "(?i)" prefix, so an error quotes the user's pattern.
  RE2::Options engine_options(RE2::Quiet);
  engine_options.set_case_sensitive(options.case_sensitive);
  const RE2 re(pattern, engine_options);
  if (!re.ok()) {
    // A pattern quoted from a literal query can still fail, for instance on engine limits; that
    // case gets the "Regex error" prefix instead of "Invalid regex".
    return command_error(options.regex ? invalid_regex_message(re.error())
                                       : regex_error_message(re.error()));
  }
  const bool block_search = block_search_is_sound(query, options.regex);
  const std::optional<LiteralPrefilter> literal =
      prefilter ? LiteralPrefilter::for_query(query, options.regex, options.case_sensitive)
                : std::nullopt;
  const LiteralPrefilter* filter = literal ? &*literal : nullptr;

  const CandidateRule candidate_of = [&](const VisibleEntry& entry) -> std::optional<Candidate> {
    if (!entry.is_file) return std::nullopt;
    if (folder_filtered) {
      if (!filter_admits_any) return std::nullopt;
      // Comparing whole components as a prefix admits "/a/b/c.txt" under filter "/a/b" but rejects
      // "/a/bc/x.txt", and makes a trailing slash or "." in the filter irrelevant.
      std::vector<std::string_view> parts = path_components(entry.path);
      if (parts.size() < filter_parts.size() ||
          !std::equal(filter_parts.begin(), filter_parts.end(), parts.begin())) {
        return std::nullopt;
      }
    }
    std::string extension = lowercase_extension(entry.name);
    if (is_excluded_extension(extension) || never_read(extension)) return std::nullopt;
    if (!extensions.empty() && !extensions.contains(extension)) return std::nullopt;
    // An svg file remains a candidate, so its name can match, but its content is not searched.
    return Candidate{std::string(entry.name), extension != "svg"};
  };
  // search_walk finishes before this function returns, which candidate_of's by-reference captures
  // of the locals above depend on.
  return search_walk(path, candidate_of, LineMatching{re, block_search, filter}, workers);
}

void set_search_threads(unsigned threads) {
  chosen_workers.store(threads, std::memory_order_relaxed);
}

CommandResult<std::vector<FileSearchResult>> search_files(const std::string& path,
                                                          const std::string& query,
                                                          const SearchOptions& options) {
  // The prefilter is left at its default of true.
  return search_files_with_workers(path, query, options, default_workers());
}

void to_json(nlohmann::ordered_json& out, const SearchMatch& match) {
  out = nlohmann::ordered_json::object();
  out["lineNumber"] = match.line_number;
  out["lineContent"] = match.line_content;
  out["matchStart"] = match.match_start;
  out["matchEnd"] = match.match_end;
}

void to_json(nlohmann::ordered_json& out, const FileSearchResult& result) {
  out = nlohmann::ordered_json::object();
  out["filePath"] = result.file_path;
  out["fileName"] = result.file_name;
  out["matches"] = nlohmann::ordered_json::array();
  // Each element is written by the SearchMatch overload above.
  for (const auto& match : result.matches) out["matches"].push_back(match);
  if (result.truncated) out["truncated"] = true;
}

// The return converts through the to_json overloads, so these wrappers produce exactly what direct
// assignment would.
nlohmann::ordered_json serialize_search_match(const SearchMatch& match) { return match; }

nlohmann::ordered_json serialize_file_search_result(const FileSearchResult& result) {
  return result;
}

nlohmann::ordered_json serialize_search_results(const std::vector<FileSearchResult>& results) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const auto& result : results) out.push_back(result);
  return out;
}

}  // namespace tavin
