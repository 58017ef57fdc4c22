#include "https_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace tavin::testing {

namespace {

// Pairs the shared TLS server context with the path of the PEM file that clients must trust.
struct Credentials {
  SSL_CTX* context = nullptr;
  std::string cert_file;
};

// Adds one v3 extension given as an OpenSSL config string; the certificate is passed as both
// issuer and subject because it is self-signed. Throws when the string cannot be turned into an
// extension.
void add_extension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (ext == nullptr) throw std::runtime_error("certificate extension");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// Builds a self-signed P-256 certificate valid from one hour back (-3600 s) to one day ahead (3600
// * 24 = 86400 s). It writes the certificate to a fresh temp file and loads certificate and key
// into a new server context.
Credentials make_credentials() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  if (key == nullptr) throw std::runtime_error("key generation failed");
  X509* cert = X509_new();
  // The value 2 means X.509 v3, which the extensions below require.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("tavin test"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  // CA:TRUE with keyCertSign lets the certificate act as its own trust anchor when a client loads
  // the PEM file as a CA file.
  add_extension(cert, NID_basic_constraints, "critical,CA:TRUE");
  add_extension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
  add_extension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  add_extension(cert, NID_subject_key_identifier, "hash");
  X509_sign(cert, key, EVP_sha256());

  // mkstemp overwrites the X's in place, so path names the created file afterwards and is what
  // gets returned.
  char path[] = "/tmp/tavin-test-cert-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) throw std::runtime_error("mkstemp");
  FILE* out = fdopen(fd, "w");
  PEM_write_X509(out, cert);
  fclose(out);

  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  SSL_CTX_use_certificate(ctx, cert);
  SSL_CTX_use_PrivateKey(ctx, key);
  X509_free(cert);
  EVP_PKEY_free(key);
  return {ctx, path};
}

// A function-local static, so the credentials are made once even when called from several threads.
// Ignoring SIGPIPE makes a write to a closed connection fail inside SSL_write instead of ending
// the process. The exit hook deletes the certificate file.
const Credentials& credentials() {
  static Credentials made = [] {
    std::signal(SIGPIPE, SIG_IGN);
    Credentials c = make_credentials();
    std::atexit([] { std::remove(credentials().cert_file.c_str()); });
    return c;
  }();
  return made;
}

// Reason phrase for the status line; any other code gets "Status", e.g. 418 gives "HTTP/1.1 418
// Status".
const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 304:
      return "Not Modified";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// SSL_write may accept only part of the buffer, so this loops until everything is written. It
// returns false at the first failing write and leaves the rest unsent.
bool write_all(SSL* ssl, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    int n = SSL_write(ssl, data.data() + done, static_cast<int>(data.size() - done));
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

HttpsServer::HttpsServer(std::function<HttpAnswer(const SeenRequest&)> handler)
    : handler_(std::move(handler)) {
  // Makes the credentials before the first connection can need them.
  credentials();
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname reads back into port_.
  addr.sin_port = 0;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener_, 16) != 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  socklen_t len = sizeof addr;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, once port_ is set and the socket is listening.
  acceptor_ = std::thread([this] { accept_loop(); });
}

// Joining the acceptor first stops connections_ from growing. Silent and trickling connections
// also watch stopping_, so joining them ends too.
HttpsServer::~HttpsServer() {
  stopping_ = true;
  acceptor_.join();
  for (auto& t : connections_) t.join();
  close(listener_);
}

std::string HttpsServer::url(const std::string& host, const std::string& path) const {
  return "https://" + host + ":" + std::to_string(port_) + path;
}

std::string HttpsServer::certificate_file() { return credentials().cert_file; }

// Returns a copy taken under the lock, since connection threads append concurrently.
std::vector<SeenRequest> HttpsServer::requests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void HttpsServer::accept_loop() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    // The 50 ms timeout rechecks stopping_ even when no client connects.
    if (poll(&p, 1, 50) <= 0) continue;
    int fd = accept(listener_, nullptr, nullptr);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    connections_.emplace_back([this, fd] { serve(fd); });
  }
}

void HttpsServer::serve(int fd) {
  SSL* ssl = SSL_new(credentials().context);
  SSL_set_fd(ssl, fd);
  // Every exit path of serve goes through this, so the SSL object and the socket are always
  // released.
  auto finish = [&] {
    SSL_free(ssl);
    close(fd);
  };
  // The handshake and the request must come within a few seconds.
  timeval limit{5, 0};
  // A read waiting past 5 s fails, so a stalled handshake or request makes SSL_accept or SSL_read
  // return <= 0 and the connection is dropped.
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  if (SSL_accept(ssl) <= 0) return finish();

  std::string head;
  char buf[4096];
  // Reads until the blank line ending the head, or until 65536 bytes have arrived.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    int n = SSL_read(ssl, buf, sizeof buf);
    if (n <= 0) return finish();
    head.append(buf, static_cast<std::size_t>(n));
  }
  SeenRequest request;
  std::size_t line_end = head.find("\r\n");
  std::string first = head.substr(0, line_end);
  // For "GET /x HTTP/1.1", sp1 = 3 and sp2 = 6, giving method "GET" and path substr(4, 2) = "/x".
  std::size_t sp1 = first.find(' '), sp2 = first.rfind(' ');
  request.method = first.substr(0, sp1);
  request.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
  for (std::size_t at = line_end + 2; at < head.size();) {
    std::size_t end = head.find("\r\n", at);
    // An empty line (end == at) is the blank line that ends the headers.
    if (end == std::string::npos || end == at) break;
    std::string line = head.substr(at, end - at);
    std::size_t colon = line.find(':');
    std::string value = line.substr(colon + 1);
    // Strips leading spaces only, so "Host:  a" gives the value "a".
    value.erase(0, value.find_first_not_of(' '));
    request.headers.emplace_back(line.substr(0, colon), value);
    at = end + 2;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
  }
  HttpAnswer answer = handler_(request);
  // Silent answers read and discard client data every 50 ms until the client closes or the server
  // stops, and write nothing.
  if (answer.silent) {
    while (!stopping_) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 50) > 0) {
        int n = SSL_read(ssl, buf, sizeof buf);
        if (n <= 0) break;  // the client gave up
      }
    }
    return finish();
  }
  std::string out =
      "HTTP/1.1 " + std::to_string(answer.status) + " " + reason(answer.status) + "\r\n";
  bool has_length = false;
  for (const auto& [k, v] : answer.headers) {
    out += k + ": " + v + "\r\n";
    if (k == "Content-Length") has_length = true;
  }
  // Content-Length is added only when the handler did not set one. "Connection: close" limits each
  // connection to one request.
  if (!has_length) out += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
  out += "Connection: close\r\n\r\n";
  if (!write_all(ssl, out)) return finish();
  // A whole body counts only if every byte was written. A trickled body counts per byte, so a
  // 10-byte body whose client leaves after 3 bytes adds 3.
  if (answer.trickle.count() == 0) {
    if (write_all(ssl, answer.body)) body_bytes_sent_ += answer.body.size();
  } else {
    for (char c : answer.body) {
      if (stopping_ || !write_all(ssl, std::string(1, c))) break;
      ++body_bytes_sent_;
      std::this_thread::sleep_for(answer.trickle);
    }
  }
  // Sends TLS close_notify before the socket is closed.
  SSL_shutdown(ssl);
  finish();
}

}  // namespace tavin::testing
