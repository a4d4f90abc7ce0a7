// What a member number is, for every kind of page: a run of at least five
// digits. No account number is shorter, so a shorter run (a running index, a
// class "班长(3)", a year "(2008)") is never a member, wherever it stands.
// And the member's address: the number, "@" and the mail domain.
#ifndef VELMORA_EXTRACT_MEMBERNUMBER_H
#define VELMORA_EXTRACT_MEMBERNUMBER_H

#include <cstddef>
#include <string_view>

#include "text/Text.h"

inline constexpr std::size_t kMemberNumberMinDigits = 5;

inline bool IsMemberNumberLength(std::string_view digits) { return digits.size() >= kMemberNumberMinDigits; }

// The mail domain under which the messaging service gives every member a
// mailbox named by the member's number.
// A build-time setting: -DVELMORA_MEMBER_MAIL_DOMAIN=\"...\" changes it.
#ifndef VELMORA_MEMBER_MAIL_DOMAIN
#define VELMORA_MEMBER_MAIL_DOMAIN "qq.com"
#endif
inline constexpr char MemberMailDomain[] = VELMORA_MEMBER_MAIL_DOMAIN;
// What follows the digits on every output line: "@", the mail domain, CR LF.
inline constexpr auto kAddressSuffix = JoinLiterals("@", MemberMailDomain, "\r\n");

#endif
