#pragma once
// The time of day at which the tests' clocks start, in milliseconds since
// midnight: the logic's tests and the main window's fake clock alike.

#include <cstdint>

inline constexpr std::int32_t TenOClock = 10 * 3'600'000;
