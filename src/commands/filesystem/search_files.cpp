#include "commands/filesystem/search_files.hpp"

#include <re2/re2.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "commands/filesystem/file_line_search.hpp"
#include "commands/filesystem/folder_scan.hpp"
#include "commands/filesystem/folder_walk.hpp"
#include "commands/filesystem/name_rules.hpp"
#include "commands/filesystem/search_run.hpp"
#include "commands/filesystem/system_paths.hpp"

namespace tavin {

namespace {

constexpr size_t kMaxResults = 500;
// How far the walk may run ahead of the files already judged.
constexpr size_t kLookAhead = 1024;

bool never_read(std::string_view extension) {
  static constexpr std::string_view kUnread[] = {"pdf", "png", "jpg",  "jpeg", "gif",
                                                 "bmp", "ico", "webp", "epub"};
  return std::find(std::begin(kUnread), std::end(kUnread), extension) != std::end(kUnread);
}

// Components of an absolute path: "/" first, then the names; "." and empty parts dropped.
std::vector<std::string_view> path_components(std::string_view path) {
  std::vector<std::string_view> parts;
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

// The command error for what escaped a search: the reply must not be lost with the process.
std::string search_failure_message(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return "Search failed: out of memory";
  } catch (const std::exception& e) {
    return std::string("Search failed: ") + e.what();
  } catch (...) {
    return "Search failed";
  }
}

// A file waiting to be judged.
struct Candidate {
  std::string path;
  std::string name;
  bool read_content = true;
  bool name_matched = false;
};

std::optional<FileSearchResult> judge(FileLineSearcher& searcher, Candidate& candidate) {
  std::vector<SearchMatch> matches;
  if (candidate.read_content) matches = searcher.search(candidate.path);
  if (!candidate.name_matched && matches.empty()) return std::nullopt;
  return FileSearchResult{std::move(candidate.path), std::move(candidate.name), std::move(matches)};
}

// The walk runs on the calling thread and hands files to the workers in batches; batches are
// taken back in walk order, so the reply is the one a single thread would give.
class Pipeline {
 public:
  Pipeline(const RE2& re, bool block_search, const LiteralPrefilter* prefilter, unsigned workers)
      : re_(re), block_search_(block_search), prefilter_(prefilter) {
    for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
  }

  ~Pipeline() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closing_ = true;
      queue_.clear();
    }
    stopping_ = true;
    work_ready_.notify_all();
    for (auto& thread : threads_) thread.join();
  }

  // Queues a file; false once the result list is full.
  bool add(Candidate candidate) {
    filling_.push_back(std::move(candidate));
    if (filling_.size() < kBatchSize) return true;
    return submit();
  }

  CommandResult<std::vector<FileSearchResult>> finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!filling_.empty()) {
      lock.unlock();
      submit();
      lock.lock();
    }
    wait_for(lock, [&] { return full() || batches_.empty(); });
    // Files still queued are not wanted any more.
    closing_ = true;
    stopping_ = true;
    queue_.clear();
    work_ready_.notify_all();
    if (failure_) return command_error(std::move(*failure_));
    return std::move(results_);
  }

 private:
  static constexpr size_t kBatchSize = 32;

  struct Batch {
    std::vector<Candidate> files;
    std::vector<std::optional<FileSearchResult>> results;
    bool done = false;
  };

  // Full, or failed: either way nothing more is wanted.
  bool full() const { return results_.size() >= kMaxResults || failure_.has_value(); }

  bool submit() {
    std::unique_lock<std::mutex> lock(mutex_);
    wait_for(lock, [&] { return full() || batches_.size() < kLookAhead / kBatchSize; });
    if (full()) return false;
    auto batch = std::make_shared<Batch>();
    batch->files = std::move(filling_);
    filling_.clear();
    batches_.push_back(batch);
    queue_.push_back(std::move(batch));
    lock.unlock();
    work_ready_.notify_one();
    return true;
  }

  // Takes finished batches in order until `done` holds, sleeping while the oldest is not ready.
  template <class Done>
  void wait_for(std::unique_lock<std::mutex>& lock, Done done) {
    for (;;) {
      while (!full() && !batches_.empty() && batches_.front()->done) {
        for (auto& result : batches_.front()->results) {
          if (result && !full()) results_.push_back(std::move(*result));
        }
        batches_.pop_front();
      }
      if (full()) stopping_ = true;
      if (done()) return;
      walker_waiting_ = true;
      judged_.wait(lock);
      walker_waiting_ = false;
    }
  }

  void work() {
    FileLineSearcher searcher(re_, block_search_, prefilter_);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      work_ready_.wait(lock, [&] { return closing_ || !queue_.empty(); });
      if (queue_.empty()) return;
      std::shared_ptr<Batch> batch = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      std::optional<std::string> failed;
      try {
        batch->results.reserve(batch->files.size());
        for (auto& file : batch->files) {
          if (stopping_.load(std::memory_order_relaxed)) break;
          batch->results.push_back(judge(searcher, file));
        }
      } catch (...) {
        failed = search_failure_message(std::current_exception());
      }
      lock.lock();
      if (failed && !failure_) failure_ = std::move(failed);
      if (failure_) stopping_ = true;
      batch->done = true;
      if (walker_waiting_) judged_.notify_one();
    }
  }

  const RE2& re_;
  const bool block_search_;
  const LiteralPrefilter* prefilter_;
  std::vector<std::thread> threads_;
  // Only the walk's thread touches this.
  std::vector<Candidate> filling_;
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable judged_;
  bool closing_ = false;
  bool walker_waiting_ = false;
  std::atomic<bool> stopping_ = false;
  std::deque<std::shared_ptr<Batch>> queue_;
  // Every batch handed out and not yet taken back, in walk order.
  std::deque<std::shared_ptr<Batch>> batches_;
  std::vector<FileSearchResult> results_;
  // The first failure of a worker (out of memory, say), which becomes the command's error.
  std::optional<std::string> failure_;
};

unsigned default_workers() {
  unsigned cores = std::thread::hardware_concurrency();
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
  if (query.empty()) return std::vector<FileSearchResult>{};

  const ExtensionSet extensions = lowercase_extension_set(options.extension_filter);
  const bool folder_filtered = !options.folder_filter.empty();
  // A filter that is no absolute path admits nothing.
  const bool filter_admits_any = !folder_filtered || options.folder_filter.starts_with('/');
  const std::vector<std::string_view> filter_parts = path_components(options.folder_filter);

  const std::string pattern = options.regex ? query : RE2::QuoteMeta(query);
  // Case folding as an option rather than a "(?i)" prefix, so an error quotes the user's pattern.
  RE2::Options engine_options(RE2::Quiet);
  engine_options.set_case_sensitive(options.case_sensitive);
  const RE2 re(pattern, engine_options);
  if (!re.ok()) {
    return command_error(options.regex ? invalid_regex_message(re.error())
                                       : regex_error_message(re.error()));
  }
  const bool block_search = block_search_is_sound(query, options.regex);
  const std::optional<LiteralPrefilter> literal =
      prefilter ? LiteralPrefilter::for_query(query, options.regex, options.case_sensitive)
                : std::nullopt;
  const LiteralPrefilter* filter = literal ? &*literal : nullptr;

  auto candidate_of = [&](const VisibleEntry& entry) -> std::optional<Candidate> {
    if (!entry.is_file) return std::nullopt;
    if (folder_filtered) {
      if (!filter_admits_any) return std::nullopt;
      std::vector<std::string_view> parts = path_components(entry.path);
      if (parts.size() < filter_parts.size() ||
          !std::equal(filter_parts.begin(), filter_parts.end(), parts.begin())) {
        return std::nullopt;
      }
    }
    std::string extension = lowercase_extension(entry.name);
    if (is_excluded_extension(extension) || never_read(extension)) return std::nullopt;
    if (!extensions.empty() && !extensions.contains(extension)) return std::nullopt;
    Candidate candidate{entry.path, std::string(entry.name), extension != "svg", false};
    candidate.name_matched = RE2::PartialMatch(candidate.name, re);
    return candidate;
  };

  if (workers <= 1) {
    try {
      FileLineSearcher searcher(re, block_search, filter);
      std::vector<FileSearchResult> results;
      walk_visible_entries(path, [&](const VisibleEntry& entry) {
        auto candidate = candidate_of(entry);
        if (!candidate) return true;
        if (auto result = judge(searcher, *candidate)) results.push_back(std::move(*result));
        return results.size() < kMaxResults;
      });
      return results;
    } catch (...) {
      return command_error(search_failure_message(std::current_exception()));
    }
  }

  Pipeline pipeline(re, block_search, filter, workers);
  walk_visible_entries(path, [&](const VisibleEntry& entry) {
    auto candidate = candidate_of(entry);
    return !candidate || pipeline.add(std::move(*candidate));
  });
  return pipeline.finish();
}

CommandResult<std::vector<FileSearchResult>> search_files(const std::string& path,
                                                          const std::string& query,
                                                          const SearchOptions& options) {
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
  for (const auto& match : result.matches) out["matches"].push_back(match);
}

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
