/*
 * Tests the embedded asset table built for the fixture page, the scheme that serves it with
 * percent-decoded paths and fallbacks, and AssetWarmup, which prepares the entry document's files
 * ahead of time. fixture() reads each file from the source tree, so every decompressed or served
 * body is compared with the bytes on disk. Every test that needs content takes a fresh table from
 * config::fixture_assets, and the empty tables check behaviour with nothing to serve.
 */
#include "framework/assets.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "framework/scheme.hpp"

namespace tavin::config {
framework::AssetTable fixture_assets();
}

namespace tavin::framework {
namespace {

// Binary mode keeps the bytes exactly as on disk for comparison with decompressed bodies.
std::string fixture(const std::string& rel) {
  std::ifstream in(std::string(TAVIN_SOURCE_DIR) + "/tests/native/framework/fixture_page/" + rel,
                   std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Paths come out sorted by bytes. "/LICENSE" is first because 'L' (0x4C) is below 'a' (0x61), and
// "/index.html" is last.
TEST(AssetTable, HoldsEveryFileSortedWithItsTypeAndCompressedBody) {
  auto table = config::fixture_assets();
  std::vector<std::string> paths;
  for (auto& e : table.files()) paths.emplace_back(e.path);
  EXPECT_EQ(paths,
            (std::vector<std::string>{"/LICENSE", "/about.html", "/assets/blob.woff2",
                                      "/assets/copy.js", "/assets/main-abc.js", "/assets/style.css",
                                      "/assets/worker.mjs", "/docs/index.html", "/index.html"}));
  // The types follow the extension: ".js" and ".mjs" both give text/javascript, and LICENSE, which
  // has none, gives text/plain.
  struct Case {
    const char* path;
    const char* mime;
  } cases[] = {{"/LICENSE", "text/plain"},
               {"/about.html", "text/html"},
               {"/assets/blob.woff2", "font/woff2"},
               {"/assets/main-abc.js", "text/javascript"},
               {"/assets/worker.mjs", "text/javascript"},
               {"/assets/style.css", "text/css"}};
  for (auto& c : cases) {
    auto* e = table.get(c.path);
    ASSERT_NE(e, nullptr) << c.path;
    EXPECT_EQ(e->mime, c.mime) << c.path;
    // substr(1) drops the leading slash to turn a table path into a path under the fixture folder.
    auto body = table.decompress(*e);
    ASSERT_TRUE(body.has_value()) << c.path;
    EXPECT_EQ(*body, fixture(std::string(c.path).substr(1))) << c.path;
  }
}

// There is one Script hash per script file, and identical bodies are not merged. The fixture
// yields no page hashes.
TEST(AssetTable, ScriptHashesCoverEveryScriptIncludingDuplicates) {
  auto table = config::fixture_assets();
  std::multiset<std::string> hashes;
  for (auto& h : table.script_hashes()) {
    EXPECT_EQ(h.kind, CspHashKind::Script);
    hashes.emplace(h.text);
  }
  // copy.js and main-abc.js have the same body, so the same entry twice.
  EXPECT_EQ(hashes,
            (std::multiset<std::string>{"'sha256-M4VFWn2B944Yl46Hf4QBLtvyRxthNiDI3/AfFU5ex9Q='",
                                        "'sha256-M4VFWn2B944Yl46Hf4QBLtvyRxthNiDI3/AfFU5ex9Q='",
                                        "'sha256-3a8oDcmMfsETpBBUIMkFt8zogeb+5jB5i4cDr3m825Y='"}));
  // 53 characters is two quotes, "sha256-" (7) and the 44 base64 characters of a 32-byte digest.
  for (auto& h : hashes) EXPECT_EQ(h.size(), 53u);
  EXPECT_TRUE(table.page_hashes().empty());
}

TEST(AssetTable, ExactLookupFindsOnlyWholePaths) {
  auto table = config::fixture_assets();
  EXPECT_NE(table.get("/index.html"), nullptr);
  // get matches whole paths only. It does not fold case, add a leading slash, trim spaces or
  // supply an index file.
  for (const char* miss :
       {"", "/", "index.html", "/index.htm", "/index.html ", "/INDEX.HTML", "/assets", "/zzz"}) {
    EXPECT_EQ(table.get(miss), nullptr) << miss;
  }
}

// The lookup order is the path as given, then with ".html" added, then "/index.html" under it, and
// finally "/index.html" itself. "/docs" finds "/docs/index.html" because "/docs.html" is absent,
// and "/ABOUT" misses on case and falls back.
TEST(AssetTable, ResolveTriesThePathThenHtmlThenIndexThenFallsBackToIndex) {
  auto table = config::fixture_assets();
  struct Case {
    const char* request;
    const char* served;
  } cases[] = {
      {"", "/index.html"},
      {"/", "/index.html"},
      {"/index.html", "/index.html"},
      {"/about.html", "/about.html"},
      {"/about", "/about.html"},
      {"/docs", "/docs/index.html"},
      {"/assets/style.css", "/assets/style.css"},
      {"/no/such/file.js", "/index.html"},
      {"/settings", "/index.html"},
      {"/ABOUT", "/index.html"},
  };
  for (auto& c : cases) {
    auto* e = table.resolve(c.request);
    ASSERT_NE(e, nullptr) << c.request;
    EXPECT_EQ(e->path, c.served) << c.request;
  }
}

// With no "/index.html" even the fallback fails, so resolve returns null.
TEST(AssetTable, EmptyTableResolvesNothing) {
  AssetTable empty;
  EXPECT_EQ(empty.resolve("/"), nullptr);
  EXPECT_EQ(empty.get("/index.html"), nullptr);
}

TEST(Scheme, ServesDecompressedBodiesWithTheirContentType) {
  auto table = config::fixture_assets();
  auto r = serve_asset(table, "/assets/main-abc.js");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.mime, "text/javascript");
  EXPECT_EQ(r.body, fixture("assets/main-abc.js"));
  // Content-Type is the only header sent for a found asset.
  ASSERT_EQ(r.headers.size(), 1u);
  EXPECT_EQ(r.headers[0], (std::pair<std::string, std::string>{"Content-Type", "text/javascript"}));

  auto fallback = serve_asset(table, "/unknown/route");
  EXPECT_EQ(fallback.status, 200);
  EXPECT_EQ(fallback.mime, "text/html");
  EXPECT_EQ(fallback.body, fixture("index.html"));

  // Escapes in the request are decoded before the lookup.
  EXPECT_EQ(serve_asset(table, "/about%2Ehtml").body, fixture("about.html"));
}

// A missing page comes back as a 404 with a text/plain type and headers, not as a null or a thrown
// error.
TEST(Scheme, MissingPageIsAResponseNotAnError) {
  AssetTable empty;
  auto r = serve_asset(empty, "/index.html");
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.mime, "text/plain");
  EXPECT_FALSE(r.headers.empty());
}

TEST(Scheme, PercentDecodeKeepsMalformedEscapes) {
  // Escapes that are cut short or are not hex pass through literally.
  EXPECT_EQ(percent_decode("/a%20b"), "/a b");
  EXPECT_EQ(percent_decode("/a%2"), "/a%2");
  EXPECT_EQ(percent_decode("/a%zz"), "/a%zz");
  EXPECT_EQ(percent_decode("%"), "%");
}

}  // namespace
}  // namespace tavin::framework

namespace tavin::framework {
namespace {

// The list starts with "/index.html", followed by the local files it names.
TEST(AssetWarmup, ListsTheEntryDocumentAndTheFilesItNamesOnce) {
  auto table = config::fixture_assets();
  std::vector<std::string> paths;
  for (auto* e : entry_document_assets(table)) paths.emplace_back(e->path);
  // Missing files and addresses of other hosts are left out; a file named twice counts once.
  EXPECT_EQ(paths,
            (std::vector<std::string>{"/index.html", "/assets/main-abc.js", "/assets/style.css"}));
  EXPECT_TRUE(entry_document_assets(AssetTable{}).empty());
}

// take gives a prepared body once; a second take for the same entry is empty. "/about.html" is not
// part of the entry document, so nothing was prepared for it.
TEST(AssetWarmup, HandsEachPreparedBodyOutOnceAndServesTheSameBytes) {
  auto table = config::fixture_assets();
  AssetWarmup warmup(table);
  for (const char* path : {"/assets/main-abc.js", "/index.html", "/assets/style.css"}) {
    auto* entry = table.get(path);
    ASSERT_NE(entry, nullptr) << path;
    auto body = warmup.take(*entry);
    ASSERT_TRUE(body.has_value()) << path;
    EXPECT_EQ(*body, fixture(std::string(path).substr(1))) << path;
    EXPECT_FALSE(warmup.take(*entry).has_value()) << path;
  }
  EXPECT_FALSE(warmup.take(*table.get("/about.html")).has_value());

  // Served through the scheme: the prepared body first, then decoded again, the same bytes.
  AssetWarmup second(table);
  for (int i = 0; i < 2; ++i) {
    // The first request uses the prepared body. After it has been taken, the second decompresses
    // again and must give the same bytes.
    auto r = serve_asset(table, "/assets/main-abc.js", &second);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.mime, "text/javascript");
    EXPECT_EQ(r.body, fixture("assets/main-abc.js"));
  }
  // The fallback to index still works when a warmup is passed in.
  EXPECT_EQ(serve_asset(table, "/unknown/route", &second).body, fixture("index.html"));
}

TEST(AssetWarmup, EndsWithoutBeingAsked) {
  auto table = config::fixture_assets();
  { AssetWarmup unused(table); }
  AssetTable empty;
  AssetWarmup none(empty);
  // A warmup over an empty table prepares nothing, so taking any entry gives no body.
  EXPECT_FALSE(none.take(*table.get("/index.html")).has_value());
}

}  // namespace
}  // namespace tavin::framework
