#pragma once

#include <concepts>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

#include "framework/json_text.hpp"

namespace tavin::framework {

// Compact JSON text of a body's success value. Records provide `to_json(nlohmann::ordered_json&,
// const Record&)` beside their definition (keys in declaration order, absent values as null), or
// `append_json(std::string&, const Record&)` writing the same text directly.
template <class T>
std::string reply_json(const T& value) {
  constexpr auto replace = nlohmann::ordered_json::error_handler_t::replace;
  if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::nullopt_t>) {
    return "null";
  } else if constexpr (std::is_same_v<T, nlohmann::json> ||
                       std::is_same_v<T, nlohmann::ordered_json>) {
    return value.dump(-1, ' ', false, replace);
  } else if constexpr (requires {
                         value.has_value();
                         *value;
                         typename T::value_type;
                       }) {
    return value.has_value() ? reply_json(*value) : std::string("null");
  } else if constexpr (std::is_same_v<T, std::string>) {
    // Written straight from the body's text: a whole file is not copied into a JSON value first.
    std::string out;
    append_json_string(out, value);
    return out;
  } else if constexpr (requires(std::string & out) { append_json(out, value); }) {
    // Records with a direct writer beside them (large trees).
    std::string out;
    append_json(out, value);
    return out;
  } else {
    nlohmann::ordered_json j = value;
    return j.dump(-1, ' ', false, replace);
  }
}

}  // namespace tavin::framework
