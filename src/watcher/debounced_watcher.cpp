#include "watcher/debounced_watcher.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "base/listing_prefetch.hpp"
#include "base/search_threads.hpp"

namespace tavin {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Reading an entry (open, read, close without writing) is no change; the page reads the files it
// is told about, so reporting reads would feed back into itself.
constexpr uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM |
                                IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_EXCL_UNLINK;

std::string errno_text(int err) { return std::system_category().message(err); }

std::string add_watch_error_text(int err) {
  if (err == ENOSPC) return "the system's limit on inotify watches is reached";
  return errno_text(err);
}

bool is_below(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         (folder.ends_with('/') || path[folder.size()] == '/');
}

struct Pending {
  fs::path path;
  Clock::time_point last_change;
  Clock::time_point period_start;
};

}  // namespace

struct DebouncedWatcher::Impl {
  Impl(std::chrono::milliseconds debounce_time, BatchHandler batch_handler, int inotify, int stop)
      : debounce(debounce_time),
        tick(std::max(std::chrono::milliseconds(1), debounce_time / 4)),
        handler(std::move(batch_handler)),
        inotify_fd(inotify),
        stop_fd(stop),
        epoch(Clock::now()) {}

  ~Impl() {
    if (thread.joinable()) {
      uint64_t one = 1;
      [[maybe_unused]] auto written = ::write(stop_fd, &one, sizeof one);
      thread.join();
    }
    ::close(inotify_fd);
    ::close(stop_fd);
  }

  const std::chrono::milliseconds debounce;
  // Due paths are handed over on a coarse grid, so changes made close together share a batch.
  const std::chrono::milliseconds tick;
  const BatchHandler handler;
  const int inotify_fd;
  const int stop_fd;
  const Clock::time_point epoch;
  std::thread thread;

  // Watched folders, shared by the command thread (first watch) and the watch's thread.
  std::mutex mutex;
  std::unordered_map<int, fs::path> folder_by_wd;
  std::unordered_map<std::string, int> wd_by_folder;

  // Only the watch's thread touches these.
  std::unordered_map<std::string, Pending> pending;

  // Watches `folder` and lists it: its folders go to `below` and, when `found` is given, every
  // entry. The watch comes first, so nothing made while the folder is listed goes unseen. A
  // folder gone again or not ours to read is skipped; only the root's failure, or running out of
  // watches or memory, is an error. `maps` guards the watch tables while several threads walk.
  std::optional<std::string> watch_folder(const fs::path& folder, bool root,
                                          std::vector<fs::path>& below,
                                          std::vector<fs::path>* found, std::mutex* maps) {
    uint32_t mask = kWatchMask | IN_ONLYDIR | (root ? 0u : IN_DONT_FOLLOW);
    int wd = inotify_add_watch(inotify_fd, folder.c_str(), mask);
    if (wd < 0) {
      int err = errno;
      if (root || err == ENOSPC || err == ENOMEM) return add_watch_error_text(err);
      return std::nullopt;
    }
    {
      std::unique_lock<std::mutex> guard;
      if (maps != nullptr) guard = std::unique_lock<std::mutex>(*maps);
      auto known = folder_by_wd.find(wd);
      if (known != folder_by_wd.end() && known->second != folder) return std::nullopt;  // twice
      folder_by_wd[wd] = folder;
      wd_by_folder[folder.native()] = wd;
    }

    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return std::nullopt;
    while (dirent* entry = ::readdir(listing)) {
      std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      bool is_folder = entry->d_type == DT_DIR;
      if (!is_folder && found == nullptr && entry->d_type != DT_UNKNOWN) continue;
      fs::path child = folder / name;
      if (entry->d_type == DT_UNKNOWN) {
        struct stat info;
        is_folder = ::lstat(child.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
      }
      if (found != nullptr) found->push_back(child);
      if (is_folder) below.push_back(std::move(child));
    }
    ::closedir(listing);
    return std::nullopt;
  }

  // Adds watches for a folder that appeared below the root and the folders below it. `found`
  // collects every entry below `top`: it may already hold entries made before its watch existed.
  std::expected<void, std::string> add_tree(const fs::path& top, std::vector<fs::path>& found) {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<fs::path> stack{top};
    while (!stack.empty()) {
      fs::path folder = std::move(stack.back());
      stack.pop_back();
      auto failed = watch_folder(folder, false, stack, &found, nullptr);
      if (failed) return std::unexpected(*failed);
    }
    return {};
  }

  // The first watch of a folder, on a few threads: a large project has thousands of folders to
  // list, and the caller (the window) waits for all of them.
  std::expected<void, std::string> add_first_tree(const fs::path& top, unsigned threads) {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<fs::path> stack;
    if (auto failed = watch_folder(top, true, stack, nullptr, nullptr))
      return std::unexpected(*failed);
    if (stack.empty()) return {};

    std::mutex walk;
    std::mutex maps;
    std::condition_variable changed;
    unsigned busy = 0;
    std::optional<std::string> error;
    auto work = [&] {
      std::unique_lock<std::mutex> guard(walk);
      for (;;) {
        changed.wait(guard, [&] { return error || !stack.empty() || busy == 0; });
        if (error || stack.empty()) break;
        fs::path folder = std::move(stack.back());
        stack.pop_back();
        ++busy;
        guard.unlock();
        std::vector<fs::path> below;
        std::optional<std::string> failed;
        try {
          failed = watch_folder(folder, false, below, nullptr, &maps);
        } catch (const std::exception& e) {
          failed = e.what();
        }
        guard.lock();
        --busy;
        if (failed && !error) error = std::move(failed);
        for (auto& child : below) stack.push_back(std::move(child));
        changed.notify_all();
      }
      changed.notify_all();
    };
    if (threads <= 1) {
      work();
    } else {
      SearchCrew crew(threads, work);
    }
    if (error) return std::unexpected(*error);
    return {};
  }

  void remove_tree(const fs::path& top) {
    std::lock_guard<std::mutex> lock(mutex);
    const std::string& key = top.native();
    for (auto it = wd_by_folder.begin(); it != wd_by_folder.end();) {
      if (it->first == key || is_below(it->first, key)) {
        inotify_rm_watch(inotify_fd, it->second);
        folder_by_wd.erase(it->second);
        it = wd_by_folder.erase(it);
      } else {
        ++it;
      }
    }
  }

  void forget_wd(int wd) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = folder_by_wd.find(wd);
    if (it == folder_by_wd.end()) return;
    wd_by_folder.erase(it->second.native());
    folder_by_wd.erase(it);
  }

  std::optional<fs::path> folder_of(int wd) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = folder_by_wd.find(wd);
    if (it == folder_by_wd.end()) return std::nullopt;
    return it->second;
  }

  void changed(const fs::path& path, Clock::time_point now) {
    auto [it, inserted] = pending.try_emplace(path.native(), Pending{path, now, now});
    if (!inserted) it->second.last_change = now;
  }

  void handle_event(const inotify_event& event, Clock::time_point now,
                    std::vector<WatchError>& errors) {
    if (event.mask & IN_Q_OVERFLOW) {
      errors.push_back({"the system's queue of file events overflowed; changes were lost"});
      return;
    }
    if (event.mask & IN_IGNORED) {
      forget_wd(event.wd);
      return;
    }
    std::optional<fs::path> folder = folder_of(event.wd);
    if (!folder) return;
    fs::path path = event.len > 0 ? *folder / event.name : *folder;
    if ((event.mask & IN_ISDIR) && (event.mask & (IN_DELETE | IN_MOVED_FROM))) remove_tree(path);
    if ((event.mask & IN_ISDIR) && (event.mask & (IN_CREATE | IN_MOVED_TO))) {
      std::vector<fs::path> found;
      auto added = add_tree(path, found);
      if (!added) errors.push_back({added.error()});
      for (const auto& entry : found) changed(entry, now);
    }
    changed(path, now);
  }

  // Drains the inotify queue. Returns false when the descriptor failed for good.
  bool read_events(std::vector<WatchError>& errors) {
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      ssize_t got = ::read(inotify_fd, buffer, sizeof buffer);
      if (got < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN) return true;
        errors.push_back({errno_text(errno)});
        return false;
      }
      if (got == 0) return true;
      Clock::time_point now = Clock::now();
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        handle_event(*event, now, errors);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

  std::vector<DebouncedEvent> take_due(Clock::time_point now) {
    std::vector<DebouncedEvent> due;
    for (auto it = pending.begin(); it != pending.end();) {
      Pending& entry = it->second;
      if (now - entry.last_change >= debounce) {
        due.push_back({std::move(entry.path), DebouncedEventKind::Settled});
        it = pending.erase(it);
        continue;
      }
      if (now - entry.period_start >= debounce) {
        due.push_back({entry.path, DebouncedEventKind::Continuing});
        entry.period_start = now;
      }
      ++it;
    }
    return due;
  }

  std::optional<Clock::time_point> next_wake() const {
    std::optional<Clock::time_point> earliest;
    for (const auto& [key, entry] : pending) {
      // Settles at last_change + debounce; reported as continuing at period_start + debounce.
      Clock::time_point due = std::min(entry.last_change, entry.period_start) + debounce;
      if (!earliest || due < *earliest) earliest = due;
    }
    if (!earliest) return std::nullopt;
    auto steps = (*earliest - epoch + tick - Clock::duration(1)) / tick;
    return epoch + steps * tick;
  }

  void deliver(const DebounceBatch& batch) {
    try {
      handler(batch);
    } catch (...) {
      // A failing handler must not end the watch or the process.
    }
  }

  void run() {
    bool inotify_alive = true;
    for (;;) {
      // Due paths are only handed over at the wake time, not whenever new events arrive, so
      // a burst of changes settles in a few batches.
      std::optional<Clock::time_point> wake = next_wake();
      int timeout_ms = -1;
      if (wake) {
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(*wake - Clock::now());
        timeout_ms = static_cast<int>(std::max<int64_t>(0, wait.count()));
      }
      pollfd fds[2] = {{stop_fd, POLLIN, 0}, {inotify_fd, POLLIN, 0}};
      int ready = ::poll(fds, inotify_alive ? 2 : 1, timeout_ms);
      if (ready < 0 && errno != EINTR) return;
      if (fds[0].revents != 0) return;
      std::vector<WatchError> errors;
      if (inotify_alive && fds[1].revents != 0) inotify_alive = read_events(errors);
      if (!errors.empty()) deliver(DebounceBatch(std::move(errors)));
      Clock::time_point now = Clock::now();
      if (!wake || now < *wake) continue;
      auto due = take_due(now);
      if (!due.empty()) deliver(DebounceBatch(std::move(due)));
    }
  }
};

DebouncedWatcher::DebouncedWatcher(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

DebouncedWatcher::~DebouncedWatcher() = default;

std::expected<std::unique_ptr<DebouncedWatcher>, std::string> DebouncedWatcher::create(
    std::chrono::milliseconds debounce, BatchHandler handler) {
  int inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify < 0) return std::unexpected(errno_text(errno));
  int stop = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (stop < 0) {
    int err = errno;
    ::close(inotify);
    return std::unexpected(errno_text(err));
  }
  auto impl = std::make_unique<Impl>(debounce, std::move(handler), inotify, stop);
  try {
    impl->thread = std::thread([raw = impl.get()] { raw->run(); });
  } catch (const std::system_error& error) {
    return std::unexpected(std::string(error.what()));
  }
  return std::unique_ptr<DebouncedWatcher>(new DebouncedWatcher(std::move(impl)));
}

std::expected<void, std::string> DebouncedWatcher::watch_recursive(const fs::path& folder) {
  return impl_->add_first_tree(folder, tree_listing_threads());
}

}  // namespace tavin
