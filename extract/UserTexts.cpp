#include "extract/UserTexts.h"

#include <string>

#include "extract/Kinds.h"

namespace {

// How much of a long line a message quotes, in bytes, cut at a character.
constexpr std::size_t kLineBytes = 40;

const std::string kAgain = std::string("，再点一次") + kExtractButton + "。";
// How a user starts a mailing list afresh.
constexpr char kEmptyOutputBoxToStartAgain[] = "要重新取出全部地址，请先清空右边的框（在框里点一下，按 Ctrl+A、Delete）。";
// Addresses that are mail addresses already.
constexpr char kAddThemYourself[] = "它们本身就能收信：需要的话，请把它们直接加到邮件的收件人里。";

std::string Shortened(std::string_view line) {
    if (line.size() <= kLineBytes) return std::string(line);
    std::size_t end = 0;
    while (end + CharWidthAt(line, end) <= kLineBytes) end += CharWidthAt(line, end);
    return std::string(line.substr(0, end)) + "…";
}

// The group's first few texts, one an indented line, and "……" when there are more.
std::string Listed(const NoteGroup& group) {
    std::string text;
    for (std::size_t i = 0; i < group.ShownCount(); ++i) text += "    " + Shortened(group.shown[i]) + "\r\n";
    if (group.count > kLinesShown) text += "    ……\r\n";
    return text;
}

std::string Count(std::size_t count) { return std::to_string(count); }

std::string CutLastRowSentence(std::string_view cell) {
    return "复制的内容停在最后一行的中间：最后的 " + std::string(cell) +
           " 可能只复制到了一部分，也可能是群名片，分不清，所以这一行没有取出。";
}

// What to tell about the paste, a section each, in the order they are read.
std::vector<std::string> Sections(const Notes& notes, const std::vector<PartNote>& parts, std::string_view primaryKind) {
    std::vector<std::string> sections;
    const auto group = [&](NoteWhy why) -> const NoteGroup& { return notes.Of(why); };
    if (const NoteGroup& g = group(NoteWhy::Title); g.count > 0) {
        sections.push_back("第一行当作清单的标题，没有取出：\r\n" + Listed(g) + "\r\n如果这一行的号码也是成员，请只粘贴这一行" + kAgain);
    }
    if (const NoteGroup& g = group(NoteWhy::ShortLine); g.count > 0) {
        sections.push_back("有 " + Count(g.count) + " 行没有取出：行里的号码" + kTooShort + "：\r\n" + Listed(g) +
                           "\r\n请核对这几行：如果号码漏了数字，请改正后只粘贴这几行" + kAgain);
    }
    if (const NoteGroup& g = group(NoteWhy::ShortNumber); g.count > 0) {
        sections.push_back("有 " + Count(g.count) + " 个号码没有取出：" + kTooShort + "：\r\n" + Listed(g) +
                           "\r\n请核对这些号码：如果号码漏了数字，请改正后只粘贴改好的号码" + kAgain);
    }
    if (const NoteGroup& g = group(NoteWhy::NotInColumn); g.count > 0) {
        const std::string name = "“" + std::string(notes.column) + "”";
        sections.push_back("有 " + Count(g.count) + " 行的" + name + "一栏里没有 QQ 号，没有取出：\r\n" + Listed(g) +
                           "\r\n请核对这几行：把 QQ 号写进" + name + "一栏以后，只粘贴表头和这几行" + kAgain);
    }
    if (const NoteGroup& g = group(NoteWhy::ExcelShortForm); g.count > 0) {
        sections.push_back("有 " + Count(g.count) +
                           " 行的号码被 Excel 缩写成了科学计数法（例如 1.43792E+08），看不出完整的号码，没有取出：\r\n" +
                           Listed(g) +
                           "\r\n请回到 Excel，把这一栏加宽，或者把它的单元格格式设成“数值”（小数位数为 0），"
                           "等完整的号码显示出来，再复制、粘贴" + kAgain);
    }
    if (const NoteGroup& g = group(NoteWhy::TwoNumbers); g.count > 0) {
        sections.push_back("有 " + Count(g.count) + " 行没有取出：行里有两个或更多五位以上的号码，分不清哪一个是成员的 QQ 号：\r\n" +
                           Listed(g) + "\r\n请让每行只留一个 QQ 号；或者在第一行加上表头，写明哪一栏是 QQ 号" +
                           kHeadingExample + "，然后只粘贴这几行" + kAgain);
    }
    if (const NoteGroup& g = group(NoteWhy::Unread); g.count > 0) {
        sections.push_back("有 " + Count(g.count) + " 行的号码没有取出：分不清这几行里的号码是不是成员的 QQ 号：\r\n" + Listed(g) +
                           "\r\n如果其中有成员的 QQ 号，请每行只写一个号码，只粘贴这几行" + kAgain);
    }
    if (const NoteGroup& g = group(NoteWhy::OtherDomain); g.count > 0) {
        sections.push_back("有 " + Count(g.count) + " 个邮箱地址不是 QQ 邮箱（@qq.com），没有把它们改成 QQ 邮箱：\r\n" + Listed(g) +
                           "\r\n" + kAddThemYourself);
    }
    if (const NoteGroup& g = group(NoteWhy::Alias); g.count > 0) {
        sections.push_back("有 " + Count(g.count) + " 个 QQ 邮箱用的是英文名，不是 QQ 号，没有取出：\r\n" + Listed(g) + "\r\n" +
                           kAddThemYourself);
    }
    for (const PartNote& part : parts) {
        sections.push_back("有 " + Count(part.lines.count) + " 行不在“" + std::string(primaryKind) + "”里，按“" +
                           std::string(part.kind) + "”读了：\r\n" + Listed(part.lines) + "\r\n请核对这几行取出的地址。");
    }
    if (const NoteGroup& g = group(NoteWhy::CutRow); g.count > 0) {
        sections.push_back(CutLastRowSentence(g.shown[0]) + "\r\n\r\n如果这一行是一位成员：请回到浏览器，只复制这一整行，" +
                           kPasteInstead + kAgain);
    }
    return sections;
}

}  // namespace

bool AnythingToTell(const Notes& notes, const std::vector<PartNote>& parts) {
    if (!parts.empty()) return true;
    for (const NoteGroup& group : notes.groups) {
        if (group.count > 0) return true;
    }
    return false;
}

Text NothingReadMessage(const Notes& notes, const std::vector<PartNote>& parts, std::string_view primaryKind) {
    std::string text = std::string(kNoMatchMessage) + "\r\n\r\n粘贴的内容里没有读到任何成员的 QQ 号，没有添加地址。Velmora 能读的是：\r\n";
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        text += "· " + std::string(kKinds[i].howItReads) + (i + 1 < kKinds.size() ? "；\r\n" : "。\r\n");
    }
    text += "\r\n";
    for (const std::string& section : Sections(notes, parts, primaryKind)) text += section + "\r\n\r\n";
    text += std::string("请按上面的一种方法重新复制，然后") + kPasteInstead + "，再点" + kExtractButton + "。";
    return Text::Adopt(std::move(text));
}

Text AddedMessage(int32_t added, int32_t held, const Notes& notes, const std::vector<PartNote>& parts,
                  std::string_view primaryKind) {
    std::string text;
    if (held > 0 && added == 0) {
        text = "这 " + std::to_string(held) + " 个邮箱地址右边的框里都已经有了，没有再添加。" + kEmptyOutputBoxToStartAgain;
    } else if (held > 0) {
        text = "已添加 " + std::to_string(added) + " 个邮箱地址；另外 " + std::to_string(held) +
               " 个右边的框里已经有了，没有再添加。";
    } else {
        text = "已添加 " + std::to_string(added) + " 个邮箱地址。";
    }
    for (const std::string& section : Sections(notes, parts, primaryKind)) text += "\r\n\r\n" + section;
    return Text::Adopt(std::move(text));
}

Text MissingMembersQuestion(int32_t listed, int32_t copied, int32_t robots, int32_t addresses,
                            std::optional<std::string_view> cutLastRow) {
    const std::string copy = std::to_string(copied);
    const std::string robotWords = robots > 0 ? "（其中 " + std::to_string(robots) + " 位是 QQ 官方机器人，没有邮箱）" : "";
    const std::string cut = cutLastRow ? "\r\n\r\n" + CutLastRowSentence(*cutLastRow) : "";
    return Text::Adopt("页面上列出了 " + std::to_string(listed) + " 位成员，复制的内容里只有 " + copy +
                       " 位。成员列表要往下滚动才会一批批加载出来，还没加载的成员没有被复制。" + cut +
                       "\r\n\r\n建议点“否”：回到浏览器，" + kScrollAndCopy + "；然后" + kPasteInstead + "，再点" +
                       kExtractButton + "。\r\n\r\n点“是”只取出复制到的这 " + copy + " 位成员，添加 " +
                       std::to_string(addresses) + " 个邮箱地址" + robotWords + "。仍然只取出这些吗？");
}
