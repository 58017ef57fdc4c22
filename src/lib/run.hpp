#pragma once

namespace tavin {

// Assembles the application and runs its event loop; ends the process (0 for a plain quit, 101
// with a message on standard error for a failure at start).
[[noreturn]] void run();

}  // namespace tavin
