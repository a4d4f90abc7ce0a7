// The messaging platform's own robot accounts. Groups often hold some of them
// as members (the group housekeeper "Q群管家", the official account "QQ官方"
// and the like); they show in the member table like people, but they have no
// mailbox, and an address for them only bounces.
#ifndef VELMORA_EXTRACT_PLATFORMROBOTS_H
#define VELMORA_EXTRACT_PLATFORMROBOTS_H

#include <string_view>

// Whether `number` (the digits of a member row or label) is one of the
// platform's robot accounts.
bool IsPlatformRobot(std::string_view number);

#endif
