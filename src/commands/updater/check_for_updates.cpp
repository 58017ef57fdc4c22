/*
 * Fetches the release feed over HTTP(S) with libcurl and parses the body into a ReleasesJson.
 * check_for_updates sets up one easy handle with a Transfer record shared by both callbacks.
 * on_header inspects each response's status at the blank line that ends its headers and stops on a
 * final status outside 2xx. on_body collects the body up to kMaxFeedBody. A status outside 2xx
 * gives an empty optional, while transfer failures and oversized or unparsable bodies give command
 * errors.
 */
#include "commands/updater/check_for_updates.hpp"

#include <curl/curl.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>

#include "framework/automation.hpp"

namespace tavin {

namespace {

// The client's text for a body that is not the expected record.
constexpr const char* kDecodingError = "error decoding response body";

struct Transfer {
  CURL* curl = nullptr;
  std::string body;
  // Whether the current response's headers included a Location line. It is reset at each status
  // line.
  bool location_seen = false;
  bool not_success = false;  // final status outside 200-299: stop before the body
  bool too_large = false;
};

// The client follows a 3xx answer that names a new location, except 304.
bool is_redirect(long status) { return status >= 300 && status < 400 && status != 304; }

// libcurl calls this once per header line, including status lines and the blank line. Returning
// anything but size * count aborts the transfer.
size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  if (line.size() >= 9 && line.substr(0, 5) == "HTTP/") {
    t.location_seen = false;  // a new response starts (after an interim one or a redirect)
  } else if (line.size() >= 9 && (line[0] == 'L' || line[0] == 'l')) {
    std::string lower(line.substr(0, 9));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "location:") t.location_seen = true;
  } else if (line == "\r\n" || line == "\n") {
    // At the blank line, the status of the response whose headers just ended is known.
    long status = 0;
    curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &status);
    bool interim = status >= 100 && status < 200;
    // A 3xx is skipped only when it named a location, since curl follows only those. A 3xx without
    // one is final and counts as failure.
    bool followed = is_redirect(status) && t.location_seen;
    if (!interim && !followed && (status < 200 || status > 299)) {
      t.not_success = true;
      return 0;  // ends the transfer without reading the body
    }
  }
  return size * count;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  size_t n = size * count;
  // Returning 0 makes curl_easy_perform fail with a write error, and the caller checks too_large
  // before that error.
  if (t.body.size() + n > kMaxFeedBody) {
    t.too_large = true;
    return 0;
  }
  t.body.append(data, n);
  return n;
}

// curl_global_init runs once per process, even when several threads call this.
void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Without automation, the default feed is returned unchanged. With it, plain HTTP is allowed and
// non-empty environment values override the URL and CA file.
UpdateFeed default_update_feed() {
  UpdateFeed feed;
  if (!framework::automation_enabled()) return feed;
  feed.allow_plain_http = true;
  if (const char* url = std::getenv("TAVIN_TEST_RELEASES_URL"); url && *url) feed.url = url;
  if (const char* ca = std::getenv("TAVIN_TEST_RELEASES_CA_FILE"); ca && *ca) feed.ca_file = ca;
  return feed;
}

CommandResult<std::optional<ReleasesJson>> check_for_updates(const UpdateFeed& feed) {
  init_curl_once();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return command_error("failed to build the HTTP client");
  Transfer t;
  t.curl = curl.get();
  char error[CURL_ERROR_SIZE] = {0};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, feed.url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(feed.timeout.count()));
  // Keeps libcurl from using signals for its timeouts.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  // The same list applies to redirects, so a redirect reaches plain HTTP only when the feed allows
  // it.
  const char* protocols = feed.allow_plain_http ? "http,https" : "https";
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  if (!feed.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, feed.ca_file.c_str());

  CURLcode code = curl_easy_perform(c);
  // This is checked first because the header callback's abort also makes curl_easy_perform fail,
  // and this case is a quiet empty result.
  if (t.not_success) return std::optional<ReleasesJson>{};
  if (t.too_large) return command_error(kDecodingError);
  if (code != CURLE_OK) {
    std::string text = error[0] != 0 ? std::string(error) : std::string(curl_easy_strerror(code));
    return command_error(std::move(text));
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // A completed transfer whose final status is outside 2xx still gives no release record.
  if (status < 200 || status > 299) return std::optional<ReleasesJson>{};
  auto record = parse_releases_json(t.body);
  // A body that does not parse uses the same text as an oversized one.
  if (!record) return command_error(kDecodingError);
  return std::optional<ReleasesJson>(std::move(*record));
}

CommandResult<std::optional<ReleasesJson>> check_for_updates() {
  return check_for_updates(default_update_feed());
}

}  // namespace tavin
