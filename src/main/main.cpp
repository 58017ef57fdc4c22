#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <thread>

#include "framework/gtk/software_gl.hpp"
#include "framework/runtime.hpp"
#include "lib/run.hpp"

namespace tavin {

// The asynchronous body the main thread runs on the runtime: `run` alone.
void async_main_body() { run(); }

int process_main() {
  // Libraries that read file names (libarchive among them) need a UTF-8 character type.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  // Before the runtime's threads: it sets the environment.
  framework::gtk::skip_gl_where_software();
  std::unique_ptr<framework::Runtime> runtime;
  try {
    runtime = std::make_unique<framework::Runtime>(std::thread::hardware_concurrency());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Failed building the Runtime: %s\n", e.what());
    return 101;
  }
  try {
    runtime->block_on(async_main_body);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    std::fflush(stderr);
    std::_Exit(101);
  }
  return 0;
}

}  // namespace tavin

int main() { return tavin::process_main(); }
