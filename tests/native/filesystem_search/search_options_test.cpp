/*
 * Tests parse_search_options on JSON values: a search options object may be given as an object
 * with four named keys or as an array of four values, and every rejection carries a reason naming
 * the missing key or the type mismatch.
 */
#include "commands/filesystem/search_options.hpp"

#include <gtest/gtest.h>

namespace tavin {
namespace {

using nlohmann::json;

// The extra key "x" is not an error, and the object's keys may come in any order.
TEST(ParseSearchOptions, ObjectOrArrayOfFour) {
  auto object = parse_search_options(json::parse(
      R"({"folderFilter":"/p","regex":true,"extensionFilter":["md"],"caseSensitive":false,"x":1})"));
  ASSERT_TRUE(object.has_value()) << object.error();
  EXPECT_FALSE(object->case_sensitive);
  EXPECT_TRUE(object->regex);
  EXPECT_EQ(object->extension_filter, std::vector<std::string>{"md"});
  EXPECT_EQ(object->folder_filter, "/p");

  // Array values are read by position: caseSensitive, regex, extensionFilter, folderFilter.
  auto array = parse_search_options(json::parse(R"([true,false,[],""])"));
  ASSERT_TRUE(array.has_value()) << array.error();
  EXPECT_TRUE(array->case_sensitive);
  EXPECT_FALSE(array->regex);
}

TEST(ParseSearchOptions, ReasonsNameTheMissingKeyOrTheMismatch) {
  struct Case {
    const char* value;
    const char* reason;
  };
  // Keys are matched by exact case, so "CaseSensitive" leaves caseSensitive missing; arrays of
  // three or five values are each rejected with their own length message.
  const Case cases[] = {
      {R"({"regex":true,"extensionFilter":[],"folderFilter":""})", "missing field `caseSensitive`"},
      {R"({"CaseSensitive":true,"regex":true,"extensionFilter":[],"folderFilter":""})",
       "missing field `caseSensitive`"},
      {R"({"caseSensitive":"x","regex":true,"extensionFilter":[],"folderFilter":""})",
       "invalid type: string \"x\", expected a boolean"},
      {R"({"caseSensitive":true,"regex":true,"extensionFilter":[1],"folderFilter":""})",
       "invalid type: integer `1`, expected a string"},
      {R"({"caseSensitive":true,"regex":true,"extensionFilter":"md","folderFilter":""})",
       "invalid type: string \"md\", expected a sequence"},
      {R"({"caseSensitive":true,"regex":true,"extensionFilter":[],"folderFilter":null})",
       "invalid type: null, expected a string"},
      {"1", "invalid type: integer `1`, expected struct SearchOptions"},
      {"null", "invalid type: null, expected struct SearchOptions"},
      {R"([true,false,[]])", "invalid length 3, expected struct SearchOptions with 4 elements"},
      {R"([true,false,[],"",1])", "invalid length 5, expected fewer elements in array"},
  };
  // Each case must fail, and its reason must equal the expected text exactly.
  for (const auto& c : cases) {
    auto parsed = parse_search_options(json::parse(c.value));
    ASSERT_FALSE(parsed.has_value()) << c.value;
    EXPECT_EQ(parsed.error(), c.reason) << c.value;
  }
}

}  // namespace
}  // namespace tavin
