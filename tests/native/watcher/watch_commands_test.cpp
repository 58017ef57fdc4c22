/*
 * Checks the watch commands against real temporary folders. start_watching puts a watch under an
 * id in the app's watch table, changes on disk come back as "fs-changed" events whose payload
 * lists paths, and stop_watching drops the id. Most tests start a watch, change the disk, then
 * poll the recording app until an expected path shows up in an event. The last two tests give
 * debounced batches straight to collect_changed_paths and handle_debounced_events to show which
 * batches produce an event. set_tree_listing_threads is a process-wide setting, so the wide-tree
 * test puts it back to its default at the end.
 */
#include "watcher/watch_commands.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "base/listing_prefetch.hpp"
#include "test_support.hpp"

namespace tavin {
namespace {

namespace fs = std::filesystem;
using testing::RecordingApp;
using testing::WatchedFolder;
using testing::write_file;

TEST(StartWatching, RefusesAFileOrAMissingPathAndKeepsTheOlderWatch) {
  RecordingApp app;
  WatchedFolder folder;
  ASSERT_TRUE(start_watching(app, folder.path().string(), "w-1").has_value());
  write_file(folder.path() / "plain.txt", "x");

  // A regular file and a path that does not exist both get the same refusal text.
  for (const fs::path& bad : {folder.path() / "plain.txt", folder.path() / "missing"}) {
    auto refused = start_watching(app, bad.string(), "w-1");
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, "La ruta no existe o no es un directorio");
  }
  // After the two refusals, later.txt is still reported, so a failed start must not drop the watch
  // already held under the same id.
  write_file(folder.path() / "later.txt", "y");
  EXPECT_TRUE(app.wait_for_path((folder.path() / "later.txt").string()));
}

TEST(StopWatching, AnUnusedIdIsNoError) {
  RecordingApp app;
  // Stopping an id that was never started succeeds, so callers can stop without checking first.
  EXPECT_TRUE(stop_watching(app, "never-used").has_value());
}

TEST(WatchCommands, PoisonedStateRejectsBoth) {
  RecordingApp app;
  // Throwing while the guard from watches().lock() is alive marks the table poisoned; after that,
  // both commands return the error text below and leave the table alone.
  try {
    auto held = app.watches().lock();
    throw std::runtime_error("inside");
  } catch (const std::runtime_error&) {
  }
  WatchedFolder folder;
  auto started = start_watching(app, folder.path().string(), "w-1");
  ASSERT_FALSE(started.has_value());
  EXPECT_EQ(started.error().message, "poisoned lock: another task failed inside");
  auto stopped = stop_watching(app, "w-1");
  ASSERT_FALSE(stopped.has_value());
  EXPECT_EQ(stopped.error().message, "poisoned lock: another task failed inside");
}

TEST(WatchCommands, ReportsAFileTwoLevelsDownUnderThePathAsGiven) {
  RecordingApp app;
  WatchedFolder folder;
  fs::create_directories(folder.path() / "real" / "one" / "two");
  fs::create_directory_symlink(folder.path() / "real", folder.path() / "alias");
  // Spelled through the link and with a trailing separator: reports keep that spelling.
  std::string given = (folder.path() / "alias").string() + "/";
  ASSERT_TRUE(start_watching(app, given, "w-1").has_value());
  write_file(folder.path() / "real" / "one" / "two" / "deep.md", "# deep");
  // The file is written through the real folder, but the report is built on the given spelling:
  // for a given "/t/alias/", the path is "/t/alias/one/two/deep.md", with no doubled separator.
  EXPECT_TRUE(app.wait_for_path(given + "one/two/deep.md"));
}

// The first watch lists a wide tree on several threads, or on the caller's alone.
TEST(WatchCommands, WatchesEveryFolderOfAWideTreeButNoLinkedOne) {
  for (unsigned threads : {0u, 8u}) {
    SCOPED_TRACE(threads);
    set_tree_listing_threads(threads);
    RecordingApp app;
    WatchedFolder outside;
    WatchedFolder folder;
    // 20 top folders with 10 subfolders each gives 200 leaf folders, and each one must be watched
    // before it can report its file.
    for (int i = 0; i < 20; ++i) {
      for (int j = 0; j < 10; ++j) {
        fs::create_directories(folder.path() / ("p" + std::to_string(i)) /
                               ("m" + std::to_string(j)));
      }
    }
    fs::create_directory_symlink(outside.path(), folder.path() / "p3" / "link");
    ASSERT_TRUE(start_watching(app, folder.path().string(), "w-1").has_value());

    std::set<std::string> leaves;
    for (int i = 0; i < 20; ++i) {
      for (int j = 0; j < 10; ++j) {
        fs::path leaf = folder.path() / ("p" + std::to_string(i)) / ("m" + std::to_string(j)) / "f";
        write_file(leaf, "x");
        leaves.insert(leaf.string());
      }
    }
    write_file(outside.path() / "through-link.txt", "x");
    // last.txt is a marker written after all the leaves, but events can arrive in any order, so
    // the loop below still waits up to 20 seconds for the rest.
    write_file(folder.path() / "last.txt", "x");
    ASSERT_TRUE(app.wait_for_path((folder.path() / "last.txt").string()));
    std::set<std::string> missing = leaves;
    app.wait_until(
        [&] {
          // Leaves already seen are erased, so each poll checks only the ones still missing.
          std::erase_if(missing,
                        [&](const std::string& leaf) { return app.count_holding(leaf) > 0; });
          return missing.empty();
        },
        std::chrono::seconds(20));
    EXPECT_TRUE(missing.empty()) << missing.size() << " folders unwatched, one is "
                                 << *missing.begin();
    EXPECT_EQ(app.count_holding((folder.path() / "p3" / "link" / "through-link.txt").string()), 0);
  }
  set_tree_listing_threads(std::nullopt);
}

TEST(WatchCommands, FollowsFoldersMadeMovedInAndRemovedLater) {
  RecordingApp app;
  WatchedFolder outside;
  WatchedFolder folder;
  ASSERT_TRUE(start_watching(app, folder.path().string(), "w-1").has_value());

  // Made together with a file at once: the file may exist before the new folder is watched.
  fs::create_directories(folder.path() / "new" / "inner");
  write_file(folder.path() / "new" / "inner" / "early.txt", "x");
  EXPECT_TRUE(app.wait_for_path((folder.path() / "new" / "inner" / "early.txt").string()));
  write_file(folder.path() / "new" / "inner" / "late.txt", "x");
  EXPECT_TRUE(app.wait_for_path((folder.path() / "new" / "inner" / "late.txt").string()));

  fs::create_directories(outside.path() / "moved" / "sub");
  fs::rename(outside.path() / "moved", folder.path() / "moved");
  EXPECT_TRUE(app.wait_for_path((folder.path() / "moved" / "sub").string()));
  write_file(folder.path() / "moved" / "sub" / "after.txt", "x");
  EXPECT_TRUE(app.wait_for_path((folder.path() / "moved" / "sub" / "after.txt").string()));

  // A folder removed and made again under the same name is watched again.
  fs::remove_all(folder.path() / "new");
  // Removing a watched folder reports the folder's own path.
  EXPECT_TRUE(app.wait_for_path((folder.path() / "new").string()));
  fs::create_directory(folder.path() / "new");
  write_file(folder.path() / "new" / "again.txt", "x");
  EXPECT_TRUE(app.wait_for_path((folder.path() / "new" / "again.txt").string()));
}

TEST(WatchCommands, SeveralChangesAtOnceNameEachPathOncePerEvent) {
  RecordingApp app;
  WatchedFolder folder;
  ASSERT_TRUE(start_watching(app, folder.path().string(), "w-1").has_value());
  std::set<std::string> expected;
  for (int i = 0; i < 20; ++i) {
    fs::path file = folder.path() / ("f" + std::to_string(i) + ".txt");
    write_file(file, "one");
    // Each file is written twice in quick succession, so both writes may land in one debounced
    // batch.
    write_file(file, "two", true);
    expected.insert(file.string());
  }
  // Waits until the reported paths are exactly the 20 files and nothing else.
  ASSERT_TRUE(app.wait_until([&] { return app.all_paths() == expected; }));
  for (const auto& event : app.events()) {
    EXPECT_EQ(event.name, "fs-changed");
    // A path repeated inside one payload would make the set smaller than the payload.
    std::set<std::string> unique(event.payload.begin(), event.payload.end());
    EXPECT_EQ(unique.size(), event.payload.size());
  }
}

TEST(WatchCommands, TwoIdsOnOneFolderGiveTwoEvents) {
  RecordingApp app;
  WatchedFolder folder;
  ASSERT_TRUE(start_watching(app, folder.path().string(), "w-1").has_value());
  ASSERT_TRUE(start_watching(app, folder.path().string(), "main:w-1").has_value());
  std::string file = (folder.path() / "shared.md").string();
  write_file(file, "x");
  // "w-1" and "main:w-1" are separate ids, so each watch sends its own event and the file appears
  // twice.
  EXPECT_TRUE(app.wait_until([&] { return app.count_holding(file) == 2; }));
}

TEST(WatchCommands, TheSameIdAgainWatchesOnlyTheSecondFolder) {
  RecordingApp app;
  WatchedFolder first;
  WatchedFolder second;
  ASSERT_TRUE(start_watching(app, first.path().string(), "w-1").has_value());
  ASSERT_TRUE(start_watching(app, second.path().string(), "w-1").has_value());
  write_file(first.path() / "old.txt", "x");
  write_file(second.path() / "new.txt", "x");
  ASSERT_TRUE(app.wait_for_path((second.path() / "new.txt").string()));
  // Starting "w-1" again replaced the first watch, so changes in the first folder are no longer
  // reported.
  EXPECT_EQ(app.count_holding((first.path() / "old.txt").string()), 0);

  ASSERT_TRUE(stop_watching(app, "w-1").has_value());
  auto watches = app.watches().lock();
  ASSERT_TRUE(watches.has_value());
  // After the stop, the table is empty, which shows that the second start did not leave the first
  // entry behind.
  EXPECT_TRUE((*watches)->empty());
}

TEST(WatchCommands, AWatchedFolderThatIsDeletedEndsQuietly) {
  RecordingApp app;
  WatchedFolder parent;
  fs::path folder = parent.path() / "doomed";
  fs::create_directories(folder / "sub");
  write_file(folder / "sub" / "a.txt", "x");
  ASSERT_TRUE(start_watching(app, folder.string(), "w-1").has_value());
  fs::remove_all(folder);
  // Deleting the watched root itself is reported under the root's path, and stopping afterwards
  // still succeeds.
  EXPECT_TRUE(app.wait_for_path(folder.string()));
  EXPECT_TRUE(stop_watching(app, "w-1").has_value());
}

TEST(CollectChangedPaths, SkipsContinuingKeepsEachPathOnceAndRepairsText) {
  std::vector<DebouncedEvent> events = {
      {"/w/a.md", DebouncedEventKind::Settled},
      {"/w/a.md", DebouncedEventKind::Settled},
      {"/w/busy.log", DebouncedEventKind::Continuing},
      {std::string("/w/bad\xff.txt"), DebouncedEventKind::Settled},
  };
  // Continuing entries are dropped, the duplicate a.md is kept once, and the invalid byte 0xFF is
  // replaced with U+FFFD, encoded as EF BF BD.
  EXPECT_EQ(collect_changed_paths(events),
            (std::set<std::string>{"/w/a.md", "/w/bad\xEF\xBF\xBD.txt"}));
}

TEST(HandleDebouncedEvents, SendsNothingForErrorsOrAnEmptyBatch) {
  RecordingApp app;
  handle_debounced_events(app, DebounceBatch(std::vector<WatchError>{{"overflow"}}));
  handle_debounced_events(app, DebounceBatch(std::vector<DebouncedEvent>{}));
  handle_debounced_events(
      app, DebounceBatch(std::vector<DebouncedEvent>{{"/w/x", DebouncedEventKind::Continuing}}));
  // An error batch, an empty batch and a batch with only Continuing entries all send nothing.
  EXPECT_TRUE(app.events().empty());
  handle_debounced_events(
      app, DebounceBatch(std::vector<DebouncedEvent>{{"/w/x", DebouncedEventKind::Settled}}));
  ASSERT_EQ(app.events().size(), 1u);
  EXPECT_EQ(app.events()[0].name, "fs-changed");
  EXPECT_EQ(app.events()[0].payload, nlohmann::json::array({"/w/x"}));
}

}  // namespace
}  // namespace tavin
