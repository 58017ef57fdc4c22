#include "commands/filesystem/search_walk.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "base/directory_listing.hpp"
#include "base/path_names.hpp"
#include "base/search_threads.hpp"
#include "base/unique_fd.hpp"
#include "commands/filesystem/file_line_search.hpp"
#include "framework/json_text.hpp"

namespace tavin {

namespace {

// Files in one reading job.
constexpr size_t kChunkFiles = 32;
// Folders kept open at once for their chunks; the others' files are opened by their paths.
constexpr int kOpenFolders = 64;
// How many files the workers may take ahead of the collecting thread: enough that a few large
// files do not leave the other workers idle, few enough to bound the folders listed ahead.
constexpr size_t kLookAheadFiles = 16384;

// `path` is the candidate's whole path.
std::optional<FileSearchResult> judge(FileLineSearcher& searcher, std::string path,
                                      Candidate& candidate) {
  const bool name_matched = RE2::PartialMatch(candidate.name, searcher.pattern());
  std::vector<SearchMatch> matches;
  if (candidate.read_content) {
    matches = searcher.search(path, candidate.folder_fd, candidate.name.c_str());
  }
  if (!name_matched && matches.empty()) return std::nullopt;
  return FileSearchResult{std::move(path), std::move(candidate.name), std::move(matches)};
}

CommandResult<std::vector<FileSearchResult>> search_on_this_thread(const std::string& path,
                                                                   const CandidateRule& rule,
                                                                   const LineMatching& matching) {
  try {
    FileLineSearcher searcher(matching.re, matching.block_search, matching.prefilter);
    std::vector<FileSearchResult> results;
    std::size_t reply_bytes = 0;
    walk_visible_entries(path, [&](const VisibleEntry& entry) {
      auto candidate = rule(entry);
      if (!candidate) return true;
      candidate->folder_fd = entry.folder_fd;
      if (auto result = judge(searcher, entry.path, *candidate)) {
        if (!add_within_reply_bound(results, std::move(*result), reply_bytes)) return false;
      }
      return results.size() < kMaxSearchResults;
    });
    return results;
  } catch (...) {
    return command_error(search_failure_message(std::current_exception()));
  }
}

struct Folder;

// Some files of one folder, judged by one worker.
struct Chunk {
  uint32_t begin = 0;  // items of the folder, files only
  uint32_t end = 0;
  uint32_t files = 0;
  // Files of the chunk that matched, once done.
  uint32_t results = 0;
  bool done = false;
  // Taken by a worker and not yet given up by the collecting thread: counts in the look-ahead.
  bool counted = false;
};

// One entry of a folder that the search cares about: a file to judge or a folder to walk.
struct Item {
  Candidate candidate;
  std::optional<FileSearchResult> result;
  std::unique_ptr<Folder> folder;
  Chunk* chunk = nullptr;
};

struct Folder {
  // The starting folder's path as passed; below it, the folder's name. Paths are made from the
  // names when needed, so a deep tree of folders holds each name once.
  std::string name;
  // The indexes of the items leading here from the starting folder: walk order is their order.
  std::vector<uint32_t> position;
  const Folder* parent = nullptr;
  // Set by the worker that lists the folder, and read only once `listed` holds.
  FolderIdentity identity{};
  bool readable = false;
  std::vector<Item> items;
  std::vector<Chunk> chunks;
  // Open from the listing until its last chunk is judged, so its files are opened by name.
  UniqueFd fd;
  uint32_t chunks_done = 0;
  bool listed = false;
  // The walk does not enter it (seen before): nothing below it is worth reading any more.
  bool abandoned = false;

  // Joined in place from the top, so a deep folder costs its path's length once.
  std::string path() const {
    std::vector<const Folder*> below_top;
    const Folder* top = this;
    for (; top->parent != nullptr; top = top->parent) below_top.push_back(top);
    std::string out = top->name;
    for (auto at = below_top.rbegin(); at != below_top.rend(); ++at) {
      append_path_name(out, (*at)->name);
    }
    return out;
  }

  bool within_abandoned() const {
    for (const Folder* f = this; f != nullptr; f = f->parent) {
      if (f->abandoned) return true;
    }
    return false;
  }
};

// Listing a folder (no chunk) or judging a chunk of it.
struct Job {
  std::vector<uint32_t> key;
  Folder* folder = nullptr;
  Chunk* chunk = nullptr;
};

// Heap order: the job earliest in walk order on top.
bool later(const Job& a, const Job& b) { return a.key > b.key; }

// The workers list folders and judge files, always taking the job earliest in walk order; the
// calling thread walks the folders they listed in walk order and takes the results as they are
// judged. A folder is entered only when the walk reaches it there, as the one-thread walk does.
class ParallelSearch {
 public:
  ParallelSearch(const CandidateRule& rule, const LineMatching& matching, unsigned workers)
      : rule_(rule), matching_(matching), workers_(workers) {
    crew_.emplace(workers, [this] { work(); });
  }

  ~ParallelSearch() { end_workers(); }

  CommandResult<std::vector<FileSearchResult>> run(std::string path) {
    root_.name = std::move(path);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      push(Job{root_.position, &root_, nullptr});
    }
    work_ready_.notify_one();
    std::vector<FileSearchResult> results = collect(root_);
    end_workers();
    if (failure_) return command_error(std::move(*failure_));
    return results;
  }

 private:
  // Files still queued are not wanted any more. The folders stay until the workers have ended,
  // since a job may still be running in them.
  void end_workers() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closing_ = true;
      queue_.clear();
    }
    stopping_ = true;
    work_ready_.notify_all();
    if (crew_) crew_->join();
  }

  void push(Job job) {
    queue_.push_back(std::move(job));
    std::push_heap(queue_.begin(), queue_.end(), later);
  }

  Job pop() {
    std::pop_heap(queue_.begin(), queue_.end(), later);
    Job job = std::move(queue_.back());
    queue_.pop_back();
    return job;
  }

  // The walk in walk order, on the calling thread.
  std::vector<FileSearchResult> collect(Folder& root) {
    std::vector<FileSearchResult> results;
    std::size_t reply_bytes = 0;
    // A folder seen before in this walk is not entered again, as in the one-thread walk.
    std::unordered_set<FolderIdentity, FolderIdentityHash> walked;
    struct Frame {
      Folder* folder;
      size_t next = 0;
    };
    std::vector<Frame> stack;
    std::unique_lock<std::mutex> lock(mutex_);
    auto enter = [&](Folder& folder) {
      if (!wait_until(lock, folder.position, &folder, [&] { return folder.listed; })) {
        return false;
      }
      if (folder.readable && walked.insert(folder.identity).second) {
        stack.push_back({&folder});
      } else {
        abandon(folder);
      }
      return true;
    };
    if (!enter(root)) return results;
    while (!stack.empty()) {
      Frame& frame = stack.back();
      Folder& folder = *frame.folder;
      if (frame.next == folder.items.size()) {
        stack.pop_back();
        continue;
      }
      const uint32_t index = static_cast<uint32_t>(frame.next++);
      Item& item = folder.items[index];
      if (item.folder) {
        if (!enter(*item.folder)) return results;
        continue;
      }
      Chunk& chunk = *item.chunk;
      if (!wait_until(lock, chunk_key(folder, chunk), &chunk, [&] { return chunk.done; })) {
        return results;
      }
      if (index + 1 == chunk.end) release(chunk);
      if (item.result) {
        if (!add_within_reply_bound(results, std::move(*item.result), reply_bytes)) return results;
        if (results.size() >= kMaxSearchResults) return results;
      }
    }
    return results;
  }

  static std::vector<uint32_t> chunk_key(const Folder& folder, const Chunk& chunk) {
    std::vector<uint32_t> key = folder.position;
    key.push_back(chunk.begin);
    return key;
  }

  // Gives up a chunk's place in the look-ahead.
  void release(Chunk& chunk) {
    if (!chunk.counted) return;
    chunk.counted = false;
    const bool was_full = ahead_full();
    outstanding_ -= chunk.files;
    held_ -= chunk.results;
    if (was_full && !ahead_full()) work_ready_.notify_all();
  }

  // A folder the walk does not enter: what was read below it so far gives up its look-ahead,
  // and what is still queued there is passed over.
  void abandon(Folder& folder) {
    folder.abandoned = true;
    std::vector<Folder*> pending{&folder};
    while (!pending.empty()) {
      Folder* at = pending.back();
      pending.pop_back();
      if (!at->listed) continue;
      for (Chunk& chunk : at->chunks) release(chunk);
      for (Item& item : at->items) {
        if (item.folder) pending.push_back(item.folder.get());
      }
    }
  }

  // Waits until `ready` holds for the job of `target` (a folder to list or a chunk); false when
  // a worker failed. Jobs up to `key` in walk order may be taken whatever the look-ahead, since
  // nothing else can be collected before them.
  template <class Ready>
  bool wait_until(std::unique_lock<std::mutex>& lock, const std::vector<uint32_t>& key,
                  const void* target, Ready ready) {
    if (!ready() && !failure_) {
      awaited_ = key;
      if (ahead_full()) work_ready_.notify_all();
      awaited_target_ = target;
      judged_.wait(lock, [&] { return ready() || failure_.has_value(); });
      awaited_target_ = nullptr;
    }
    return !failure_.has_value();
  }

  bool can_take() const {
    return !queue_.empty() && (!ahead_full() || queue_.front().key <= awaited_);
  }

  // Whether the workers are far enough ahead: a reply's worth of matching files waits to be
  // collected (once the collecting thread reaches them the walk stops, so reading further is
  // wasted), or more files than the look-ahead allows.
  bool ahead_full() const { return held_ >= kMaxSearchResults || outstanding_ >= kLookAheadFiles; }

  // A worker's loop; what it cannot go on after becomes the command's error.
  void work() {
    try {
      serve();
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!failure_) failure_ = search_failure_message(std::current_exception());
      stopping_ = true;
      judged_.notify_one();
    }
  }

  void serve() {
    FileLineSearcher searcher(matching_.re, matching_.block_search, matching_.prefilter);
    // The folder whose last chunk this worker judged, closed outside the lock.
    UniqueFd finished_folder;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      work_ready_.wait(lock, [&] { return closing_ || can_take(); });
      if (closing_) return;
      Job job = pop();
      const bool wanted = !job.folder->within_abandoned();
      if (job.chunk && wanted) {
        job.chunk->counted = true;
        outstanding_ += job.chunk->files;
      }
      lock.unlock();
      finished_folder.reset();
      std::optional<std::string> failed;
      std::vector<Job> found;
      try {
        if (job.chunk) {
          if (wanted) judge_chunk(searcher, *job.folder, *job.chunk);
        } else if (wanted) {
          found = list(*job.folder);
        }
      } catch (...) {
        failed = search_failure_message(std::current_exception());
      }
      lock.lock();
      if (failed && !failure_) failure_ = std::move(failed);
      if (failure_) stopping_ = true;
      if (job.chunk) {
        job.chunk->done = true;
        if (++job.folder->chunks_done == job.folder->chunks.size() && job.folder->fd.get() >= 0) {
          finished_folder = std::move(job.folder->fd);
          --open_folders_;
        }
        if (job.chunk->counted) {
          job.chunk->results = count_results(*job.folder, *job.chunk);
          held_ += job.chunk->results;
        }
        // Abandoned while it was read.
        if (job.folder->within_abandoned()) release(*job.chunk);
      } else {
        job.folder->listed = true;
        for (Job& next : found) push(std::move(next));
        // This worker takes one of them itself.
        for (size_t i = 1; i < std::min<size_t>(found.size(), workers_); ++i) {
          work_ready_.notify_one();
        }
      }
      const void* finished = job.chunk ? static_cast<const void*>(job.chunk) : job.folder;
      if (awaited_target_ != nullptr && (failure_ || finished == awaited_target_)) {
        judged_.notify_one();
      }
    }
  }

  static uint32_t count_results(const Folder& folder, const Chunk& chunk) {
    uint32_t results = 0;
    for (uint32_t i = chunk.begin; i < chunk.end; ++i)
      results += folder.items[i].result.has_value();
    return results;
  }

  void judge_chunk(FileLineSearcher& searcher, Folder& folder, const Chunk& chunk) {
    const std::string folder_path = folder.path();
    for (uint32_t i = chunk.begin; i < chunk.end; ++i) {
      if (stopping_.load(std::memory_order_relaxed)) return;
      Item& item = folder.items[i];
      if (item.folder) continue;
      item.candidate.folder_fd = folder.fd.get();
      item.result = judge(searcher, join_path(folder_path, item.candidate.name), item.candidate);
    }
  }

  // Lists a folder into its items; the jobs it makes for them.
  std::vector<Job> list(Folder& folder) {
    std::vector<Job> jobs;
    if (stopping_.load(std::memory_order_relaxed)) return jobs;
    const std::string folder_path = folder.path();
    std::optional<WalkListing> listing = read_walk_listing(
        folder_path, open_folders_.load(std::memory_order_relaxed) < kOpenFolders);
    if (!listing) return jobs;
    folder.identity = listing->identity;
    folder.readable = true;
    // A folder inside itself (a bind mount) would make jobs without end; the walk does not
    // enter it anyway, since it entered the ancestor first.
    for (const Folder* up = folder.parent; up != nullptr; up = up->parent) {
      if (up->identity == folder.identity) return jobs;
    }
    size_t files = 0;
    folder.items.reserve(listing->entries.size());
    for (const RawEntry& raw : listing->entries) {
      VisibleEntry entry;
      if (!walk_entry(folder_path, raw, entry)) continue;
      if (entry.is_directory && !entry.is_link) {
        auto sub = std::make_unique<Folder>();
        sub->name = raw.name;
        sub->parent = &folder;
        sub->position = folder.position;
        sub->position.push_back(static_cast<uint32_t>(folder.items.size()));
        folder.items.push_back({{}, std::nullopt, std::move(sub), nullptr});
      } else if (std::optional<Candidate> candidate = rule_(entry)) {
        folder.items.push_back({std::move(*candidate), std::nullopt, nullptr, nullptr});
        ++files;
      }
    }
    if (files > 0 && listing->folder.get() >= 0) {
      folder.fd = std::move(listing->folder);
      ++open_folders_;
    }
    // Consecutive files in chunks; reserved whole, so the chunks' addresses hold.
    folder.chunks.reserve((files + kChunkFiles - 1) / kChunkFiles);
    for (uint32_t i = 0; i < folder.items.size(); ++i) {
      Item& item = folder.items[i];
      if (item.folder) {
        jobs.push_back(Job{item.folder->position, item.folder.get(), nullptr});
        continue;
      }
      if (folder.chunks.empty() || folder.chunks.back().files == kChunkFiles) {
        folder.chunks.push_back({i, i, 0, 0, false, false});
        jobs.push_back(
            Job{chunk_key(folder, folder.chunks.back()), &folder, &folder.chunks.back()});
      }
      Chunk& chunk = folder.chunks.back();
      chunk.end = i + 1;
      ++chunk.files;
      item.chunk = &chunk;
    }
    return jobs;
  }

  const CandidateRule& rule_;
  const LineMatching& matching_;
  // Destroyed only after the workers have ended.
  Folder root_;
  const unsigned workers_;
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable judged_;
  bool closing_ = false;
  // The folder or chunk the collecting thread waits for, if it waits.
  const void* awaited_target_ = nullptr;
  std::atomic<bool> stopping_ = false;
  // Folders whose descriptors are kept (see Folder::fd).
  std::atomic<int> open_folders_ = 0;
  // Jobs not yet taken, a heap by walk order.
  std::vector<Job> queue_;
  // Files taken by the workers and not yet collected.
  size_t outstanding_ = 0;
  // Matching files of the chunks among those, once judged.
  size_t held_ = 0;
  // Where in walk order the collecting thread waits.
  std::vector<uint32_t> awaited_;
  // The first failure of a worker (out of memory, say), which becomes the command's error.
  std::optional<std::string> failure_;
  // Last, so that it ends (the workers joined) before anything they use goes.
  std::optional<SearchCrew> crew_;
};

// The JSON text of a match or of a file without its matches, as the reply writes it.
std::size_t json_bytes(const SearchMatch& match) {
  constexpr std::size_t kKeys =
      sizeof(R"({"lineNumber":,"lineContent":"","matchStart":,"matchEnd":})") - 1;
  return kKeys + 30 + framework::json_escaped_size(match.line_content);
}

std::size_t json_bytes_without_matches(const FileSearchResult& result) {
  constexpr std::size_t kKeys =
      sizeof(R"({"filePath":"","fileName":"","matches":[],"truncated":true},)") - 1;
  return kKeys + framework::json_escaped_size(result.file_path) +
         framework::json_escaped_size(result.file_name);
}

}  // namespace

bool add_within_reply_bound(std::vector<FileSearchResult>& results, FileSearchResult result,
                            std::size_t& used) {
  used += json_bytes_without_matches(result);
  std::size_t kept = 0;
  for (; kept < result.matches.size(); ++kept) {
    const std::size_t size = json_bytes(result.matches[kept]) + 1;
    if (used + size > kSearchReplyBytes) break;
    used += size;
  }
  const bool whole = kept == result.matches.size() && used <= kSearchReplyBytes;
  if (!whole) {
    result.matches.resize(kept);
    result.truncated = true;
  }
  results.push_back(std::move(result));
  return whole;
}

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

CommandResult<std::vector<FileSearchResult>> search_walk(const std::string& path,
                                                         const CandidateRule& rule,
                                                         const LineMatching& matching,
                                                         unsigned workers) {
  if (workers <= 1) return search_on_this_thread(path, rule, matching);
  VisibleEntry root;
  if (!walk_root_entry(path, root) || !root.is_directory) return std::vector<FileSearchResult>{};
  // The starting folder is a folder, so it is never a candidate itself.
  try {
    ParallelSearch search(rule, matching, workers);
    return search.run(path);
  } catch (...) {
    return command_error(search_failure_message(std::current_exception()));
  }
}

}  // namespace tavin
