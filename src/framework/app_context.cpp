/*
 * Strict parsers for version strings and URLs, each returning nullopt at the first broken rule.
 * parse_number gives both of them its rule for version parts and ports: digits only, with no
 * leading zero.
 */
#include "framework/app_context.hpp"

#include <charconv>

namespace tavin::framework {
namespace {

std::optional<std::uint64_t> parse_number(std::string_view text) {
  // "0" passes but "07" does not. from_chars on an unsigned type takes no sign, and a value above
  // 2^64-1 fails as out of range.
  if (text.empty() || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool valid_identifiers(std::string_view text) {
  if (text.empty()) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    // Splits on dots; an empty part, as in "rc..1" or a trailing dot, fails.
    std::string_view part = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (part.empty()) return false;
    for (char c : part) {
      bool ok =
          (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
      if (!ok) return false;
    }
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

}  // namespace

std::optional<SemVer> parse_semver(std::string_view text) {
  SemVer v;
  // Build metadata is cut at the first '+' before the pre-release at the first '-', so
  // "1.2.3-rc.1+b-5" gives build "b-5" and pre "rc.1".
  if (auto plus = text.find('+'); plus != std::string_view::npos) {
    v.build = std::string(text.substr(plus + 1));
    if (!valid_identifiers(v.build)) return std::nullopt;
    text = text.substr(0, plus);
  }
  if (auto dash = text.find('-'); dash != std::string_view::npos) {
    v.pre = std::string(text.substr(dash + 1));
    if (!valid_identifiers(v.pre)) return std::nullopt;
    text = text.substr(0, dash);
  }
  std::uint64_t* parts[] = {&v.major, &v.minor, &v.patch};
  for (int i = 0; i < 3; ++i) {
    auto dot = text.find('.');
    if ((i < 2) == (dot == std::string_view::npos)) return std::nullopt;
    auto n = parse_number(text.substr(0, dot));
    if (!n) return std::nullopt;
    *parts[i] = *n;
    text = i < 2 ? text.substr(dot + 1) : std::string_view{};
  }
  return v;
}

std::optional<Url> parse_url(std::string_view text) {
  auto sep = text.find("://");
  if (sep == std::string_view::npos || sep == 0) return std::nullopt;
  Url url;
  url.scheme = std::string(text.substr(0, sep));
  for (char c : url.scheme) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!ok) return std::nullopt;
  }
  std::string_view rest = text.substr(sep + 3);
  auto slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  // The path keeps its leading slash and is "/" when the text has none.
  url.path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
  // The port follows the last colon: "localhost:1430" gives host localhost and port 1430, while an
  // empty port or one above 65535 fails.
  if (auto colon = authority.rfind(':'); colon != std::string_view::npos) {
    auto port = parse_number(authority.substr(colon + 1));
    if (!port || *port > 65535) return std::nullopt;
    url.port = static_cast<std::uint16_t>(*port);
    authority = authority.substr(0, colon);
  }
  if (authority.empty()) return std::nullopt;
  url.host = std::string(authority);
  return url;
}

}  // namespace tavin::framework
