/*
 * Checks the file operations one call at a time in a temporary folder. message turns each
 * CommandResult<void> into "ok" or its error text, so every check is one string comparison.
 * Problems found before acting get fixed Spanish texts; system failures get a prefix followed by
 * the system's error text. lexical_path, which reduces a path as text, is checked too. delete_path
 * is run from inside a folder to show which paths it refuses.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "base/path_names.hpp"
#include "commands/filesystem/file_operation_commands.hpp"
#include "tests/native/support/temp_folder.hpp"

namespace tavin {
namespace {

using testing::read_bytes;
using testing::TempFolder;

std::string message(const CommandResult<void>& result) {
  return result ? std::string("ok") : result.error().message;
}

TEST(CreateFile, MakesAnEmptyFileAndRefusesWhatExists) {
  TempFolder dir;
  EXPECT_EQ(message(create_file(dir / "new.md")), "ok");
  EXPECT_EQ(read_bytes(dir / "new.md"), "");
  dir.write("full.md", "keep");
  dir.mkdir("folder");
  EXPECT_EQ(message(create_file(dir / "full.md")), "Ya existe un archivo con ese nombre");
  EXPECT_EQ(read_bytes(dir / "full.md"), "keep");
  // An existing folder gets the same refusal as an existing file.
  EXPECT_EQ(message(create_file(dir / "folder")), "Ya existe un archivo con ese nombre");
  EXPECT_EQ(message(create_file(dir / "no/such.md")), "El directorio padre no existe");
  // A link that leads nowhere is not there, but nothing is created through it.
  dir.symlink(dir / "elsewhere.md", "dangling.md");
  // exists() is false for the dangling link, so the first check passes, yet creation fails with
  // the system's "File exists" and nothing appears at the target.
  EXPECT_EQ(message(create_file(dir / "dangling.md")), "Error al crear archivo: File exists");
  EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere.md"));
}

TEST(CreateDirectory, MakesOneFolder) {
  TempFolder dir;
  EXPECT_EQ(message(create_directory(dir / "docs")), "ok");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "docs"));
  dir.write("file.md");
  EXPECT_EQ(message(create_directory(dir / "docs")), "Ya existe una carpeta con ese nombre");
  EXPECT_EQ(message(create_directory(dir / "file.md")), "Ya existe una carpeta con ese nombre");
  // Only one level is made; a missing parent fails with the system text.
  EXPECT_EQ(message(create_directory(dir / "a/b")),
            "Error al crear carpeta: No such file or directory");
}

TEST(RenamePath, MovesFilesAndFoldersWithoutReplacing) {
  TempFolder dir;
  dir.write("readme.md", "r");
  dir.write("docs/a.md", "a");
  dir.mkdir("other");
  EXPECT_EQ(message(rename_path(dir / "readme.md", dir / "README.md")), "ok");
  EXPECT_EQ(read_bytes(dir / "README.md"), "r");
  EXPECT_EQ(message(rename_path(dir / "docs", dir / "other/docs")), "ok");
  EXPECT_EQ(read_bytes(dir / "other/docs/a.md"), "a");
  EXPECT_EQ(message(rename_path(dir / "missing", dir / "x")), "La ruta original no existe");
  dir.write("taken.md", "t");
  // An existing target is refused before any move, and its content stays.
  EXPECT_EQ(message(rename_path(dir / "README.md", dir / "taken.md")),
            "Ya existe un elemento con ese nombre");
  EXPECT_EQ(read_bytes(dir / "taken.md"), "t");
  EXPECT_EQ(message(rename_path(dir / "README.md", dir / "no/such.md")),
            "Error al renombrar: No such file or directory");
  // A dangling link at the new path is not "there" for the check, yet it is never replaced.
  dir.symlink(dir / "nowhere", "dangling");
  EXPECT_EQ(message(rename_path(dir / "README.md", dir / "dangling")),
            "Error al renombrar: File exists");
  // A folder cannot be moved into itself; the system reports this as "Invalid argument".
  EXPECT_EQ(message(rename_path(dir / "other", dir / "other/inside")),
            "Error al renombrar: Invalid argument");
}

TEST(DeletePath, RemovesFoldersWholeAndNeverFollowsLinks) {
  TempFolder dir;
  TempFolder outside;
  const std::string kept = outside.write("kept/file.md", "keep");
  dir.write("tree/a/b/c.md");
  dir.write("tree/.hidden");
  dir.symlink(outside / "kept", "tree/a/link-to-folder");
  dir.symlink(kept, "tree/link-to-file");
  dir.symlink(outside / "kept", "folder-link");
  // The links inside the tree are removed, not what they lead to; kept is checked later, after
  // both deletes.
  EXPECT_EQ(message(delete_path(dir / "tree")), "ok");
  EXPECT_FALSE(std::filesystem::exists(dir / "tree"));
  // The path itself a link to a folder: the link goes, the folder stays.
  EXPECT_EQ(message(delete_path(dir / "folder-link")), "ok");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "folder-link"));
  EXPECT_EQ(read_bytes(kept), "keep");
  dir.write("file.md");
  EXPECT_EQ(message(delete_path(dir / "file.md")), "ok");
  EXPECT_FALSE(std::filesystem::exists(dir / "file.md"));
  EXPECT_EQ(message(delete_path(dir / "file.md")), "La ruta no existe");
}

TEST(LexicalPath, TakesOutDotsAndPairsAsText) {
  const std::pair<const char*, const char*> cases[] = {
      {"link/", "link"},
      {"/p/link/.", "/p/link"},
      {"/p/link/x/..", "/p/link"},
      {"/p//a/./b/../c/", "/p/a/c"},
      {"/..", "/"},
      {"/", "/"},
      {"a/..", "."},
      {"../a/../../b", "../../b"},
  };
  // Dot entries and doubled slashes go, and a name followed by ".." cancels it. ".." above the
  // root stays at the root, and leading ".." in a relative path are kept, so "../a/../../b" gives
  // "../../b".
  for (const auto& [given, lexical] : cases) EXPECT_EQ(lexical_path(given), lexical) << given;
}

TEST(DeletePath, RefusesPathsThatNameNoEntryOfTheirOwn) {
  TempFolder dir;
  const std::string kept = dir.write("x/kept.md", "keep");
  const std::string refused = "Error al eliminar carpeta: Invalid argument";
  // The empty path counts as missing. Each other path reduces to "." or "..", naming the current
  // folder or its parent rather than an entry of its own, and is refused.
  const std::pair<std::string, std::string> cases[] = {{"", "La ruta no existe"},
                                                       {".", refused},
                                                       {"x/..", refused},
                                                       {"./x/../", refused},
                                                       {"..", refused}};
  for (const auto& [given, expected] : cases) {
    // Run from inside the folder, so a fault would empty it rather than the suite's own.
    const bool held = testing::holds_in_child(dir.path(), [&] {
      return chdir((dir / "x").c_str()) == 0 && message(delete_path(given)) == expected;
    });
    EXPECT_TRUE(held) << "'" << given << "'";
    // kept.md is checked after each case, so any removal would show.
    EXPECT_EQ(read_bytes(kept), "keep") << "'" << given << "'";
  }
}

TEST(DeletePath, FailuresNameFolderOrFile) {
  TempFolder dir;
  dir.write("locked/sub/a.md");
  dir.write("locked/b.md");
  // With mode 0555 on locked, nothing in it can be removed. The message says carpeta for the
  // folder and archivo for the file.
  chmod((dir / "locked").c_str(), 0555);
  const bool held = testing::holds_in_child(dir.path(), [&] {
    return message(delete_path(dir / "locked")) == "Error al eliminar carpeta: Permission denied" &&
           message(delete_path(dir / "locked/b.md")) ==
               "Error al eliminar archivo: Permission denied";
  });
  EXPECT_TRUE(held);
}

}  // namespace
}  // namespace tavin
