#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace tavin {

struct SearchThread;

// Threads kept from one search to the next: starting and ending eight threads costs more than a
// search of a small folder. A crew runs one piece of work on several of them at once; searches
// running at the same time get threads of their own. Before the process forks, the idle threads
// end, so the child starts single-threaded and makes its own.
class SearchCrew {
 public:
  // Starts `work` on `count` threads. `work` must not throw.
  SearchCrew(unsigned count, std::function<void()> work);
  // Waits for the work to return on every thread.
  ~SearchCrew();

  SearchCrew(const SearchCrew&) = delete;
  SearchCrew& operator=(const SearchCrew&) = delete;

  void join();

 private:
  std::function<void()> work_;
  std::vector<SearchThread*> members_;
};

// How long a kept thread may stay idle before it ends (10 s unless set, as tests do).
void set_search_thread_idle_end(std::chrono::milliseconds idle);

// The threads kept now, busy or idle.
std::size_t kept_search_threads();

}  // namespace tavin
