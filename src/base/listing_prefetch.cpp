/*
 * Lists folders on worker threads ahead of a tree walk that calls take for each folder in its own
 * order. take hands over a finished listing or waits for one in progress. It lists the folder
 * itself when it was never queued, only queued, or failed on a worker. Either way queue_below then
 * queues the entered subfolders. All shared state sits under mutex_: queued_ wakes workers and
 * listed_ wakes a waiting take.
 */
#include "base/listing_prefetch.hpp"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "base/path_names.hpp"
#include "base/tree_order.hpp"
#include "framework/json_text.hpp"

namespace tavin {

namespace {

// Threads as set for tests, plus one; 0 when not set.
std::atomic<unsigned> chosen_threads = 0;

}  // namespace

void set_tree_listing_threads(std::optional<unsigned> threads) {
  // The count is stored plus one so an explicit 0 stays apart from unset: a choice of 0 stores 1
  // and reads back as 0, while nothing stores 0.
  chosen_threads.store(threads ? *threads + 1 : 0, std::memory_order_relaxed);
}

unsigned tree_listing_threads() {
  if (const unsigned chosen = chosen_threads.load(std::memory_order_relaxed)) return chosen - 1;
  // Unset means one thread per core, clamped to 1..8, so a hardware_concurrency of 0 still gives
  // 1.
  return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

std::optional<DirectoryListing> sorted_listing(const std::string& path) {
  std::optional<DirectoryListing> listing = list_directory(path);
  if (!listing) return listing;
  sort_directory_entries(listing->entries);
  // Holds when json_escaped_size reports every name at its own length, so no name needs escaping.
  listing->plain_names =
      std::all_of(listing->entries.begin(), listing->entries.end(), [](const DirectoryEntry& e) {
        return framework::json_escaped_size(e.name) == e.name.size();
      });
  return listing;
}

ListingPrefetch::ListingPrefetch(Enters enters, unsigned threads)
    : enters_(std::move(enters)), max_threads_(threads) {}

ListingPrefetch::~ListingPrefetch() {
  {
    // Setting closing_ and clearing the queue under the lock makes each woken worker return
    // instead of taking another path.
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
    waiting_.clear();
  }
  queued_.notify_all();
  crew_.reset();
}

std::optional<DirectoryListing> ListingPrefetch::take(const std::string& path) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto found = slots_.find(path);
  // A slot being listed or done is waited for rather than listed twice; a failed worker listing
  // falls through, so this thread lists the folder and meets the failure itself.
  if (found != slots_.end() && found->second.state != State::queued) {
    Slot& slot = found->second;
    listed_.wait(lock, [&] { return slot.state == State::done; });
    std::optional<DirectoryListing> listing = std::move(slot.listing);
    const bool failed = slot.failed;
    slots_.erase(found);
    if (!failed) return listing;
  } else if (found != slots_.end()) {
    // Not started yet: listed here, and the workers pass it over.
    slots_.erase(found);
  }
  lock.unlock();
  std::optional<DirectoryListing> listing = sorted_listing(path);
  lock.lock();
  // Runs under the lock; a folder whose identity was already expanded queues nothing again.
  queue_below(path, listing);
  return listing;
}

void ListingPrefetch::queue_below(const std::string& path,
                                  const std::optional<DirectoryListing>& listing) {
  // Keying on device and inode stops a folder reached under a second path from being expanded
  // twice.
  if (closing_ || !listing || !expanded_.insert(listing->identity).second) return;
  const std::size_t before = waiting_.size();
  // Going through the entries in reverse leaves the first one last in waiting_, where workers pop
  // first, so listing roughly follows the walk's tree order.
  for (auto entry = listing->entries.rbegin(); entry != listing->entries.rend(); ++entry) {
    if (!entry->is_directory || entry->is_link || !enters_(*entry)) continue;
    std::string below = join_path(path, entry->name);
    // try_emplace skips a path that already has a slot, whether queued, in progress or done.
    if (slots_.try_emplace(below).second) waiting_.push_back(std::move(below));
  }
  const std::size_t added = waiting_.size() - before;
  if (added == 0) return;
  // Threads start only once some listed folder has subfolders to queue; with max_threads_ at 0,
  // queued slots stay until take erases them.
  if (!crew_ && max_threads_ > 0) {
    try {
      crew_.emplace(max_threads_, [this] { work(); });
    } catch (const std::system_error&) {
      // No thread to be had: the walk lists every folder itself.
      max_threads_ = 0;
    }
  }
  if (added == 1) {
    queued_.notify_one();
  } else {
    queued_.notify_all();
  }
}

void ListingPrefetch::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    queued_.wait(lock, [&] { return closing_ || !waiting_.empty(); });
    if (closing_) return;
    const std::string path = std::move(waiting_.back());
    waiting_.pop_back();
    auto found = slots_.find(path);
    // Skips a path that take already erased or that is no longer queued.
    if (found == slots_.end() || found->second.state != State::queued) continue;
    // Elements of the map keep their addresses while others come and go.
    Slot& slot = found->second;
    slot.state = State::listing;
    // Lists without the lock so take and other workers go on meanwhile.
    lock.unlock();
    std::optional<DirectoryListing> listing;
    bool failed = false;
    try {
      listing = sorted_listing(path);
    } catch (...) {
      // Out of memory, say: the walk lists the folder itself and meets the failure there.
      failed = true;
    }
    lock.lock();
    slot.listing = std::move(listing);
    slot.failed = failed;
    slot.state = State::done;
    // A failed listing expands nothing here; take lists it again and queues its subfolders then.
    if (!failed) queue_below(path, slot.listing);
    listed_.notify_all();
  }
}

}  // namespace tavin
