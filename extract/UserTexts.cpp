#include "extract/UserTexts.h"

namespace {

// How many of the lines left out a message shows.
constexpr std::size_t kLinesShown = 5;
// How much of a long line it shows, in bytes, cut at a character.
constexpr std::size_t kLineBytes = 40;

std::string Shortened(std::string_view line) {
    if (line.size() <= kLineBytes) return std::string(line);
    std::size_t end = 0;
    while (end + CharWidthAt(line, end) <= kLineBytes) end += CharWidthAt(line, end);
    return std::string(line.substr(0, end)) + "…";
}

// The first few of `lines`, one an indented line, and "……" when there are more.
template <class Lines, class TextOf>
std::string Listed(const Lines& lines, TextOf textOf) {
    std::string text;
    std::size_t shown = 0;
    for (const auto& line : lines) {
        if (shown++ == kLinesShown) {
            text += "    ……\r\n";
            break;
        }
        text += "    " + Shortened(textOf(line)) + "\r\n";
    }
    return text;
}

std::string CutLastRowSentence(std::string_view cell) {
    return "复制的内容停在最后一行的中间：最后的 " + std::string(cell) +
           " 可能只复制到了一部分，也可能是群名片，分不清，所以这一行没有取出。";
}

}  // namespace

Text NothingReadMessage(const std::vector<std::string>& refusedLines) {
    std::string text =
        "匹配失败，请检检查正则语句是否有误，数量：0\r\n\r\n"
        "粘贴的内容里没有读到任何成员的 QQ 号，没有添加地址。Velmora 能读的是：\r\n"
        "· 群成员页面整页复制的内容：等成员列表显示出来，一直往下滚动到最后一位成员，再全选（Ctrl+A）、复制（Ctrl+C）；\r\n"
        "· 群管理页面：一次复制一页；\r\n"
        "· QQ 号清单：每行一个号码（至少五位），可以有一行表头，行里可以有序号、昵称等其他内容；"
        "表头写明哪一栏是 QQ 号（例如“QQ号,昵称,手机号”）时，只取那一栏；\r\n"
        "· 较早版本的成员页面：号码写在英文圆括号里，例如 张三(123456)。\r\n\r\n";
    if (!refusedLines.empty()) {
        text += "下面这些行里有两个或更多五位以上的号码，分不清哪一个是成员的 QQ 号，所以没有当作 QQ 号清单来读：\r\n" +
                Listed(refusedLines, [](const std::string& line) { return std::string_view(line); }) +
                "请让每行只留一个 QQ 号；或者在第一行加上表头，写明哪一栏是 QQ 号（例如“QQ号,昵称,手机号”）。\r\n\r\n";
    }
    text += "请按上面的一种方法重新复制，然后在中间的框里按 Ctrl+A、Ctrl+V，替换原来的内容，再点“2.一键取出群成员邮箱”。";
    return Text::Adopt(std::move(text));
}

Text MissingMembersQuestion(int32_t listed, int32_t copied, int32_t addresses, std::optional<std::string_view> cutLastRow) {
    const std::string page = std::to_string(listed), copy = std::to_string(copied), add = std::to_string(addresses);
    const std::string robots =
        addresses < copied ? "（其中 " + std::to_string(copied - addresses) + " 位是 QQ 官方机器人，没有邮箱）" : "";
    const std::string cut = cutLastRow ? "\r\n\r\n" + CutLastRowSentence(*cutLastRow) : "";
    return ConcatText("页面上列出了 ", page.c_str(), " 位成员，复制的内容里只有 ", copy.c_str(),
                      " 位。成员列表要往下滚动才会一批批加载出来，还没加载的成员没有被复制。", cut.c_str(),
                      "\r\n\r\n"
                      "建议点“否”：回到浏览器，一直往下滚动到最后一位成员出现，再全选（Ctrl+A）、复制（Ctrl+C）；"
                      "然后在中间的框里按 Ctrl+A、Ctrl+V，替换原来的内容，再点“2.一键取出群成员邮箱”。\r\n\r\n"
                      "点“是”只取出复制到的这 ",
                      copy.c_str(), " 位成员，添加 ", add.c_str(), " 个邮箱地址", robots.c_str(), "。仍然只取出这些吗？");
}

Text LeftOutMessage(int32_t added, const std::vector<LeftOut>& leftOut, std::string_view column,
                    std::optional<std::string_view> cutLastRow) {
    std::vector<std::string> sections;
    const auto those = [&](LeftOut::Why why) {
        std::vector<std::string_view> texts;
        for (const LeftOut& item : leftOut) {
            if (item.why == why) texts.push_back(item.text);
        }
        return texts;
    };
    const auto listed = [](const std::vector<std::string_view>& texts) {
        return Listed(texts, [](std::string_view line) { return line; });
    };
    const std::string again = "，再点一次“2.一键取出群成员邮箱”。";
    if (const auto title = those(LeftOut::Why::Title); !title.empty()) {
        sections.push_back("第一行当作清单的标题，没有取出：\r\n" + listed(title) +
                           "\r\n如果这一行的号码也是成员，请只粘贴这一行" + again);
    }
    if (const auto lines = those(LeftOut::Why::ShortLine); !lines.empty()) {
        sections.push_back("有 " + std::to_string(lines.size()) +
                           " 行没有取出：行里的号码不到五位，不是 QQ 号（QQ 号至少五位）：\r\n" + listed(lines) +
                           "\r\n请核对这几行：如果号码漏了数字，请改正后只粘贴这几行" + again);
    }
    if (const auto numbers = those(LeftOut::Why::ShortNumber); !numbers.empty()) {
        sections.push_back("有 " + std::to_string(numbers.size()) +
                           " 个号码没有取出：不到五位，不是 QQ 号（QQ 号至少五位）：\r\n" + listed(numbers) +
                           "\r\n请核对这些号码：如果号码漏了数字，请改正后只粘贴改好的号码" + again);
    }
    if (const auto lines = those(LeftOut::Why::NotInColumn); !lines.empty()) {
        const std::string name = "“" + std::string(column) + "”";
        sections.push_back("有 " + std::to_string(lines.size()) + " 行的" + name + "一栏里没有 QQ 号，没有取出：\r\n" +
                           listed(lines) + "\r\n请核对这几行：把 QQ 号写进" + name + "一栏以后，只粘贴表头和这几行" + again);
    }
    if (cutLastRow) {
        sections.push_back(CutLastRowSentence(*cutLastRow) +
                           "\r\n\r\n如果这一行是一位成员：请回到浏览器，只复制这一整行，在中间的框里按 Ctrl+A、Ctrl+V，"
                           "替换原来的内容" + again);
    }
    std::string text = "已添加 " + std::to_string(added) + " 个邮箱地址。";
    for (const std::string& section : sections) text += "\r\n\r\n" + section;
    return Text::Adopt(std::move(text));
}
