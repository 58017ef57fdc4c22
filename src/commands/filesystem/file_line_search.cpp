#include "commands/filesystem/file_line_search.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "commands/filesystem/unicode_text.hpp"

namespace tavin {

namespace {

constexpr size_t kBlockSize = size_t(1) << 20;

size_t utf8_length_at(std::string_view text, size_t at) {
  auto lead = static_cast<unsigned char>(text[at]);
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool block_search_is_sound(const std::string& query, bool regex) {
  if (!regex) return true;
  for (size_t i = 0; i < query.size(); ++i) {
    char c = query[i];
    if (c == '^' || c == '$') return false;
    if (c == '\\' && i + 1 < query.size()) {
      char next = query[++i];
      if (next == 'A' || next == 'z' || next == 'b' || next == 'B') return false;
    }
  }
  return true;
}

void match_line(const RE2& re, std::string_view line, uint32_t line_number,
                std::vector<SearchMatch>& out) {
  const re2::StringPiece text(line.data(), line.size());
  re2::StringPiece found;
  size_t start = 0;
  bool matched_before = false;
  size_t last_end = 0;
  while (start <= line.size()) {
    if (!re.Match(text, start, line.size(), RE2::UNANCHORED, &found, 1)) break;
    size_t begin = static_cast<size_t>(found.data() - line.data());
    size_t end = begin + found.size();
    if (begin == end && matched_before && end == last_end) {
      // An empty match where the previous one ended is not reported; try one character on.
      if (begin >= line.size()) break;
      start = begin + utf8_length_at(line, begin);
      continue;
    }
    out.push_back(
        {line_number, std::string(line), static_cast<uint32_t>(begin), static_cast<uint32_t>(end)});
    matched_before = true;
    last_end = end;
    start = end;
  }
}

FileLineSearcher::FileLineSearcher(const RE2& re, bool block_search)
    : re_(re), block_search_(block_search) {}

std::vector<SearchMatch> FileLineSearcher::search(const std::string& path) {
  std::vector<SearchMatch> matches;
  // Non-blocking, so a file swapped for a pipe after the walk saw it cannot hang the search.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat info;
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return {};

  if (buffer_.size() < kBlockSize) buffer_.resize(kBlockSize);
  size_t filled = 0;
  uint32_t lines_before = 0;  // line feeds before the start of the buffer
  bool first_block = true;
  bool at_end = false;
  bool capped = false;
  while (!at_end) {
    while (filled < buffer_.size()) {
      ssize_t got = ::read(file.get(), buffer_.data() + filled, buffer_.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return {};
      if (got == 0) {
        at_end = true;
        break;
      }
      filled += static_cast<size_t>(got);
    }
    // A block is whole lines: up to the last line feed, or everything at the end of the file.
    size_t block = filled;
    if (!at_end) {
      const void* last = ::memrchr(buffer_.data(), '\n', filled);
      if (last == nullptr) {
        buffer_.resize(buffer_.size() * 2);  // a line longer than the buffer
        continue;
      }
      block = static_cast<size_t>(static_cast<const char*>(last) - buffer_.data()) + 1;
    }
    std::string_view text(buffer_.data(), block);
    // A file read in one block is only checked when it matched; otherwise every block is
    // checked as it comes, since the blocks are gone by the time a later one matches.
    const bool check_now = !(first_block && at_end);
    if (check_now && !is_valid_utf8(text)) return {};

    size_t counted_to = 0;
    uint32_t line_feeds = lines_before;
    size_t pos = 0;
    while (!capped && pos < text.size()) {
      size_t line_start = pos;
      if (block_search_) {
        re2::StringPiece found;
        if (!re_.Match(re2::StringPiece(text.data(), text.size()), pos, text.size(),
                       RE2::UNANCHORED, &found, 1)) {
          break;
        }
        size_t at = static_cast<size_t>(found.data() - text.data());
        const void* before = ::memrchr(text.data() + pos, '\n', at - pos);
        if (before != nullptr) {
          line_start = static_cast<size_t>(static_cast<const char*>(before) - text.data()) + 1;
        }
      }
      const void* feed = ::memchr(text.data() + line_start, '\n', text.size() - line_start);
      size_t line_end =
          feed ? static_cast<size_t>(static_cast<const char*>(feed) - text.data()) : text.size();
      size_t content_end = line_end;
      if (feed && content_end > line_start && text[content_end - 1] == '\r') --content_end;

      line_feeds += static_cast<uint32_t>(
          std::count(text.begin() + counted_to, text.begin() + line_start, '\n'));
      counted_to = line_start;
      match_line(re_, text.substr(line_start, content_end - line_start), line_feeds + 1, matches);
      if (matches.size() >= kMatchesPerFile) capped = true;
      pos = feed ? line_end + 1 : text.size();
    }
    if (!check_now && !matches.empty() && !is_valid_utf8(text)) return {};
    if (!capped) {
      line_feeds += static_cast<uint32_t>(std::count(text.begin() + counted_to, text.end(), '\n'));
    }
    lines_before = line_feeds;

    std::memmove(buffer_.data(), buffer_.data() + block, filled - block);
    filled -= block;
    first_block = false;
  }
  if (buffer_.size() > 4 * kBlockSize) {
    buffer_.resize(kBlockSize);
    buffer_.shrink_to_fit();
  }
  return matches;
}

}  // namespace tavin
