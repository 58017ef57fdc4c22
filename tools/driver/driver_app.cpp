/*
 * Provides the driver's application handle. emit turns each event into one JSON line, and
 * LineWriter's mutex keeps lines from different threads whole. spawn hands tasks to a fixed pool
 * of worker threads. state_ptr finds states that manage stored under their type.
 */
#include "driver_app.hpp"

#include <stdexcept>

namespace tavin::driver {

void LineWriter::write(std::string_view line) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fputc('\n', out_);
  // Flushing after every line lets a reader on a pipe see each reply or event at once.
  std::fflush(out_);
}

TaskPool::TaskPool(unsigned threads) {
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

TaskPool::~TaskPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void TaskPool::post(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void TaskPool::work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // The loop ends only when the queue is empty, so a stopping pool still runs every queued
      // task before its threads exit.
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task();
  }
}

DriverApp::DriverApp(LineWriter& out) : out_(out) {}

// Members are destroyed in reverse order, so pool_ finishes its queued tasks and joins before
// states_ releases the managed states.
DriverApp::~DriverApp() = default;

void DriverApp::emit(std::string_view event, const nlohmann::json& payload) {
  nlohmann::ordered_json line;
  line["event"] = std::string(event);
  line["payload"] = payload;
  // The replace handler turns invalid UTF-8 in strings into U+FFFD instead of throwing.
  out_.write(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void DriverApp::spawn(std::function<void()> task) { pool_.post(std::move(task)); }

void* DriverApp::state_ptr(std::type_index type) {
  auto it = states_.find(type);
  if (it == states_.end()) throw std::out_of_range("state not managed");
  return it->second.get();
}

}  // namespace tavin::driver
