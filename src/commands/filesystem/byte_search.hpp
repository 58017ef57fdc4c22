#pragma once

#include <cstddef>

// Byte scans over whole blocks of a file, sixteen bytes at a step where the processor allows.
namespace tavin {

// How many bytes of [data, data + size) equal `byte`.
std::size_t count_byte(const char* data, std::size_t size, char byte);

// The first byte equal to `a` or `b`, or nullptr.
const char* find_either(const char* data, std::size_t size, char a, char b);

}  // namespace tavin
