#include "commands/filesystem/literal_prefilter.hpp"

#include <cstring>

#include "commands/filesystem/byte_search.hpp"

namespace tavin {
namespace {

bool is_ascii_alnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Bytes of a literal that a case-insensitive match must hold as one of their two ASCII cases:
// ASCII other than k and s, whose case partners include the Kelvin sign and the long s.
bool folds_within_ascii(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x80 && (byte | 0x20) != 'k' && (byte | 0x20) != 's';
}

// Skips a bracketed class starting at `at` (the "["); gives the index after its "]".
std::size_t skip_class(std::string_view p, std::size_t at) {
  std::size_t i = at + 1;
  if (i < p.size() && p[i] == '^') ++i;
  if (i < p.size() && p[i] == ']') ++i;
  while (i < p.size() && p[i] != ']') {
    if (p[i] == '\\') {
      i += 2;
    } else if (p[i] == '[' && i + 1 < p.size() && p[i + 1] == ':') {
      const std::size_t end = p.find(":]", i + 2);
      i = end == std::string_view::npos ? p.size() : end + 2;
    } else {
      ++i;
    }
  }
  return i + 1;
}

// Skips a group starting at `at` (the "("); gives the index after its ")".
std::size_t skip_group(std::string_view p, std::size_t at) {
  int depth = 0;
  std::size_t i = at;
  while (i < p.size()) {
    const char c = p[i];
    if (c == '\\') {
      i += 2;
      continue;
    }
    if (c == '[') {
      i = skip_class(p, i);
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) return i + 1;
    ++i;
  }
  return p.size();
}

// Skips the rest of an escape whose letter is at `at`; gives the index after it.
std::size_t skip_escape(std::string_view p, std::size_t at) {
  const char c = p[at];
  std::size_t i = at + 1;
  if ((c == 'p' || c == 'P' || c == 'x') && i < p.size() && p[i] == '{') {
    const std::size_t end = p.find('}', i);
    return end == std::string_view::npos ? p.size() : end + 1;
  }
  if (c == 'p' || c == 'P') return i + 1;
  if (c == 'x') return i + 2;
  if (c >= '0' && c <= '7') {
    for (int more = 0; more < 2 && i < p.size() && p[i] >= '0' && p[i] <= '7'; ++more) ++i;
  }
  return i;
}

}  // namespace

std::optional<std::vector<std::string>> required_literals(std::string_view p) {
  if (p.find("(?") != std::string_view::npos || p.find("\\Q") != std::string_view::npos) {
    return std::nullopt;
  }
  std::vector<std::string> runs;
  std::string run;
  std::size_t last = 0;  // bytes of the run's last character, 0 when it may not be repeated
  const auto end_run = [&] {
    if (!run.empty()) runs.push_back(std::move(run));
    run.clear();
    last = 0;
  };
  const auto drop_last = [&] {
    run.resize(run.size() - last);
    end_run();
  };
  std::size_t i = 0;
  while (i < p.size()) {
    const auto c = static_cast<unsigned char>(p[i]);
    switch (c) {
      case '|':
      case ')':
        return std::nullopt;
      case '*':
      case '?':
        // After a quantifier this makes it lazy; after a character it makes it optional.
        if (last > 0) drop_last();
        ++i;
        continue;
      case '+':
        end_run();
        ++i;
        continue;
      case '{': {
        if (last > 0) drop_last();
        end_run();
        const std::size_t close = p.find('}', i);
        i = close == std::string_view::npos ? p.size() : close + 1;
        continue;
      }
      case '(':
        end_run();
        i = skip_group(p, i);
        continue;
      case '[':
        end_run();
        i = skip_class(p, i);
        continue;
      case '.':
      case '^':
      case '$':
      case ']':
      case '}':
        end_run();
        ++i;
        continue;
      case '\\': {
        if (i + 1 >= p.size()) return std::nullopt;
        const auto next = static_cast<unsigned char>(p[i + 1]);
        if (is_ascii_alnum(next) || next >= 0x80) {
          end_run();
          i = skip_escape(p, i + 1);
          continue;
        }
        run.push_back(static_cast<char>(next));
        last = 1;
        i += 2;
        continue;
      }
      default: {
        const std::size_t length = std::min(utf8_length(c), p.size() - i);
        run.append(p.substr(i, length));
        last = length;
        i += length;
        continue;
      }
    }
  }
  end_run();
  return runs;
}

std::optional<LiteralPrefilter> LiteralPrefilter::for_query(std::string_view query, bool regex,
                                                            bool case_sensitive) {
  std::vector<std::string> runs;
  if (regex) {
    auto found = required_literals(query);
    if (!found) return std::nullopt;
    runs = std::move(*found);
  } else {
    runs.emplace_back(query);
  }
  // The longest piece that can be looked for as bytes.
  std::string_view best;
  for (const std::string& run : runs) {
    if (case_sensitive) {
      if (run.size() > best.size()) best = run;
      continue;
    }
    const std::string_view text = run;
    std::size_t from = 0;
    while (from < text.size()) {
      std::size_t to = from;
      while (to < text.size() && folds_within_ascii(text[to])) ++to;
      if (to - from > best.size()) best = text.substr(from, to - from);
      from = to + 1;
    }
  }
  if (best.empty()) return std::nullopt;
  return LiteralPrefilter(LiteralFinder(best, !case_sensitive));
}

const char* LiteralPrefilter::next_candidate(const char* data, std::size_t size) const {
  return finder_.find(data, size);
}

}  // namespace tavin
