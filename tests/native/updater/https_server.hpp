#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tavin::testing {

// What the test server answers to one request.
struct HttpAnswer {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Sends the body one byte at a time with this pause between bytes.
  std::chrono::milliseconds trickle{0};
  // Sends nothing at all and keeps the connection open.
  bool silent = false;
};

struct SeenRequest {
  std::string method, path;
  std::vector<std::pair<std::string, std::string>> headers;
};

// An HTTPS server on 127.0.0.1 with a self-signed certificate for 127.0.0.1 and localhost, made
// when the first server starts. It serves each connection on a thread of its own and stops in
// its destructor.
class HttpsServer {
 public:
  explicit HttpsServer(std::function<HttpAnswer(const SeenRequest&)> handler);
  ~HttpsServer();
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  std::uint16_t port() const { return port_; }
  std::string url(const std::string& host, const std::string& path) const;
  // The certificate, as a PEM file to trust.
  static std::string certificate_file();

  std::vector<SeenRequest> requests();
  // Bytes of body actually handed to the socket, over all answers.
  std::size_t body_bytes_sent() const { return body_bytes_sent_; }

 private:
  void accept_loop();
  void serve(int fd);

  std::function<HttpAnswer(const SeenRequest&)> handler_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> body_bytes_sent_{0};
  std::mutex mutex_;
  std::vector<SeenRequest> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace tavin::testing
