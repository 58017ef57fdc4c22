#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <utility>

namespace tavin::framework {

// Managed state: one value per type, kept for the whole run and given out by type.
class StateStore {
 public:
  // Keeps the first value registered for a type; returns false for a later one.
  template <class T>
  bool manage(std::shared_ptr<T> value) {
    return values_.emplace(std::type_index(typeid(T)), std::shared_ptr<void>(std::move(value)))
        .second;
  }

  template <class T>
  T* get() const {
    return static_cast<T*>(get(std::type_index(typeid(T))));
  }

  void* get(std::type_index type) const {
    auto it = values_.find(type);
    return it == values_.end() ? nullptr : it->second.get();
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> values_;
};

}  // namespace tavin::framework
