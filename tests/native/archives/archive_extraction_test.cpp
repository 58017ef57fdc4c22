/*
 * Tests archive extraction into per-archive folders under a private archives folder in the temp
 * directory. extract_archive unpacks an archive once into a folder named from a hash of its path
 * text and records the path in ArchiveExtractionState. Later calls reuse that folder until
 * cleanup_archive, cleanup_all_archives or clear_archive_extractions removes it, and every call
 * builds a file tree of the folder as the reply. The tests cover the folder naming and TMPDIR
 * handling, the reply tree, what a failed extraction leaves behind, and the checks made on the
 * archives folder. They also cover clean-up and the effect of a poisoned lock on every command.
 */
#include "commands/filesystem/archive_extraction.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "commands/filesystem/archive_folders.hpp"
#include "commands/filesystem/siphash.hpp"
#include "scratch.hpp"
#include "tar_builder.hpp"
#include "zip_builder.hpp"

namespace tavin::testing {
namespace {

namespace fs = std::filesystem;

// Names of a node's direct children in reply order. A node without children gives an empty list.
std::vector<std::string> child_names(const FileTreeNode& node) {
  std::vector<std::string> names;
  for (const FileTreeNode& child : node.children.value_or(std::vector<FileTreeNode>{})) {
    names.push_back(child.name);
  }
  return names;
}

// Sorted entry names of a folder. Errors are ignored, so a missing folder lists as empty.
std::vector<std::string> listing(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Throws while the lock is held, which leaves the state poisoned for every later lock.
void poison(ArchiveExtractionState& state) {
  try {
    auto held = state.lock();
    throw std::runtime_error("inside");
  } catch (const std::runtime_error&) {
  }
}

class ArchiveExtraction : public ScratchTest {
 protected:
  // Writes a zip built from the items into the scratch folder and returns its path.
  std::string zip(const std::string& name, const std::vector<ZipItem>& items) {
    const std::string p = path(name);
    write_bytes(p, make_zip(items));
    return p;
  }
  // Where the code under test is expected to put its archives folder, given the test's temp
  // directory.
  std::string archives() const { return tmp_ + "/tavin-archives"; }

  ArchiveExtractionState state_;
};

TEST_F(ArchiveExtraction, FolderNamesAreTheUnpaddedHashOfThePathText) {
  // The folder name is the hash in lowercase hex without zero padding.
  EXPECT_EQ(extraction_folder_for("abc"), archives() + "/ef09e0f4895a251d");
  // A hash with leading zero digits gives a shorter name.
  for (int i = 0;; ++i) {
    std::string text = "p" + std::to_string(i);
    if (siphash13(text + "\xff", 0, 0) >> 60 != 0) continue;
    const std::string name = fs::path(extraction_folder_for(text)).filename();
    EXPECT_LT(name.size(), 16u);
    EXPECT_NE(name.front(), '0');
    break;
  }
  ::setenv("TMPDIR", (tmp_ + "//").c_str(), 1);
  EXPECT_EQ(archives_folder(), archives());
  ::unsetenv("TMPDIR");
  EXPECT_EQ(archives_folder(), "/tmp/tavin-archives");
}

TEST_F(ArchiveExtraction, RepliesWithTheArchiveNodeAndThePlainTree) {
  // The extension is kept as written, ".DS_Store" is a hidden file, and tool.exe and inner.zip are
  // plain entries. These check what the reply keeps and drops.
  const std::string archive = zip("Docs.ZIP", {{.name = "docs/readme.md", .data = "# hi"},
                                               {.name = "b.txt", .data = "b"},
                                               {.name = ".DS_Store", .data = "x"},
                                               {.name = "tool.exe", .data = "x"},
                                               {.name = "inner.zip", .data = "x"}});
  auto reply = extract_archive(archive, state_);
  ASSERT_TRUE(reply.has_value()) << reply.error().message;
  EXPECT_EQ(reply->name, "Docs.ZIP");
  EXPECT_EQ(reply->path, archive);
  EXPECT_FALSE(reply->is_directory);
  EXPECT_TRUE(reply->is_archive);
  EXPECT_FALSE(reply->is_hidden);
  EXPECT_EQ(reply->extension, "ZIP");
  // Only these three entries appear, in this order, and a nested zip is flagged as an archive
  // without being unpacked.
  EXPECT_EQ(child_names(*reply), (std::vector<std::string>{"docs", "inner.zip", "b.txt"}));
  const std::string folder = extraction_folder_for(archive);
  // Child paths point into the extraction folder, not into the archive.
  EXPECT_EQ((*reply->children)[0].path, folder + "/docs");
  EXPECT_TRUE((*reply->children)[1].is_archive);
  // Left out of the reply, still unpacked.
  EXPECT_TRUE(exists(folder + "/.DS_Store"));
  EXPECT_TRUE(exists(folder + "/tool.exe"));
  // Nothing but the extraction folder is left in the archives folder.
  EXPECT_EQ(listing(archives()), std::vector<std::string>{fs::path(folder).filename()});
  auto held = state_.lock();
  // The map records archive path to folder.
  EXPECT_EQ((**held).at(archive), folder);

  struct stat st {};
  ASSERT_EQ(::lstat(archives().c_str(), &st), 0);
  // lstat checks the archives folder itself, and it must be mode 0700.
  EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST_F(ArchiveExtraction, ReusesAnExistingFolderUntilCleanedUp) {
  const std::string archive = zip("a.zip", {{.name = "a.txt", .data = "a"}});
  ASSERT_TRUE(extract_archive(archive, state_).has_value());
  const std::string folder = extraction_folder_for(archive);
  // A file added after extraction shows up on the second call, which proves the folder was reused
  // and not unpacked again.
  write_bytes(folder + "/added.txt", "not from the archive");
  auto again = extract_archive(archive, state_);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(child_names(*again), (std::vector<std::string>{"a.txt", "added.txt"}));

  // Another spelling of the same file is another record and another folder.
  const std::string other = tmp_ + "/../a.zip";
  ASSERT_TRUE(extract_archive(other, state_).has_value());
  EXPECT_NE(extraction_folder_for(other), folder);
  EXPECT_EQ((*state_.lock())->size(), 2u);

  ASSERT_TRUE(cleanup_archive(archive, state_).has_value());
  EXPECT_FALSE(exists(folder));
  EXPECT_EQ((*state_.lock())->count(archive), 0u);
  auto fresh = extract_archive(archive, state_);
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(child_names(*fresh), std::vector<std::string>{"a.txt"});

  // A folder deleted behind the map's back is unpacked again.
  remove_folder_quietly(folder);
  ASSERT_TRUE(extract_archive(archive, state_).has_value());
  EXPECT_TRUE(exists(folder + "/a.txt"));

  // Cleaning up an archive that was never extracted succeeds.
  EXPECT_TRUE(cleanup_archive(path("never.zip"), state_).has_value());
}

TEST_F(ArchiveExtraction, FailuresLeaveNoFolderBehind) {
  write_bytes(path("plain.tar"), "tar");
  write_bytes(path("x.7z"), "7z");
  const std::string encrypted = zip("enc.zip", {{.name = "ok.txt", .data = "fine"},
                                                {.name = "e.txt", .data = "x", .extra_flags = 1}});
  // The second entry climbs out of the folder. Extraction must fail and must not write evil.txt
  // beside the archives.
  const std::string evil =
      zip("evil.zip", {{.name = "ok.txt", .data = "fine"}, {.name = "../evil.txt", .data = "x"}});
  struct Case {
    std::string archive;
    std::string message;
  } cases[] = {
      {path("plain.tar"), "Unsupported archive format"},
      {path("x.7z"), "Unsupported archive format"},
      {encrypted, "Failed to extract zip: e.txt: encrypted entries are not supported"},
      {evil, "Failed to extract zip: entry name leaves the folder: ../evil.txt"},
  };
  // A tar.gz cut short inside its second entry: the first was unpacked, then all of it goes.
  write_tar(path("whole.tar"),
            {{.name = "a.txt", .data = "a"}, {.name = "b.txt", .data = std::string(70000, 'b')}},
            TarKind::kNone);
  write_bytes(path("cut.tar.gz"), gzip(read_bytes(path("whole.tar")).substr(0, 4096)));
  // After each failure the archives folder lists empty and nothing is recorded.
  for (const Case& c : cases) {
    auto reply = extract_archive(c.archive, state_);
    ASSERT_FALSE(reply.has_value());
    EXPECT_EQ(reply.error().message, c.message);
    EXPECT_EQ(listing(archives()), std::vector<std::string>{});
    EXPECT_TRUE((*state_.lock())->empty());
  }
  auto cut = extract_archive(path("cut.tar.gz"), state_);
  ASSERT_FALSE(cut.has_value());
  EXPECT_TRUE(cut.error().message.starts_with("Failed to extract tar.gz: ")) << cut.error().message;
  EXPECT_EQ(listing(archives()), std::vector<std::string>{});
  EXPECT_FALSE(exists(path("evil.txt")));

  ::setenv("TMPDIR", (root_ + "/fresh").c_str(), 1);
  auto missing = extract_archive(path("missing.zip"), state_);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().message, "Archive does not exist");
  EXPECT_FALSE(exists(root_ + "/fresh"));
}

TEST_F(ArchiveExtraction, TheArchivesFolderMustBeOurOwnRealFolder) {
  const std::string archive = zip("a.zip", {{.name = "a.txt", .data = "a"}});
  fs::create_directories(path("elsewhere"));
  // The archives folder path is a symlink to another folder. It is refused and nothing is written
  // through the link.
  fs::create_directory_symlink(path("elsewhere"), archives());
  auto linked = extract_archive(archive, state_);
  ASSERT_FALSE(linked.has_value());
  EXPECT_EQ(linked.error().message,
            "Cannot create temp dir: " + archives() + " is a symbolic link");
  EXPECT_EQ(listing(path("elsewhere")), std::vector<std::string>{});

  fs::remove(archives());
  write_bytes(archives(), "a file");
  auto file = extract_archive(archive, state_);
  ASSERT_FALSE(file.has_value());
  EXPECT_EQ(file.error().message, "Cannot create temp dir: " + archives() + " is not a directory");

  fs::remove(archives());
  // Only root can give the folder to user 65534, so the ownership check runs only as root.
  if (::geteuid() == 0) {
    fs::create_directory(archives());
    ASSERT_EQ(::chown(archives().c_str(), 65534, 65534), 0);
    auto foreign = extract_archive(archive, state_);
    ASSERT_FALSE(foreign.has_value());
    EXPECT_EQ(foreign.error().message,
              "Cannot create temp dir: " + archives() + " is owned by another user");
    fs::remove(archives());
  }

  // Ours but too open: narrowed, then used.
  fs::create_directory(archives());
  // A folder open to everyone is narrowed to owner-only and then used.
  fs::permissions(archives(), fs::perms::all);
  ASSERT_TRUE(extract_archive(archive, state_).has_value());
  EXPECT_EQ(fs::status(archives()).permissions(), fs::perms::owner_all);

  // A temporary folder that cannot be made.
  write_bytes(path("blocker"), "");
  ::setenv("TMPDIR", (path("blocker") + "/tmp").c_str(), 1);
  auto blocked = extract_archive(archive, state_);
  ASSERT_FALSE(blocked.has_value());
  EXPECT_TRUE(blocked.error().message.starts_with("Cannot create temp dir: "))
      << blocked.error().message;
}

TEST_F(ArchiveExtraction, AFolderThatIsNoFolderGivesNoTree) {
  const std::string archive = zip("a.zip", {{.name = "a.txt", .data = "a"}});
  fs::create_directories(archives());
  // A file sits where the extraction folder should be. The unzip step is not the one that fails,
  // the tree build is, and the record is kept.
  write_bytes(extraction_folder_for(archive), "in the way");
  auto reply = extract_archive(archive, state_);
  ASSERT_FALSE(reply.has_value());
  EXPECT_EQ(reply.error().message, "Failed to build tree from archive");
  EXPECT_EQ((*state_.lock())->count(archive), 1u);
}

TEST_F(ArchiveExtraction, CleanupAllKeepsTheArchivesFolderOnlyWhenSomethingElseIsInIt) {
  const std::string a = zip("a.zip", {{.name = "a.txt", .data = "a"}});
  const std::string b = zip("b.zip", {{.name = "b.txt", .data = "b"}});
  ASSERT_TRUE(extract_archive(a, state_).has_value());
  ASSERT_TRUE(extract_archive(b, state_).has_value());
  // An unrecorded folder in the archives folder keeps the folder alive after cleanup_all_archives.
  // With it gone, the archives folder itself is removed.
  fs::create_directories(archives() + "/12ab");  // an earlier run's folder
  ASSERT_TRUE(cleanup_all_archives(state_).has_value());
  EXPECT_TRUE((*state_.lock())->empty());
  EXPECT_EQ(listing(archives()), std::vector<std::string>{"12ab"});

  fs::remove(archives() + "/12ab");
  ASSERT_TRUE(extract_archive(a, state_).has_value());
  ASSERT_TRUE(cleanup_all_archives(state_).has_value());
  EXPECT_FALSE(exists(archives()));
  // Running it again with nothing left still succeeds.
  EXPECT_TRUE(cleanup_all_archives(state_).has_value());

  // The window-close clean-up empties the map and keeps the archives folder.
  ASSERT_TRUE(extract_archive(a, state_).has_value());
  ASSERT_TRUE(clear_archive_extractions(state_).has_value());
  EXPECT_TRUE((*state_.lock())->empty());
  EXPECT_EQ(listing(archives()), std::vector<std::string>{});
}

TEST_F(ArchiveExtraction, APoisonedLockRejectsEveryCommand) {
  const std::string archive = zip("a.zip", {{.name = "a.txt", .data = "a"}});
  ASSERT_TRUE(extract_archive(archive, state_).has_value());
  const std::string b = zip("b.zip", {{.name = "b.txt", .data = "b"}});
  poison(state_);
  // Every command fails with this text once the lock is poisoned.
  const std::string message = "poisoned lock: another task failed inside";
  auto extracted = extract_archive(b, state_);
  ASSERT_FALSE(extracted.has_value());
  EXPECT_EQ(extracted.error().message, message);
  // The folder is unpacked before the lock is taken to record it, so it stays on disk.
  EXPECT_TRUE(exists(extraction_folder_for(b)));  // unpacked, then not recorded
  EXPECT_EQ(cleanup_archive(archive, state_).error().message, message);
  EXPECT_EQ(cleanup_all_archives(state_).error().message, message);
  // clear_archive_extractions reports a plain string, not an error with a message field.
  EXPECT_EQ(clear_archive_extractions(state_).error(), message);
  EXPECT_TRUE(exists(extraction_folder_for(archive)));
}

TEST_F(ArchiveExtraction, ReadOnlyFoldersFromAnArchiveAreStillCleanedUp) {
  const std::string archive = zip("a.zip", {{.name = "ro/f.txt", .data = "f"}});
  ASSERT_TRUE(extract_archive(archive, state_).has_value());
  const std::string folder = extraction_folder_for(archive);
  // A folder without write permission cannot have entries deleted in the usual way. Clean-up must
  // still remove the whole tree.
  fs::permissions(folder + "/ro", fs::perms::owner_read | fs::perms::owner_exec);
  ASSERT_TRUE(cleanup_archive(archive, state_).has_value());
  EXPECT_FALSE(exists(folder));
}

}  // namespace
}  // namespace tavin::testing
