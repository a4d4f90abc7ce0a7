/*
 * Builds the two messages whose wording depends on counts: the question before a partial member
 * table is used, and the notice about left-out list lines, which quotes some of them cut to a
 * bounded length.
 */
#include "extract/UserTexts.h"

namespace {

// How many of the lines left out the message shows.
constexpr std::size_t kLeftOutShown = 5;
// How much of a long line it shows, in bytes, cut at a character.
constexpr std::size_t kLeftOutLineBytes = 40;

std::string Shortened(const std::string& line) {
    if (line.size() <= kLeftOutLineBytes) return line;
    // The line is longer than the limit here, so `end` stays inside it; a two-byte character
    // starting at offset 39 would end at 41, so the cut falls at 39, not inside it.
    std::size_t end = 0;
    while (end + CharWidthAt(line, end) <= kLeftOutLineBytes) end += CharWidthAt(line, end);
    return line.substr(0, end) + "…";
}

}  // namespace

Text MissingMembersQuestion(int32_t listed, int32_t copied, int32_t addresses) {
    const std::string page = std::to_string(listed), copy = std::to_string(copied), add = std::to_string(addresses);
    // 495 copied and 493 addresses give a note of 2 robots; equal counts leave it empty.
    const std::string robots =
        addresses < copied ? "（其中 " + std::to_string(copied - addresses) + " 位是 QQ 官方机器人，没有邮箱）" : "";
    return ConcatText("页面上列出了 ", page.c_str(), " 位成员，复制的内容里只有 ", copy.c_str(),
                      " 位。成员列表要往下滚动才会一批批加载出来，还没加载的成员没有被复制。\r\n\r\n"
                      "建议点“否”：回到浏览器，一直往下滚动到最后一位成员出现，再全选（Ctrl+A）、复制（Ctrl+C）；"
                      "然后在中间的框里按 Ctrl+A、Ctrl+V，替换原来的内容，再点“2.一键取出群成员邮箱”。\r\n\r\n"
                      "点“是”只取出复制到的这 ",
                      copy.c_str(), " 位成员，添加 ", add.c_str(), " 个邮箱地址", robots.c_str(), "。仍然只取出这些吗？");
}

Text LeftOutLinesMessage(int32_t added, const std::vector<std::string>& leftOut) {
    std::string text = "已添加 " + std::to_string(added) + " 个邮箱地址。\r\n\r\n有 " + std::to_string(leftOut.size()) +
                       " 行没有取出：行里的号码不到五位，不是 QQ 号（QQ 号至少五位）：\r\n";
    for (std::size_t i = 0; i < leftOut.size() && i < kLeftOutShown; ++i) text += "    " + Shortened(leftOut[i]) + "\r\n";
    // The count above covers all left-out lines: of seven, five are quoted and this mark stands
    // for two.
    if (leftOut.size() > kLeftOutShown) text += "    ……\r\n";
    text += "\r\n请核对这几行：如果号码漏了数字，请改正后只粘贴这几行，再点一次“2.一键取出群成员邮箱”。";
    return Text::Adopt(std::move(text));
}
