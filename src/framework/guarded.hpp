#pragma once

#include <exception>
#include <expected>
#include <mutex>
#include <string>
#include <utility>

namespace tavin::framework {

inline constexpr const char* kPoisonedLockMessage = "poisoned lock: another task failed inside";

// A value behind a mutex that is marked poisoned when a holder leaves by an exception, so later
// holders learn that the value may be half-changed.
template <class T>
class Guarded {
 public:
  class Lock {
   public:
    Lock(Lock&&) = default;
    Lock& operator=(Lock&&) = delete;
    ~Lock() {
      if (lock_.owns_lock() && std::uncaught_exceptions() > exceptions_at_entry_) {
        owner_->poisoned_ = true;
      }
    }
    T& operator*() { return owner_->value_; }
    T* operator->() { return &owner_->value_; }

   private:
    friend class Guarded;
    explicit Lock(Guarded* owner)
        : owner_(owner), lock_(owner->mutex_), exceptions_at_entry_(std::uncaught_exceptions()) {}
    Guarded* owner_;
    std::unique_lock<std::mutex> lock_;
    int exceptions_at_entry_;
  };

  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

  // The locked value, or the poisoned-lock message when an earlier holder failed inside.
  std::expected<Lock, std::string> lock() {
    Lock held(this);
    if (poisoned_) return std::unexpected(std::string(kPoisonedLockMessage));
    return held;
  }

  bool poisoned() {
    std::lock_guard<std::mutex> g(mutex_);
    return poisoned_;
  }

 private:
  std::mutex mutex_;
  T value_{};
  bool poisoned_ = false;
};

}  // namespace tavin::framework
