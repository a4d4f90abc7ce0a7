// Fuzzes the reading of a paste with arbitrary bytes as the paste box's text
// (code page 936), the design's pattern run by the built-in engine. On every
// input: no crash and no sanitizer report; every run of five digits or more
// (either width) has exactly one entry in the outcome's account, in page
// order; the address lines are exactly the runs the account calls members
// (full-width digits folded); on today's kinds no address twice and no
// robot; every run named to the user has the text the message quotes for
// it, and the message holds that text (or says it shows only the first few);
// the question's numbers agree with what Yes adds; never nothing added and
// nothing said; clicked again into the box its lines went to, nothing added
// on today's kinds, and the user told. And the time grows with the paste, not its square: every so
// many inputs, and at the start every kind of paste, read as a paste of 1 MB
// made of it, within kSecondsPerMegabyte: once repeated line after line,
// once repeated on one line (a text copied with its line breaks lost, or a
// hostile one).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "extract/MemberAddresses.h"
#include "extract/MemberNumber.h"
#include "extract/PlatformRobots.h"
#include "text/Text.h"
#include "tests/support/BuiltInMatcher.h"

namespace {

// About a second natively, and as much again for the sanitizers.
constexpr double kSecondsPerMegabyte = 3.0;
constexpr std::size_t kMegabyte = 1 << 20;
// One input in this many is also read as a paste of a megabyte.
constexpr uint32_t kScaledEvery = 512;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "paste_fuzzer: %s\n", what);
    std::abort();
}

struct Run {
    std::size_t start, size;
    std::string digits;  // as ASCII
};

// Every maximal run of five digits or more in the paste, full-width digits read as ASCII.
std::vector<Run> DigitRuns(std::string_view paste) {
    std::vector<Run> runs;
    std::string digits;
    std::size_t start = 0;
    const auto end = [&](std::size_t at) {
        if (digits.size() >= kMemberNumberMinDigits) runs.push_back({start, at - start, digits});
        digits.clear();
    };
    for (std::size_t at = 0, width = 1; at < paste.size(); at += width) {
        if (const char digit = DigitAt(paste, at, width)) {
            if (digits.empty()) start = at;
            digits += digit;
        } else {
            end(at);
        }
    }
    end(paste.size());
    return runs;
}

// How a message quotes a text: a long one cut at a character after 40 bytes.
std::string Quoted(std::string_view text) {
    if (text.size() <= 40) return std::string(text);
    std::size_t end = 0;
    while (end + CharWidthAt(text, end) <= 40) end += CharWidthAt(text, end);
    return std::string(text.substr(0, end)) + "…";
}

void CheckOutcome(std::string_view paste, const Outcome& outcome) {
    const std::vector<Run> runs = DigitRuns(paste);
    Check(outcome.account.size() == runs.size(), "a run without its entry in the account, or an entry too many");
    std::vector<std::string> members;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const AccountEntry& entry = outcome.account[i];
        Check(entry.start == runs[i].start && entry.size == runs[i].size, "an entry that is not its run");
        if (entry.fate == Fate::Member) members.push_back(runs[i].digits);
    }
    std::unordered_set<std::string> addresses;
    const std::string_view lines = outcome.lines.View();
    const std::string suffix = kAddressSuffix.data();
    std::size_t count = 0;
    for (std::size_t start = 0; start < lines.size(); ++count) {
        const std::size_t end = lines.find(suffix, start);
        Check(end != std::string_view::npos, "a line without the address suffix");
        const std::string digits(lines.substr(start, end - start));
        Check(count < members.size() && digits == members[count], "an address that is not the next member run");
        if (outcome.kind != PasteKind::OlderPage) {
            Check(addresses.insert(digits).second, "an address twice on today's kinds");
            Check(!IsPlatformRobot(digits), "a robot's address on today's kinds");
        }
        start = end + suffix.size();
    }
    Check(count == members.size(), "a member run without its address");
    Check(static_cast<int32_t>(count) == outcome.lineCount, "the line count is not the lines'");
    // Every run named to the user, and what the message quotes for it.
    const std::string_view message = outcome.message ? outcome.message->text.View() : std::string_view();
    std::size_t named = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (outcome.account[i].fate != Fate::Named) continue;
        Check(named < outcome.named.size() && outcome.named[named].run == i, "a named run without its quote");
        const std::string_view quote = outcome.named[named++].quote;
        Check(quote.data() >= paste.data() && quote.data() + quote.size() <= paste.data() + paste.size(),
              "a quote that is no part of the paste");
        Check(message.find(Quoted(quote)) != std::string_view::npos || message.find("    ……") != std::string_view::npos,
              "a named run whose line the message does not show");
    }
    Check(named == outcome.named.size(), "a quote for a run that is not named");
    if (outcome.question) {
        Check(outcome.question->addresses == outcome.lineCount, "Yes adds other lines than the question says");
        Check(outcome.question->listed > outcome.question->copied, "a question about a complete copy");
    }
    Check(!outcome.lines.IsEmpty() || outcome.message.has_value() || outcome.question.has_value(),
          "nothing added and nothing said");
}

// Clicked again into the output box its lines went to: on today's kinds
// nothing is added the second time, and the user is told; the older page
// adds its lines again.
void CheckClickedAgain(const Outcome& outcome) {
    const std::string box(outcome.lines.View());
    const Outcome again = LeaveOutHeld(outcome, box);
    if (outcome.kind == PasteKind::OlderPage || outcome.lineCount == 0) {
        Check(again.lines.View() == box, "an outcome changed that has nothing the box holds to leave out");
        return;
    }
    Check(again.lineCount == 0 && again.lines.IsEmpty(), "an address the box holds added again");
    Check(again.message.has_value() && !again.message->error, "nothing added again, and nothing said");
}

// Reads the text repeated to a megabyte, each time followed by `then`, and
// checks the time.
void CheckScaledOnce(const std::string& text, std::string_view then, const PatternMatcher& matcher) {
    if (text.empty()) return;
    std::string big;
    big.reserve(kMegabyte + text.size() + then.size());
    while (big.size() < kMegabyte) big.append(text).append(then);
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = ReadPaste(big.c_str(), matcher);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (took.count() > kSecondsPerMegabyte) {
        std::fprintf(stderr, "paste_fuzzer: a megabyte took %.2f s, made of: %.200s\n", took.count(), text.c_str());
        std::abort();
    }
    CheckOutcome(big, outcome);
}

void CheckScaled(const std::string& text, const PatternMatcher& matcher) {
    CheckScaledOnce(text, "\r\n", matcher);  // line after line
    CheckScaledOnce(text, " ", matcher);     // all on one line, where the text has no line break
}

// Pastes of every kind, and the shapes that cost the most per byte.
const char* const kShapes[] = {
    ("首页\r\n退出\r\n群成员人数: 3/500\r\n\t\t成员\t群名片\tQQ号\t性别\r\n1\t\r\n张三\t\r\n22届(3)\r\n"
     "123456789\t男\t4年\t2020/08/26\t2026/12/01\t\r\n\t2\t\r\n12345678\t\r\n男\r\n987654321\t女\t-\t\t\r\n"),
    "群管理\r\n张三(88888)\r\nQQ:123456789\t22届\t成员\t2020-08-26\r\nQQ:88886666\r\nQQ:222333444\t管理员\r\n",
    "QQ号,昵称,手机号\r\n123456701,\"张, 三\",13812345678\r\n234567802,小明(88888),",
    "读书会(123456789)\r\n1. 123456701\r\n2、２３４５６７８０２\r\n888\r\n123456701，234567802，4567",
    "群成员\r\n1 张三(10001) 群主 2020-01-01\r\n2 Bob(20002) 管理员",
    "搜索结果：3人\t返回全员列表\r\n清空条件\r\n共搜索出含“2024”的群成员：3 人",
    "搜索结果：3人\t返回全员列表\t清空条件\t共搜索出含“的群成员\t共 人符合条件\t群成员人数：",
    "QQ:1\r\nQQ:1\r\nQQ:12345\r\n",
    "(((((((((((((((",
    "(1(12(123(1234(12345(123456",
    "1234567890123456789012345678901234567890",
    "\t\t\t\t\t\t\t\t",
    "12345\t男\r\n12345\t男\r\n12345\t男\t",
    "男\t女\t未知\t12345\t12345\t男",
    "\r\r\r\n\n\n",
    "１２３４５６，７８９０１２；",
    ("消息记录（此消息记录为文本格式，不支持重新导入）\r\n消息对象:读书会\r\n2026-12-01 08:07:13 杨(212465028)\r\n早 13812345678\r\n"
     "2026-12-01 08:10:02 妈妈<1616005825@qq.com>\r\n系统消息(10000) 08:00:00\r\n小鱼<x_2008@qq.com> 8:00:01"),
    "张三 <123456701@qq.com>; 13812345678@163.com, wang88888888@126.com; a@qq.com",
    "QQ号\t姓名\r\n1.43792E+08\t张三\r\n6.8104E+08\r\n123456701\t赵六",
    "QQ号,昵称,备注\r\n123456701,张三,\"电话\r\n13812345678\"\r\n234567802,\"李\r\n",
    "ＱＱ号；昵称\r\n123456701；张三\r\n读书会（123456789）\r\n一班：\r\n234567802",
    "1\r\n12345\r\n男\r\n3年\r\n2\r\n23456\r\n\r\n4年\r\n3\r\n34567",
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const PatternMatcher matcher = BuiltInMatcher();
    for (const char* shape : kShapes) CheckScaled(shape, matcher);
    // The reading itself, as built here: a copy of the member page gives its row.
    const Outcome table = ReadPaste(kShapes[0], matcher);
    Check(table.kind == PasteKind::MemberTable, "the member page is not read as one");
    Check(table.lines.View() == std::string("123456789") + kAddressSuffix.data() + "987654321" + kAddressSuffix.data(),
          "the member page does not give its rows");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string paste(reinterpret_cast<const char*>(data), size);
    const std::string text = paste.substr(0, paste.find('\0'));  // the box holds no NUL
    const PatternMatcher matcher = BuiltInMatcher();
    const Outcome outcome = ReadPaste(text.c_str(), matcher);
    CheckOutcome(text, outcome);
    CheckClickedAgain(outcome);
    uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    if (hash % kScaledEvery == 0) CheckScaled(text, matcher);
    return 0;
}
