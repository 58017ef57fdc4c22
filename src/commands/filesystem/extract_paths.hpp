#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavin {

// The parts of a zip entry's stored name below the top folder. A name holding NUL, an absolute
// name and one whose ".." parts climb above the top are refused; ".." that stays inside is
// resolved here, "." and empty parts are dropped.
std::expected<std::vector<std::string>, std::string> zip_entry_parts(std::string_view name);

// The parts of a tar entry's name: leading separators and "." parts dropped; nothing (skip the
// entry) when a ".." part is present or no part remains.
std::optional<std::vector<std::string>> tar_entry_parts(std::string_view name);

// Destinations below one extraction folder. Every folder on the way is either created here as a
// real folder or, when it is a link, checked to lead to a folder inside the root, so no entry is
// ever written through a link to a place outside.
class ExtractionRoot {
 public:
  // root must exist; it is resolved to its canonical path once.
  static std::expected<ExtractionRoot, std::string> open(const std::string& root);

  const std::string& path() const { return root_; }

  // Creates the folders above parts (all but the last part) and gives the full path of the last
  // part, whose own place is not resolved: writers replace what is there.
  std::expected<std::string, std::string> prepare_parent(const std::vector<std::string>& parts,
                                                         std::string_view entry_name) const;

  // Creates every folder of parts, the last included, and gives the full path.
  std::expected<std::string, std::string> prepare_folder(const std::vector<std::string>& parts,
                                                         std::string_view entry_name) const;

  // Whether an existing path resolves, links followed, to a place inside the root.
  bool resolves_inside(const std::string& full_path) const;

  // Removes a file or link standing at full_path so that a new entry replaces it; a folder stays
  // (and the caller's create then fails). Nothing there is fine.
  static std::expected<void, std::string> clear_place(const std::string& full_path,
                                                      std::string_view entry_name);

 private:
  explicit ExtractionRoot(std::string root) : root_(std::move(root)) {}
  std::expected<std::string, std::string> walk(const std::vector<std::string>& parts,
                                               std::size_t count,
                                               std::string_view entry_name) const;
  std::string root_;
};

}  // namespace tavin
