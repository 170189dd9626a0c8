#pragma once
// What every fuzzer does when a property fails: say which one, show the input
// with its unprintable bytes escaped, and abort so that libFuzzer keeps the
// input as a crash artifact.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kalvor::fuzz {

[[noreturn]] inline void fail(std::string_view input, const char* what,
                              std::string_view detail = {}) {
  std::fprintf(stderr, "\n*** PROPERTY VIOLATED: %s\n", what);
  if (!detail.empty())
    std::fprintf(stderr, "*** detail: %.*s\n", static_cast<int>(detail.size()), detail.data());
  std::fprintf(stderr, "*** input (%zu bytes): \"", input.size());
  for (const char c : input) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\')
      std::fprintf(stderr, "\\%c", c);
    else if (byte >= 0x20 && byte < 0x7f)
      std::fputc(c, stderr);
    else
      std::fprintf(stderr, "\\x%02x", byte);
  }
  std::fprintf(stderr, "\"\n");
  std::abort();
}

inline void require(bool condition, std::string_view input, const char* what,
                    std::string_view detail = {}) {
  if (!condition) fail(input, what, detail);
}

}  // namespace kalvor::fuzz
