#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/directory_listing.hpp"
#include "base/search_threads.hpp"

namespace tavin {

// Lists the folders below a tree's root on a few threads ahead of the walk that builds the
// tree. The walk still asks for every listing itself, in its own order, and decides on its own
// which folders it enters: a listing made ahead is only handed over, so the tree is the one a
// walk listing each folder as it comes would give.
class ListingPrefetch {
 public:
  // `enters` tells which real (not linked) folder entries the walk goes into.
  using Enters = std::function<bool(const DirectoryEntry&)>;
  ListingPrefetch(Enters enters, unsigned threads);
  ~ListingPrefetch();
  ListingPrefetch(const ListingPrefetch&) = delete;
  ListingPrefetch& operator=(const ListingPrefetch&) = delete;

  // The listing of `path`, its entries in tree order (sort_directory_entries); nothing when the
  // folder cannot be listed. Each path is handed over once; asking again lists it again.
  std::optional<DirectoryListing> take(const std::string& path);

 private:
  enum class State { queued, listing, done };
  struct Slot {
    State state = State::queued;
    bool failed = false;
    std::optional<DirectoryListing> listing;
  };

  void work();
  // Queues the folders below a listed one, unless that folder was listed before.
  void queue_below(const std::string& path, const std::optional<DirectoryListing>& listing);

  Enters enters_;
  unsigned max_threads_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable listed_;
  std::unordered_map<std::string, Slot> slots_;
  // Paths waiting, the next one last: the walk's order, roughly.
  std::vector<std::string> waiting_;
  std::unordered_set<FolderIdentity, FolderIdentityHash> expanded_;
  bool closing_ = false;
  // Threads kept from one tree to the next (and shared with the search): starting and ending
  // eight threads for each tree cost more than listing a small one.
  std::optional<SearchCrew> crew_;
};

// How many threads list folders ahead of a tree's walk from here on, for tests comparing with
// the walk alone (0); nothing goes back to one per core, at most 8.
void set_tree_listing_threads(std::optional<unsigned> threads);
unsigned tree_listing_threads();

// A folder's listing in tree order, made on the calling thread, plain_names set.
std::optional<DirectoryListing> sorted_listing(const std::string& path);

}  // namespace tavin
