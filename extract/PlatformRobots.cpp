#include "extract/PlatformRobots.h"

#include <algorithm>
#include <array>

namespace {

// The platform's official robots, as the public lists of them give their
// numbers (all in one block, 2854196306 to 2854216101). Only these numbers
// are robots: a number of the same block that is not listed may be a person.
// Sorted, for the binary search.
constexpr std::array<std::string_view, 34> kPlatformRobotNumbers = {
    "2854196306", "2854196310", "2854196311", "2854196312", "2854196314", "2854196316", "2854196318",
    "2854196320", "2854196324", "2854196925", "2854198999", "2854200449", "2854200454", "2854200554",
    "2854200812", "2854202380", "2854203763", "2854203945", "2854204259", "2854205672", "2854206897",
    "2854209495", "2854209507", "2854211316", "2854211389", "2854211892", "2854213468", "2854213893",
    "2854214473", "2854214686", "2854214941", "2854214963", "2854215747", "2854216101",
};
static_assert(std::is_sorted(kPlatformRobotNumbers.begin(), kPlatformRobotNumbers.end()));

}  // namespace

bool IsPlatformRobot(std::string_view number) {
    return std::binary_search(kPlatformRobotNumbers.begin(), kPlatformRobotNumbers.end(), number);
}
