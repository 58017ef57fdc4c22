#pragma once

#include <re2/re2.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/filesystem/folder_walk.hpp"
#include "commands/filesystem/literal_prefilter.hpp"
#include "commands/filesystem/search_records.hpp"
#include "framework/command_result.hpp"

// The walk of one search: which entries are judged, by one thread or by several.
namespace tavin {

inline constexpr size_t kMaxSearchResults = 500;

// A file waiting to be judged, by its name alone: its path is made when it is judged, since the
// many files of a deep folder would each hold the whole path while they wait.
struct Candidate {
  std::string name;
  bool read_content = true;
  // The folder holding it, when open (see VisibleEntry).
  int folder_fd = -1;
};

// The candidate an entry of the walk gives, if any; called from several threads at once. Its
// name is matched by the thread that reads it.
using CandidateRule = std::function<std::optional<Candidate>(const VisibleEntry&)>;

// How the lines of a file are matched.
struct LineMatching {
  const RE2& re;
  bool block_search = true;
  const LiteralPrefilter* prefilter = nullptr;
};

// Appends `result` while the reply stays within kSearchReplyBytes (`used` counts what it holds);
// a result that does not fit whole keeps the matches that do and is marked truncated. False once
// the reply is full: the walk stops there.
bool add_within_reply_bound(std::vector<FileSearchResult>& results, FileSearchResult result,
                            std::size_t& used);

// The command error for what escaped a search: the reply must not be lost with the process.
std::string search_failure_message(std::exception_ptr failure);

// The files of walk_visible_entries(path) that `rule` makes candidates and that match, in walk
// order, until kMaxSearchResults. With more than one worker the workers list the folders and
// read the files, and the calling thread takes their results in walk order, so the reply is the
// one a single thread gives.
CommandResult<std::vector<FileSearchResult>> search_walk(const std::string& path,
                                                         const CandidateRule& rule,
                                                         const LineMatching& matching,
                                                         unsigned workers);

}  // namespace tavin
