/*
 * Tests the JSON reader helpers: float formatting, string quoting, the wording of type-mismatch
 * errors, reading plain values, and reading records from objects or arrays. The error texts
 * asserted here are the same ones the plugin and router tests expect inside "invalid args"
 * replies.
 */
#include "framework/json_reader.hpp"

#include <gtest/gtest.h>

namespace tavin::framework {
namespace {

using nlohmann::json;

TEST(JsonReader, PrintsFloatsAsTheReaderDoes) {
  // Whole numbers keep ".0", and negative zero keeps its sign. Plain notation runs up to 1e15 and
  // down to 0.00001; beyond those, an exponent without "+" or padding is used. The shortest
  // round-trip digits are printed, as in 667.3333333333334.
  const std::pair<double, const char*> cases[] = {
      {1.5, "1.5"},
      {1.0, "1.0"},
      {100.0, "100.0"},
      {-0.0, "-0.0"},
      {0.1, "0.1"},
      {1e15, "1000000000000000.0"},
      {1e16, "1e16"},
      {1.5e17, "1.5e17"},
      {0.0001, "0.0001"},
      {0.00001, "0.00001"},
      {0.000001, "1e-6"},
      {1.25e-7, "1.25e-7"},
      {123456.789, "123456.789"},
      {-2.5, "-2.5"},
      {1e300, "1e300"},
      {667.3333333333334, "667.3333333333334"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(format_float(value), text) << text;
}

TEST(JsonReader, QuotesStringsAsTheReaderDoes) {
  EXPECT_EQ(quote_string("x"), "\"x\"");
  // Quote, backslash, newline, tab and carriage return get backslash escapes, and NUL becomes \0.
  EXPECT_EQ(quote_string("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(quote_string("l1\nl2\t\r"), "\"l1\\nl2\\t\\r\"");
  EXPECT_EQ(quote_string(std::string("a\0b", 3)), "\"a\\0b\"");
  EXPECT_EQ(quote_string("\x01\x7f"), "\"\\u{1}\\u{7f}\"");
  // Printable non-ASCII characters are kept as raw UTF-8, but a combining accent and the no-break
  // space are escaped.
  EXPECT_EQ(quote_string("h\xc3\xa9llo \xe2\x82\xac 'q'"), "\"h\xc3\xa9llo \xe2\x82\xac 'q'\"");
  EXPECT_EQ(quote_string("e\xcc\x81"), "\"e\\u{301}\"");  // a combining accent
  EXPECT_EQ(quote_string("\xc2\xa0"), "\"\\u{a0}\"");     // no-break space
}

TEST(JsonReader, DescribesTheMismatch) {
  // Integers, floats and booleans appear in backticks; null, arrays ("sequence") and objects
  // ("map") are named without a value.
  const std::pair<json, const char*> cases[] = {
      {json(1), "invalid type: integer `1`, expected a string"},
      {json(-3), "invalid type: integer `-3`, expected a string"},
      {json(1.5), "invalid type: floating point `1.5`, expected a string"},
      {json(true), "invalid type: boolean `true`, expected a string"},
      {json(nullptr), "invalid type: null, expected a string"},
      {json::array({1}), "invalid type: sequence, expected a string"},
      {json::object(), "invalid type: map, expected a string"},
  };
  for (const auto& [value, text] : cases) {
    auto read = JsonReader<std::string>::read(value);
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error(), text);
  }
  // Strings are shown in double quotes, and a double expects "f64".
  EXPECT_EQ(JsonReader<double>::read(json("x")).error(),
            "invalid type: string \"x\", expected f64");
  EXPECT_EQ(JsonReader<bool>::read(json(0)).error(),
            "invalid type: integer `0`, expected a boolean");
  EXPECT_EQ(JsonReader<std::vector<std::string>>::read(json("md")).error(),
            "invalid type: string \"md\", expected a sequence");
  // A bad element is reported with its own error, without its index.
  EXPECT_EQ(JsonReader<std::vector<std::string>>::read(json::array({"md", 2})).error(),
            "invalid type: integer `2`, expected a string");
  // A non-null value for an optional is checked as the inner type, so the error matches plain
  // bool.
  EXPECT_EQ(JsonReader<std::optional<bool>>::read(json("yes")).error(),
            "invalid type: string \"yes\", expected a boolean");
}

TEST(JsonReader, ReadsValuesUnchanged) {
  EXPECT_EQ(*JsonReader<std::string>::read(json(" C:/A b ")), " C:/A b ");
  // Integers are accepted where a double is read, and become the same value.
  EXPECT_EQ(*JsonReader<double>::read(json(1200)), 1200.0);
  EXPECT_EQ(*JsonReader<double>::read(json(-7)), -7.0);
  EXPECT_EQ(*JsonReader<double>::read(json(0.25)), 0.25);
  EXPECT_EQ(*JsonReader<std::vector<std::string>>::read(json::array({"md", ""})),
            (std::vector<std::string>{"md", ""}));
  // JSON null reads as an empty optional; a present value is wrapped.
  EXPECT_EQ(*JsonReader<std::optional<bool>>::read(json(nullptr)), std::nullopt);
  EXPECT_EQ(*JsonReader<std::optional<bool>>::read(json(false)), std::optional<bool>(false));
}

TEST(JsonReader, ReadsRecordsAsObjectsOrArrays) {
  auto read = [](const json& v) {
    // Reads a record named "Pair" whose fields "flag" and "text" map in order onto the tuple
    // types.
    return read_record<bool, std::string>(v, "Pair", {"flag", "text"});
  };
  // By name, fields may come in any order and unknown keys are ignored.
  auto ok = read(json{{"text", "t"}, {"flag", true}, {"other", {1, 2}}});
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(*ok, std::make_tuple(true, std::string("t")));
  // An array supplies the fields by position.
  EXPECT_EQ(*read(json::array({false, "u"})), std::make_tuple(false, std::string("u")));

  EXPECT_EQ(read(json{{"flag", true}}).error(), "missing field `text`");
  EXPECT_EQ(read(json::object()).error(), "missing field `flag`");
  // A mistyped field is found before a missing one.
  EXPECT_EQ(read(json{{"text", 1}}).error(), "invalid type: integer `1`, expected a string");
  // Field names are matched case-sensitively, so "Flag" does not count.
  EXPECT_EQ(read(json{{"Flag", true}, {"text", "t"}}).error(), "missing field `flag`");
  // Too short names the record and its field count; too long just asks for fewer elements.
  EXPECT_EQ(read(json::array({true})).error(),
            "invalid length 1, expected struct Pair with 2 elements");
  EXPECT_EQ(read(json::array({true, "t", 3})).error(),
            "invalid length 3, expected fewer elements in array");
  // Values that are neither objects nor arrays are rejected as not being the struct.
  EXPECT_EQ(read(json(nullptr)).error(), "invalid type: null, expected struct Pair");
  EXPECT_EQ(read(json("s")).error(), "invalid type: string \"s\", expected struct Pair");
}

}  // namespace
}  // namespace tavin::framework
