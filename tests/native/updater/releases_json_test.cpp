#include "commands/updater/releases_json.hpp"

#include <gtest/gtest.h>

#include "framework/reply_json.hpp"

namespace tavin {
namespace {

const char* kRecord = R"({"version":"1.1.0","releaseDate":"2025-01-02","minVersion":"1.0.0",)"
                      R"("windows":{"exe":"e","msi":"m"},"macos":{"dmg":"d","tarball":"t"},)"
                      R"("linux":{"appimage":"a","deb":"b","rpm":"r"}})";

TEST(ReleasesJson, ReadsAndWritesInDeclarationOrder) {
  auto record = parse_releases_json(kRecord);
  ASSERT_TRUE(record.has_value()) << record.error();
  EXPECT_EQ(record->version, "1.1.0");
  EXPECT_EQ(record->linux_links.rpm, "r");
  EXPECT_EQ(framework::reply_json(*record), kRecord);

  // Keys in another order, unknown keys of any kind, escapes: the same record comes out.
  auto shuffled = parse_releases_json(
      R"( {"linux":["a","b","r"],"extra":{"deep":[1,{"x":null}]},"macos":["d","t"],)"
      R"("windows":{"msi":"m","exe":"e","size":3},"minVersion":"1.0.0","version":"1.1.0",)"
      "\"releaseDate\":\"2025-01-02\",\"n\":1.5} \n\t\r ");
  ASSERT_TRUE(shuffled.has_value()) << shuffled.error();
  EXPECT_EQ(*shuffled, *record);

  auto array =
      parse_releases_json(R"(["1.1.0","2025-01-02","1.0.0",["e","m"],["d","t"],["a","b","r"]])");
  ASSERT_TRUE(array.has_value()) << array.error();
  EXPECT_EQ(framework::reply_json(*array), kRecord);

  auto escaped = parse_releases_json(R"(["1.\u0031\"","d","m",["e","m"],["d","t"],["a","b","r"]])");
  ASSERT_TRUE(escaped.has_value());
  EXPECT_EQ(escaped->version, "1.1\"");
}

TEST(ReleasesJson, RefusesWhatIsNotTheRecord) {
  const char* bodies[] = {
      // a required key missing, at the top and inside a platform
      R"({"version":"1","releaseDate":"d","windows":{"exe":"e","msi":"m"},"macos":{"dmg":"d","tarball":"t"},"linux":{"appimage":"a","deb":"b","rpm":"r"}})",
      R"({"version":"1","releaseDate":"d","minVersion":"m","windows":{"exe":"e"},"macos":{"dmg":"d","tarball":"t"},"linux":{"appimage":"a","deb":"b","rpm":"r"}})",
      // a key in another case
      R"({"Version":"1","releaseDate":"d","minVersion":"m","windows":{"exe":"e","msi":"m"},"macos":{"dmg":"d","tarball":"t"},"linux":{"appimage":"a","deb":"b","rpm":"r"}})",
      // wrong leaf types
      R"({"version":1,"releaseDate":"d","minVersion":"m","windows":{"exe":"e","msi":"m"},"macos":{"dmg":"d","tarball":"t"},"linux":{"appimage":"a","deb":"b","rpm":"r"}})",
      R"({"version":"1","releaseDate":null,"minVersion":"m","windows":{"exe":"e","msi":"m"},"macos":{"dmg":"d","tarball":"t"},"linux":{"appimage":"a","deb":"b","rpm":"r"}})",
      R"({"version":"1","releaseDate":"d","minVersion":"m","windows":"w","macos":{"dmg":"d","tarball":"t"},"linux":{"appimage":"a","deb":"b","rpm":"r"}})",
      // a repeated key, at the top and inside a platform
      R"({"version":"1","version":"2","releaseDate":"d","minVersion":"m","windows":{"exe":"e","msi":"m"},"macos":{"dmg":"d","tarball":"t"},"linux":{"appimage":"a","deb":"b","rpm":"r"}})",
      R"({"version":"1","releaseDate":"d","minVersion":"m","windows":{"exe":"e","msi":"m","exe":"x"},"macos":{"dmg":"d","tarball":"t"},"linux":{"appimage":"a","deb":"b","rpm":"r"}})",
      // arrays of the wrong length
      R"(["1","d","m",["e","m"],["d","t"]])",
      R"(["1","d","m",["e","m"],["d","t"],["a","b","r"],"x"])",
      R"(["1","d","m",["e"],["d","t"],["a","b","r"]])",
      // text after the value, and no value at all
      "[\"1\",\"d\",\"m\",[\"e\",\"m\"],[\"d\",\"t\"],[\"a\",\"b\",\"r\"]]\n{}",
      "[\"1\",\"d\",\"m\",[\"e\",\"m\"],[\"d\",\"t\"],[\"a\",\"b\",\"r\"]] x",
      "",
      "null",
      "<html>garbage</html>",
  };
  for (const char* body : bodies) EXPECT_FALSE(parse_releases_json(body).has_value()) << body;
}

TEST(ReleasesJson, RefusesRepeatsOnlyOfDeclaredKeys) {
  const std::string platforms =
      R"("macos":{"dmg":"d","tarball":"t"},"linux":{"appimage":"a","deb":"b","rpm":"r"})";
  const std::string head = R"("version":"1","releaseDate":"d","minVersion":"m",)";
  struct Case {
    std::string body;
    bool accepted;
  };
  const Case cases[] = {
      // The same key in two different objects is no repetition.
      {"{" + head + R"("windows":{"exe":"e","msi":"m"},)" + platforms +
           R"(,"x":[{"exe":1},{"exe":2}]})",
       true},
      // An undeclared key, repeated at the top or inside a platform, is skipped each time.
      {"{" + head + R"("extra":1,"extra":{"a":2},"windows":{"exe":"e","msi":"m"},)" + platforms +
           "}",
       true},
      {"{" + head + R"("windows":{"exe":"e","size":1,"msi":"m","size":2},)" + platforms + "}",
       true},
      // Repeats inside a skipped value, even of names the records declare.
      {"{" + head + R"("windows":{"exe":"e","msi":"m"},)" + platforms +
           R"(,"x":{"version":"1","version":"2","n":{"k":1,"k":2}}})",
       true},
      {"{" + head + R"("windows":{"exe":"e","msi":"m","more":{"exe":"1","exe":"2"}},)" + platforms +
           "}",
       true},
      // A declared key given twice: at the top, in a platform, in a platform of the list form.
      {"{" + head + R"("minVersion":"n","windows":{"exe":"e","msi":"m"},)" + platforms + "}",
       false},
      {"{" + head + R"("windows":{"exe":"e","msi":"m"},)" + platforms +
           R"(,"linux":{"appimage":"a","deb":"b","rpm":"r"}})",
       false},
      {R"(["1","d","m",{"exe":"e","msi":"m","msi":"n"},["d","t"],["a","b","r"]])", false},
      {R"(["1","d","m",["e","m"],["d","t"],{"appimage":"a","deb":"b","rpm":"r","deb":"c"}])",
       false},
  };
  for (const auto& c : cases) {
    auto parsed = parse_releases_json(c.body);
    EXPECT_EQ(parsed.has_value(), c.accepted) << c.body << ": " << (parsed ? "" : parsed.error());
  }
  auto repeated = parse_releases_json(cases[5].body);
  ASSERT_FALSE(repeated.has_value());
  EXPECT_EQ(repeated.error(), "duplicate field `minVersion`");
}

}  // namespace
}  // namespace tavin
