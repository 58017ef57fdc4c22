#include "commands/filesystem/file_line_search.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "base/unicode_text.hpp"
#include "commands/filesystem/byte_search.hpp"
#include "commands/filesystem/regular_file.hpp"

namespace tavin {

namespace {

// Files are read 64 KiB at a time, which stays in the core's cache while it is searched; the
// buffer grows only for a line longer than that, and is kept grown up to kKeptBufferSize, since
// files with long lines (minified scripts) tend to come together.
constexpr size_t kReadSize = size_t(64) << 10;
constexpr size_t kKeptBufferSize = size_t(4) << 20;
// How much of a file larger than a block is checked before the rest is read.
constexpr size_t kHeadBytes = size_t(64) << 10;

size_t utf8_length_at(std::string_view text, size_t at) {
  auto lead = static_cast<unsigned char>(text[at]);
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The text without a character cut off at its end by the buffer.
std::string_view complete_characters(std::string_view text) {
  for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    if (byte >= 0xC0 && utf8_length_at(text, text.size() - back) > back) {
      return text.substr(0, text.size() - back);
    }
    break;
  }
  return text;
}

// Bytes read from files, left uninitialised: a small file touches only its first pages. Aligned
// to a cache line: the kernel copies into a buffer that starts a few bytes past one (as a large
// allocation does) at about half the speed.
class Buffer {
 public:
  char* data() { return bytes_.get(); }
  size_t size() const { return size_; }
  // Makes room for `size` bytes, keeping the first `kept`.
  void resize(size_t size, size_t kept = 0) {
    Bytes bytes(static_cast<char*>(::operator new(size, kAlignment)));
    if (kept > 0) std::memcpy(bytes.get(), bytes_.get(), std::min(kept, size));
    bytes_ = std::move(bytes);
    size_ = size;
  }

 private:
  static constexpr std::align_val_t kAlignment{64};
  struct Free {
    void operator()(char* bytes) const { ::operator delete(bytes, kAlignment); }
  };
  using Bytes = std::unique_ptr<char, Free>;
  Bytes bytes_;
  size_t size_ = 0;
};

// The buffers of this thread: the blocks read, and a file's start read again.
struct ReadBuffers {
  Buffer blocks;
  Buffer again;
};

ReadBuffers& thread_buffers() {
  thread_local ReadBuffers buffers;
  return buffers;
}

// The line feeds in the first `to` bytes of the file, read again, when they are valid UTF-8.
std::optional<uint32_t> line_feeds_when_read_again(Buffer& again, int fd, uint64_t to) {
  if (again.size() < kReadSize) again.resize(kReadSize);
  uint64_t from = 0;
  size_t line_feeds = 0;
  size_t carried = 0;  // the start of a character cut off at the end of the last piece
  while (from < to) {
    const size_t asked = static_cast<size_t>(std::min<uint64_t>(again.size() - carried, to - from));
    const ssize_t got = ::pread(fd, again.data() + carried, asked, static_cast<off_t>(from));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;  // shorter than it was: it cannot be read as it was
    from += static_cast<uint64_t>(got);
    line_feeds += count_byte(again.data() + carried, static_cast<size_t>(got), '\n');
    const std::string_view piece(again.data(), carried + static_cast<size_t>(got));
    const std::string_view whole = from < to ? complete_characters(piece) : piece;
    if (!is_valid_utf8(whole)) return std::nullopt;
    carried = piece.size() - whole.size();
    std::memmove(again.data(), again.data() + whole.size(), carried);
  }
  return static_cast<uint32_t>(line_feeds);
}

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

SearchMatch windowed_match(std::string_view line, uint32_t line_number, size_t begin, size_t end,
                           size_t context) {
  if (line.size() <= kWholeLineBytes && context == kContextBytes) {
    return {line_number, std::string(line), static_cast<uint32_t>(begin),
            static_cast<uint32_t>(end)};
  }
  const auto is_continuation = [&](size_t at) {
    return at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80;
  };
  // Cut only between characters, so the text kept stays valid UTF-8.
  size_t kept_end = end;
  if (kept_end - begin > kMatchBytesKept) {
    kept_end = begin + kMatchBytesKept;
    while (kept_end > begin && is_continuation(kept_end)) --kept_end;
  }
  size_t from = begin > context ? begin - context : 0;
  while (from < begin && is_continuation(from)) ++from;
  size_t to = std::min(line.size(), kept_end + context);
  while (to > kept_end && is_continuation(to)) --to;
  return {line_number, std::string(line.substr(from, to - from)),
          static_cast<uint32_t>(begin - from), static_cast<uint32_t>(kept_end - from)};
}

void match_line(const RE2& re, std::string_view line, uint32_t line_number,
                std::vector<SearchMatch>& out, size_t& kept) {
  const re2::StringPiece text(line.data(), line.size());
  re2::StringPiece found;
  size_t start = 0;
  bool matched_before = false;
  size_t last_end = 0;
  while (start <= line.size() && out.size() < kMatchesPerFileBound) {
    if (!re.Match(text, start, line.size(), RE2::UNANCHORED, &found, 1)) break;
    size_t begin = static_cast<size_t>(found.data() - line.data());
    size_t end = begin + found.size();
    if (begin == end && matched_before && end == last_end) {
      // An empty match where the previous one ended is not reported; try one character on.
      if (begin >= line.size()) break;
      start = begin + utf8_length_at(line, begin);
      continue;
    }
    const size_t whole = std::min(line.size(), kWholeLineBytes);
    const size_t context = kept + whole > kLineTextPerFile ? kShortContextBytes : kContextBytes;
    out.push_back(windowed_match(line, line_number, begin, end, context));
    kept += out.back().line_content.size();
    matched_before = true;
    last_end = end;
    start = end;
  }
}

FileLineSearcher::FileLineSearcher(const RE2& re, bool block_search,
                                   const LiteralPrefilter* prefilter)
    : own_(re.pattern(), re.options()),
      re_(own_.ok() ? &own_ : &re),
      block_search_(block_search),
      prefilter_(prefilter) {}

std::vector<SearchMatch> FileLineSearcher::search(const std::string& path, int folder_fd,
                                                  const char* name) {
  std::vector<SearchMatch> matches;
  size_t kept = 0;  // line text the matches hold
  // A file swapped for a pipe or a device after the walk saw it cannot hang the search.
  auto opened = open_regular_file_in(folder_fd, name, path);
  if (!opened) return {};
  const UniqueFd& file = opened->fd;
  const RE2& re = *re_;
  ReadBuffers& buffers = thread_buffers();
  Buffer& buffer = buffers.blocks;

  if (buffer.size() < kReadSize) buffer.resize(kReadSize);
  // A read that stops short at the size the file had when opened is taken as its end, which
  // saves asking again only to be told so.
  const auto size_when_opened = static_cast<uint64_t>(opened->size);
  uint64_t read_so_far = 0;
  size_t filled = 0;
  uint64_t block_offset = 0;  // where in the file the buffer starts
  // Text is checked and its lines counted only once a match makes them matter: when the first
  // match comes after the first block, the blocks before it are read again.
  uint32_t lines_before = 0;  // line feeds before the start of the buffer, when known
  bool lines_known = true;
  bool first_block = true;
  bool at_end = false;
  bool capped = false;
  // The start of the buffer known to hold no line feed.
  size_t no_line_feed = 0;
  while (!at_end) {
    const size_t wanted = std::min(buffer.size(), filled + kReadSize);
    while (filled < wanted) {
      const size_t asked = wanted - filled;
      ssize_t got = ::read(file.get(), buffer.data() + filled, asked);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return {};
      if (got == 0) {
        at_end = true;
        break;
      }
      filled += static_cast<size_t>(got);
      read_so_far += static_cast<uint64_t>(got);
      if (static_cast<size_t>(got) < asked && read_so_far == size_when_opened) {
        at_end = true;
        break;
      }
    }
    // A block is whole lines: up to the last line feed, or everything at the end of the file.
    size_t block = filled;
    if (!at_end) {
      const void* last = ::memrchr(buffer.data() + no_line_feed, '\n', filled - no_line_feed);
      if (last == nullptr) {
        no_line_feed = filled;
        if (filled < buffer.size()) continue;
        // A line longer than the buffer; a binary file without line feeds ends here rather than
        // being read whole.
        if (!is_valid_utf8(complete_characters(std::string_view(buffer.data(), filled)))) {
          return {};
        }
        // Nor is a line longer than the longest searched (a file of zeros, say): the buffer
        // would grow with it to the file's size.
        if (buffer.size() >= kLongestLineSearched) {
          buffer.resize(kReadSize);
          return {};
        }
        buffer.resize(buffer.size() * 2, filled);
        continue;
      }
      block = static_cast<size_t>(static_cast<const char*>(last) - buffer.data()) + 1;
    }
    std::string_view text(buffer.data(), block);
    // A large binary file is most often told by its first bytes, and then not read further.
    if (first_block && !at_end &&
        !is_valid_utf8(complete_characters(text.substr(0, std::min(text.size(), kHeadBytes))))) {
      return {};
    }

    size_t counted_to = 0;
    uint32_t line_feeds = lines_before;
    size_t pos = 0;
    while (!capped && pos < text.size()) {
      size_t line_start = pos;
      size_t at = pos;  // where the match, or a literal every match holds, was seen
      if (prefilter_ != nullptr) {
        // Lines without the literal cannot match: only the line of the next one is matched.
        const char* hit = prefilter_->next_candidate(text.data() + pos, text.size() - pos);
        if (hit == nullptr) break;
        at = static_cast<size_t>(hit - text.data());
      } else if (block_search_) {
        re2::StringPiece found;
        if (!re.Match(re2::StringPiece(text.data(), text.size()), pos, text.size(), RE2::UNANCHORED,
                      &found, 1)) {
          break;
        }
        at = static_cast<size_t>(found.data() - text.data());
      }
      if (at > pos) {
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

      const size_t before = matches.size();
      match_line(re, text.substr(line_start, content_end - line_start), 0, matches, kept);
      if (matches.size() > before) {
        if (!lines_known) {
          const std::optional<uint32_t> earlier =
              line_feeds_when_read_again(buffers.again, file.get(), block_offset);
          if (!earlier) return {};
          lines_before = line_feeds = *earlier;
          lines_known = true;
        }
        // Lines are counted only up to a line that matched.
        line_feeds += static_cast<uint32_t>(
            count_byte(text.data() + counted_to, line_start - counted_to, '\n'));
        counted_to = line_start;
        for (size_t i = before; i < matches.size(); ++i) matches[i].line_number = line_feeds + 1;
      }
      if (matches.size() >= kMatchesPerFile) capped = true;
      pos = feed ? line_end + 1 : text.size();
    }
    if (!matches.empty() && !is_valid_utf8(text)) return {};
    if (matches.empty()) {
      lines_known = false;
    } else if (!capped && !at_end) {
      line_feeds += static_cast<uint32_t>(
          count_byte(text.data() + counted_to, text.size() - counted_to, '\n'));
    }
    lines_before = line_feeds;

    std::memmove(buffer.data(), buffer.data() + block, filled - block);
    filled -= block;
    no_line_feed = filled;  // what was after the last line feed
    block_offset += block;
    first_block = false;
  }
  if (buffer.size() > kKeptBufferSize) buffer.resize(kReadSize);
  return matches;
}

}  // namespace tavin
