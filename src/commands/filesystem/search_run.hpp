#pragma once

#include "commands/filesystem/search_files.hpp"

namespace tavin {

// search_files with a chosen number of reading threads; 0 or 1 reads on the calling thread.
// Without the prefilter every line goes to the pattern engine. The reply depends on neither.
CommandResult<std::vector<FileSearchResult>> search_files_with_workers(const std::string& path,
                                                                       const std::string& query,
                                                                       const SearchOptions& options,
                                                                       unsigned workers,
                                                                       bool prefilter = true);

// The number of reading threads search_files uses from here on, for the command driver's
// benchmarks; 0 goes back to one per core, at most 8.
void set_search_threads(unsigned threads);

}  // namespace tavin
