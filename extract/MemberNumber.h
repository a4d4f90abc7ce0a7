// What a member number is, for every kind of page: a run of at least five
// digits. No account number is shorter, so a shorter run (a running index, a
// class "班长(3)", a year "(2008)") is never a member, wherever it stands.
#ifndef VELMORA_EXTRACT_MEMBERNUMBER_H
#define VELMORA_EXTRACT_MEMBERNUMBER_H

#include <cstddef>
#include <string_view>

inline constexpr std::size_t kMemberNumberMinDigits = 5;

inline bool IsMemberNumberLength(std::string_view digits) { return digits.size() >= kMemberNumberMinDigits; }

#endif
