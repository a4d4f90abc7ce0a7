// A QQ chat's history: exported as text, or copied from the chat window.
//
// An export starts with its header ("消息记录（此消息记录为文本格式，不支持重新导入）",
// rules of "=", "消息分组:…", "消息对象:…"), then per message a line with the
// date, the time and the sender, and the message's lines:
//   "2026-12-01 08:07:13 Lucky杨(212465028)" / "大家早上好"
// A copy from the window gives per message the sender and the time (a date
// before it on older messages, a tag such as "【管理员】" before the name):
//   "木木(28940142) 08:00:00" / "早"
// A sender is a name and the QQ number in round brackets, or a name and a
// mail address in angle brackets ("子涵妈妈<1616005825@qq.com>").
//
// Each sender is a member, once, where first seen; the system account
// ("系统消息(10000)") is none, and no number from a message's text is. A
// sender known only by an address that names no number is told.
//
// The chat claims its header and every line from its first sender's on.
#ifndef VELMORA_EXTRACT_CHATCOPY_H
#define VELMORA_EXTRACT_CHATCOPY_H

#include <memory>

#include "extract/Kinds.h"

std::unique_ptr<KindReading> StartChatCopy(const PasteFacts& facts, const PatternMatcher& matcher);

#endif
