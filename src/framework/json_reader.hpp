#pragma once

// Reading typed values out of JSON arguments, with the mismatch texts the page has always
// received: "invalid type: integer `1`, expected a string", "missing field `regex`",
// "invalid length 2, expected struct SearchOptions with 4 elements".

#include <array>
#include <cstddef>
#include <expected>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace tavin::framework {

// A number as the reader prints floats: shortest round-trip digits, ".0" on whole numbers,
// exponent form from 1e16 up and below 1e-5 ("1e20", "1.5e-7").
std::string format_float(double value);

// A string the way the reader quotes it: in double quotes, with \" \\ \n \r \t \0 escaped and
// characters that do not print as \u{hex}.
std::string quote_string(std::string_view text);

// The kind of value found: "null", "boolean `true`", "integer `1`", "floating point `1.5`",
// "string \"x\"", "sequence", "map".
std::string describe_value(const nlohmann::json& value);

// "invalid type: <found>, expected <expected>".
std::string invalid_type(const nlohmann::json& found, std::string_view expected);

// "invalid length <n>, expected <expected>".
std::string invalid_length(std::size_t length, std::string_view expected);

// "missing field `<name>`".
std::string missing_field(std::string_view name);

// How deep the arrays and objects of a request may nest. Copying, comparing or writing a value
// recurses once per level, so a request nested 100,000 deep would end the process.
inline constexpr std::size_t kMaxJsonDepth = 512;

// Parses JSON text nesting at most kMaxJsonDepth deep. The error is the reason: the parser's
// message, or "nesting deeper than 512 levels".
std::expected<nlohmann::json, std::string> parse_json_limited(std::string_view text);

// Reads a T from a JSON value; specialised per argument type. Each specialisation has
// `static std::expected<T, std::string> read(const nlohmann::json&)` giving the mismatch text.
template <class T>
struct JsonReader;

template <>
struct JsonReader<std::string> {
  static std::expected<std::string, std::string> read(const nlohmann::json& value);
};

template <>
struct JsonReader<double> {
  static std::expected<double, std::string> read(const nlohmann::json& value);
};

template <>
struct JsonReader<bool> {
  static std::expected<bool, std::string> read(const nlohmann::json& value);
};

template <>
struct JsonReader<std::vector<std::string>> {
  static std::expected<std::vector<std::string>, std::string> read(const nlohmann::json& value);
};

// null is absent; anything else is read as a T.
template <class T>
struct JsonReader<std::optional<T>> {
  static std::expected<std::optional<T>, std::string> read(const nlohmann::json& value) {
    if (value.is_null()) return std::optional<T>{};
    auto inner = JsonReader<T>::read(value);
    if (!inner) return std::unexpected(std::move(inner.error()));
    return std::optional<T>(std::move(*inner));
  }
};

// Reads a record of named fields, given either as an object (fields by key, unknown keys
// ignored, every field required) or as an array of the field values in declaration order.
// `struct_name` is the record's name as the texts show it ("SearchOptions").
template <class... Fields>
std::expected<std::tuple<Fields...>, std::string> read_record(
    const nlohmann::json& value, std::string_view struct_name,
    const std::array<std::string_view, sizeof...(Fields)>& keys);

namespace detail {

template <std::size_t I, class Tuple, class Seen>
std::optional<std::string> read_field_at(std::size_t index, const nlohmann::json& value, Tuple& out,
                                         Seen& seen) {
  if constexpr (I < std::tuple_size_v<Tuple>) {
    if (index == I) {
      auto field = JsonReader<std::tuple_element_t<I, Tuple>>::read(value);
      if (!field) return std::move(field.error());
      std::get<I>(out) = std::move(*field);
      seen[I] = true;
      return std::nullopt;
    }
    return read_field_at<I + 1>(index, value, out, seen);
  } else {
    return std::nullopt;
  }
}

}  // namespace detail

template <class... Fields>
std::expected<std::tuple<Fields...>, std::string> read_record(
    const nlohmann::json& value, std::string_view struct_name,
    const std::array<std::string_view, sizeof...(Fields)>& keys) {
  constexpr std::size_t count = sizeof...(Fields);
  std::tuple<Fields...> out{};
  std::array<bool, count> seen{};
  std::string expected = "struct " + std::string(struct_name);
  if (value.is_object()) {
    // Fields are read in the object's key order, so a mistyped field is reported before a
    // missing one; missing fields are then reported in declaration order.
    for (const auto& [key, field] : value.items()) {
      for (std::size_t i = 0; i < count; ++i) {
        if (key != keys[i]) continue;
        if (auto error = detail::read_field_at<0>(i, field, out, seen)) {
          return std::unexpected(std::move(*error));
        }
        break;
      }
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (!seen[i]) return std::unexpected(missing_field(keys[i]));
    }
    return out;
  }
  if (value.is_array()) {
    for (std::size_t i = 0; i < count; ++i) {
      if (i >= value.size()) {
        return std::unexpected(invalid_length(i, expected + " with " + std::to_string(count) +
                                                     (count == 1 ? " element" : " elements")));
      }
      if (auto error = detail::read_field_at<0>(i, value[i], out, seen)) {
        return std::unexpected(std::move(*error));
      }
    }
    if (value.size() != count) {
      return std::unexpected(invalid_length(value.size(), "fewer elements in array"));
    }
    return out;
  }
  return std::unexpected(invalid_type(value, expected));
}

}  // namespace tavin::framework
