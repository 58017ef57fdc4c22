/*
 * Turns JSON values into the texts used in mismatch messages and reads typed arguments out of
 * them. format_float and quote_string print the numbers and strings that describe_value embeds,
 * and the error builders wrap describe_value in the fixed phrasings that each JsonReader
 * specialisation returns on a mismatch. parse_json_limited is the entry for request text: it
 * parses with a callback that counts nesting and aborts through a private exception type once the
 * limit is passed.
 */
#include "framework/json_reader.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace tavin::framework {

std::string format_float(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The sign comes from signbit so that negative zero prints as "-0.0"; everything below works on
  // the magnitude.
  std::string out = std::signbit(value) ? "-" : "";
  if (value == 0) return out + "0.0";

  char buf[64];
  // Scientific form gives the shortest round-trip digits with one before the point, e.g. 1234.5
  // gives "1.2345e+03"; the buffer is far larger than any double needs, so the result code is
  // ignored.
  auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  (void)ec;
  std::string_view sci(buf, static_cast<std::size_t>(end - buf));
  std::size_t e_pos = sci.find('e');
  std::string digits;
  // Drops the point to leave only the significant digits, "12345" in that example.
  for (char c : sci.substr(0, e_pos)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  // Skips a leading '+', which from_chars does not accept; "e+03" yields 3 and "e-07" yields -7.
  std::from_chars(sci.data() + e_pos + 1 + (sci[e_pos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                  exponent);

  const int length = static_cast<int>(digits.size());
  const int k = exponent - (length - 1);  // value = digits * 10^k
  const int kk = length + k;              // 10^(kk-1) <= value < 10^kk
  // Whole numbers below 1e16: 100 gives digits "1", k 2 and kk 3, so "1" plus two zeros plus ".0".
  if (k >= 0 && kk <= 16) {
    out += digits;
    out.append(static_cast<std::size_t>(kk - length), '0');
    out += ".0";
  } else if (kk > 0 && kk <= 16) {
    out += digits.substr(0, static_cast<std::size_t>(kk));
    out += '.';
    out += digits.substr(static_cast<std::size_t>(kk));
  } else if (kk > -5 && kk <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-kk), '0');
    out += digits;
  } else {
    out += digits[0];
    if (length > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    out += std::to_string(kk - 1);
  }
  return out;
}

namespace {

// Decodes one UTF-8 sequence; JSON text has been validated, so a bad byte is taken as itself.
char32_t next_code_point(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  unsigned char b0 = byte(i);
  // The lead byte's high bits give the number of continuation bytes; a continuation byte or an
  // invalid lead gets -1.
  int extra = b0 < 0x80           ? 0
              : (b0 >> 5) == 0x6  ? 1
              : (b0 >> 4) == 0xE  ? 2
              : (b0 >> 3) == 0x1E ? 3
                                  : -1;
  // ASCII, a byte that cannot start a sequence, or a sequence running past the end is consumed
  // alone and returned as its byte value; continuation bytes are not checked.
  if (extra <= 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
    ++i;
    return b0;
  }
  // Keeps the lead byte's payload bits, mask 0x1F for two-byte, 0x0F for three-byte and 0x07 for
  // four-byte sequences, then shifts in six bits per continuation byte.
  char32_t cp = b0 & (0x3F >> extra);
  for (int n = 1; n <= extra; ++n) cp = (cp << 6) | (byte(i + static_cast<std::size_t>(n)) & 0x3F);
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

// Characters shown escaped: controls, format characters, separators other than the space,
// private use, and combining marks.
bool shown_escaped(char32_t c) {
  // Control characters of the low range and of the range just above ASCII.
  if (c < 0x20 || in(c, 0x7F, 0x9F)) return true;
  if (c == 0xA0 || c == 0xAD || c == 0x1680 || in(c, 0x2000, 0x200F) || in(c, 0x2028, 0x202F) ||
      in(c, 0x205F, 0x206F) || c == 0x3000 || c == 0xFEFF || in(c, 0xFFF9, 0xFFFB) ||
      in(c, 0x0600, 0x0605) || c == 0x061C || c == 0x06DD || c == 0x070F || c == 0x180E ||
      in(c, 0xE0000, 0xE007F)) {
    return true;
  }
  // Private use: the BMP area and everything from plane 15 up.
  if (in(c, 0xE000, 0xF8FF) || c >= 0xF0000) return true;
  if (in(c, 0x0300, 0x036F) || in(c, 0x1AB0, 0x1AFF) || in(c, 0x1DC0, 0x1DFF) ||
      in(c, 0x20D0, 0x20FF) || in(c, 0xFE00, 0xFE0F) || in(c, 0xFE20, 0xFE2F) ||
      in(c, 0xE0100, 0xE01EF)) {
    return true;
  }
  // Noncharacters at the end of the BMP, and surrogate code points, which a decoded ill-formed
  // sequence can produce.
  return c == 0xFFFE || c == 0xFFFF || in(c, 0xD800, 0xDFFF);
}

}  // namespace

std::string quote_string(std::string_view text) {
  std::string out = "\"";
  // i is advanced by next_code_point one whole sequence at a time; start remembers where it began,
  // so unescaped characters are copied as their original bytes.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = i;
    char32_t c = next_code_point(text, i);
    switch (c) {
      case '"':
        out += "\\\"";
        // continue goes straight to the next character, past the generic escape test below.
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case 0:
        out += "\\0";
        continue;
      default:
        break;
    }
    if (shown_escaped(c)) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(c));
      out += buf;
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  out += '"';
  return out;
}

std::string describe_value(const nlohmann::json& value) {
  using value_t = nlohmann::json::value_t;
  switch (value.type()) {
    case value_t::null:
    case value_t::discarded:
      return "null";
    case value_t::boolean:
      return value.get<bool>() ? "boolean `true`" : "boolean `false`";
    case value_t::number_unsigned:
      // Signed and unsigned integers both read as "integer"; floats go through format_float, so
      // 1.0 reads "floating point `1.0`".
      return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
    case value_t::number_integer:
      return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
    case value_t::number_float:
      return "floating point `" + format_float(value.get<double>()) + "`";
    case value_t::string:
      return "string " + quote_string(value.get_ref<const std::string&>());
    case value_t::array:
    case value_t::binary:
      return "sequence";
    case value_t::object:
      return "map";
  }
  // Reached only for a type value outside the listed enumerators, so every path returns a text.
  return "null";
}

namespace {

struct TooDeep {};

}  // namespace

std::expected<nlohmann::json, std::string> parse_json_limited(std::string_view text) {
  using event_t = nlohmann::json::parse_event_t;
  std::size_t depth = 0;
  // Counts open arrays and objects; returning true keeps every value, so the parsed result is
  // unaffected by the watch.
  const nlohmann::json::parser_callback_t watch = [&](int, event_t event, nlohmann::json&) {
    if (event == event_t::object_start || event == event_t::array_start) {
      // Throws at the first opener that would make more than kMaxJsonDepth levels open, so exactly
      // that many still parse.
      if (++depth > kMaxJsonDepth) throw TooDeep{};
    } else if (event == event_t::object_end || event == event_t::array_end) {
      --depth;
    }
    return true;
  };
  try {
    // The callback's exception escapes parse and is caught below; parser errors arrive as
    // nlohmann::json::exception.
    return nlohmann::json::parse(text.begin(), text.end(), watch);
  } catch (const TooDeep&) {
    return std::unexpected("nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  } catch (const nlohmann::json::exception& e) {
    return std::unexpected(std::string(e.what()));
  }
}

std::string invalid_type(const nlohmann::json& found, std::string_view expected) {
  return "invalid type: " + describe_value(found) + ", expected " + std::string(expected);
}

std::string invalid_length(std::size_t length, std::string_view expected) {
  return "invalid length " + std::to_string(length) + ", expected " + std::string(expected);
}

std::string missing_field(std::string_view name) {
  return "missing field `" + std::string(name) + "`";
}

std::expected<std::string, std::string> JsonReader<std::string>::read(const nlohmann::json& value) {
  if (!value.is_string()) return std::unexpected(invalid_type(value, "a string"));
  return value.get<std::string>();
}

std::expected<double, std::string> JsonReader<double>::read(const nlohmann::json& value) {
  // Integers are accepted too and converted to double.
  if (!value.is_number()) return std::unexpected(invalid_type(value, "f64"));
  return value.get<double>();
}

std::expected<bool, std::string> JsonReader<bool>::read(const nlohmann::json& value) {
  if (!value.is_boolean()) return std::unexpected(invalid_type(value, "a boolean"));
  return value.get<bool>();
}

std::expected<std::vector<std::string>, std::string> JsonReader<std::vector<std::string>>::read(
    const nlohmann::json& value) {
  if (!value.is_array()) return std::unexpected(invalid_type(value, "a sequence"));
  std::vector<std::string> out;
  // The first element that is not a string ends the read with that element's mismatch text, with
  // no index added.
  out.reserve(value.size());
  for (const auto& element : value) {
    auto item = JsonReader<std::string>::read(element);
    if (!item) return std::unexpected(std::move(item.error()));
    out.push_back(std::move(*item));
  }
  return out;
}

}  // namespace tavin::framework
