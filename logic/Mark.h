#pragma once
// The two marks across the tube, between which the student times the fall.

namespace kalvor {

enum class Mark { Upper, Lower };

}  // namespace kalvor
