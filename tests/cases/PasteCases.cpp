#include "tests/cases/PasteCases.h"

const std::string kSuffix = "@qq.com\r\n";

std::ostream& operator<<(std::ostream& out, PasteKind kind) {
    switch (kind) {
    case PasteKind::MemberTable: return out << "MemberTable";
    case PasteKind::ManagementPage: return out << "ManagementPage";
    case PasteKind::ChatCopy: return out << "ChatCopy";
    case PasteKind::OlderPage: return out << "OlderPage";
    case PasteKind::NumberList: return out << "NumberList";
    case PasteKind::Nothing: return out << "Nothing";
    }
    return out << "PasteKind(" << static_cast<int>(kind) << ")";
}

std::string Lf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c != '\r') out += c;
    }
    return out;
}

std::string Cr(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // the LF stands for both
        out += text[i] == '\n' ? '\r' : text[i];
    }
    return out;
}

std::vector<DigitRun> DigitRunsOf(const std::string& text) {
    std::vector<DigitRun> runs;
    std::size_t start = 0, digits = 0;
    const auto end = [&](std::size_t at) {
        if (digits >= 5) runs.push_back({start, at - start});
        digits = 0;
    };
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        const std::size_t width = c >= 0x80 && at + 1 < text.size() ? 2 : 1;
        const bool digit = (c >= '0' && c <= '9') ||
                           (width == 2 && c == 0xA3 && static_cast<unsigned char>(text[at + 1]) >= 0xB0 &&
                            static_cast<unsigned char>(text[at + 1]) <= 0xB9);
        if (digit) {
            if (digits++ == 0) start = at;
        } else {
            end(at);
        }
        at += width;
    }
    end(text.size());
    return runs;
}

char FateLetter(Fate fate) {
    switch (fate) {
    case Fate::Member: return 'M';
    case Fate::Repeat: return 'R';
    case Fate::Robot: return 'B';
    case Fate::Nickname: return 'N';
    case Fate::Card: return 'C';
    case Fate::PageOwn: return 'P';
    case Fate::Title: return 'T';
    case Fate::OtherColumn: return 'O';
    case Fate::ChatText: return 'X';
    case Fate::CutRow: return 'U';
    case Fate::Named: return 'L';
    }
    return '?';
}

std::vector<std::pair<const char*, std::string>> PasteCase::LineEnds() const {
    if (paste.find('\n') == std::string::npos) return {{"as written", paste}};
    return {{"CR LF", paste}, {"LF", Lf(paste)}, {"CR", Cr(paste)}};
}

// ---------------------------------------------------------------------------
// Today's member page.

const std::vector<TableMember> kTwelve = {
    {"晨风", "王某某", "123456701", "男"},
    {"QQ:88886666", "", "123456702", "女"},
    {"12345678", "男", "123456703", "女"},
    {"Q群管家", "", "2854196310", "未知", std::nullopt, true},
    {"小明(88888)", "QQ:99990000 代购", "123456705", "男"},
    {"77777777", "未知", "123456706", "未知"},
    {"春天", "电话(13812345678)", "123456707", "女"},
    {"QQ官方", "", "2854196320", "未知", std::nullopt, true},
    {"   ", "班长(3)", "123456709", "男"},
    {"88889999", "女", "123456710", "男"},
    {"阿杰", "", "123456711", "女"},
    {"李娜", "QQ：22223333", "123456712", "女"},
};

std::string TwelveAddresses(std::size_t rows) {
    const char* const numbers[] = {"123456701", "123456702", "123456703", nullptr,     "123456705", "123456706",
                                   "123456707", nullptr,     "123456709", "123456710", "123456711", "123456712"};
    std::string lines;
    for (std::size_t i = 0; i < rows; ++i) {
        if (numbers[i]) lines += numbers[i] + kSuffix;
    }
    return lines;
}

const std::string kTopOfTablePage =
    "首页\r\n群订阅号\r\n群作业\r\n小王(1234567890)\r\n[退出]\r\n|\r\n反馈\r\n"
    "读书会(123456789) [切换QQ群]\r\n摄影群(987654321)\r\n旅行群(555666777)\r\n";
const std::string kTopAccount = "PPPP";
const std::string kTableHeadings =
    "搜索关键词\r\n更多筛选\r\n\t\t成员\t群名片\tQQ号\t性别\t\r\nQ龄\t\r\n入群时间\t\r\n最后发言\t\r\n";
const std::string kCountLine = "群成员人数: 12/500  添加成员  设置管理员  删除成员 ";

std::string TableRows(const std::vector<TableMember>& members, std::size_t count) {
    std::string rows;
    for (std::size_t i = 0; i < count; ++i) {
        const TableMember& m = members[i];
        rows += (i % 2 ? "\t" : "") + std::to_string(i + 1) + "\t\r\n" + m.nickname + "\t\r\n";
        if (!m.card.empty()) rows += m.card + "\r\n";
        rows += m.number + "\t" + m.gender + "\t" + m.age.value_or(std::to_string(3 + i) + "年") + "\t" +
                (i == 0 ? std::string("2012年5月以前") : "2016/04/29") + "\t" + (i == 2 ? "-" : "2026/12/01") + "\t\r\n";
    }
    return rows;
}

std::string RowsAccount(const std::vector<TableMember>& members, std::size_t count) {
    std::string letters;
    for (std::size_t i = 0; i < count; ++i) {
        const TableMember& m = members[i];
        letters += std::string(DigitRunsOf(m.nickname).size(), 'N') + std::string(DigitRunsOf(m.card).size(), 'C') +
                   (m.robot ? "B" : "M");
    }
    return letters;
}

std::string TablePage(const std::string& countLine, std::size_t rows, const std::string& above,
                      const std::vector<TableMember>& members) {
    return kTopOfTablePage + countLine + "\r\n" + above + kTableHeadings + TableRows(members, rows);
}

// ---------------------------------------------------------------------------
// What the user reads.

namespace {

const std::string kAgain = "，再点一次“2.一键取出群成员邮箱”。";
const std::string kAddThemYourself = "它们本身就能收信：需要的话，请把它们直接加到邮件的收件人里。";

std::string Indented(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 5) {
            text += "    ……\r\n";
            break;
        }
        text += "    " + lines[i] + "\r\n";
    }
    return text;
}

std::string CutSentence(const std::string& cell) {
    return "复制的内容停在最后一行的中间：最后的 " + cell + " 可能只复制到了一部分，也可能是群名片，分不清，所以这一行没有取出。";
}

}  // namespace

std::string NothingRead(const std::vector<std::string>& sections) {
    std::string text =
        "匹配失败，请检检查正则语句是否有误，数量：0\r\n\r\n"
        "粘贴的内容里没有读到任何成员的 QQ 号，没有添加地址。Velmora 能读的是：\r\n"
        "· 群成员页面整页复制的内容：等成员列表显示出来，一直往下滚动到最后一位成员出现，再全选（Ctrl+A）、复制（Ctrl+C）；\r\n"
        "· 群管理页面：一次复制一页；\r\n"
        "· QQ 聊天记录：在聊天窗口里选中消息复制的内容，或者导出的消息记录（.txt），每位发言的人取一次；\r\n"
        "· 较早版本的成员页面：号码写在英文圆括号里，例如 张三(123456)；\r\n"
        "· QQ 号清单：每行一个号码（至少五位），可以有表头，行里可以有序号、昵称等其他内容；"
        "表头写明哪一栏是 QQ 号（例如“QQ号,昵称,手机号”）时，只取那一栏。\r\n\r\n";
    for (const std::string& section : sections) text += section + "\r\n\r\n";
    return text + "请按上面的一种方法重新复制，然后在中间的框里按 Ctrl+A、Ctrl+V，替换原来的内容，再点“2.一键取出群成员邮箱”。";
}

const char* const kNoMemberList =
    "复制的内容里没有成员列表，没有取出任何号码。\r\n\r\n"
    "请回到浏览器，等成员列表显示出来，一直往下滚动到最后一位成员出现，再全选（Ctrl+A）、复制（Ctrl+C）；"
    "然后在中间的框里按 Ctrl+A、Ctrl+V，替换原来的内容，再点“2.一键取出群成员邮箱”。\r\n\r\n"
    "如果页面上一直没有成员列表：有的群只让群主和管理员看到成员列表，请群主或管理员来复制。";
const char* const kSearchFoundNobody =
    "页面上的搜索没有找到任何成员（0 人），所以没有取出任何号码。\r\n\r\n"
    "请在页面上点“返回全员列表”，等成员列表显示出来，一直往下滚动到最后一位成员出现，再全选（Ctrl+A）、复制（Ctrl+C）；"
    "然后在中间的框里按 Ctrl+A、Ctrl+V，替换原来的内容，再点“2.一键取出群成员邮箱”。";
const char* const kFilterFoundNobody =
    "页面上的筛选没有找到任何成员（0 人），所以没有取出任何号码。\r\n\r\n"
    "请在页面上点“清空条件”，等成员列表显示出来，一直往下滚动到最后一位成员出现，再全选（Ctrl+A）、复制（Ctrl+C）；"
    "然后在中间的框里按 Ctrl+A、Ctrl+V，替换原来的内容，再点“2.一键取出群成员邮箱”。";

std::string MissingMembers(int listed, int copied, int added, const std::string& cutLastRow) {
    const std::string copy = std::to_string(copied);
    const std::string robots =
        added < copied ? "（其中 " + std::to_string(copied - added) + " 位是 QQ 官方机器人，没有邮箱）" : "";
    return "页面上列出了 " + std::to_string(listed) + " 位成员，复制的内容里只有 " + copy +
           " 位。成员列表要往下滚动才会一批批加载出来，还没加载的成员没有被复制。" +
           (cutLastRow.empty() ? "" : "\r\n\r\n" + CutSentence(cutLastRow)) +
           "\r\n\r\n建议点“否”：回到浏览器，一直往下滚动到最后一位成员出现，再全选（Ctrl+A）、复制（Ctrl+C）；"
           "然后在中间的框里按 Ctrl+A、Ctrl+V，替换原来的内容，再点“2.一键取出群成员邮箱”。\r\n\r\n点“是”只取出复制到的这 " +
           copy + " 位成员，添加 " + std::to_string(added) + " 个邮箱地址" + robots + "。仍然只取出这些吗？";
}

std::string Added(int added, const std::vector<std::string>& sections) {
    std::string text = "已添加 " + std::to_string(added) + " 个邮箱地址。";
    for (const std::string& section : sections) text += "\r\n\r\n" + section;
    return text;
}

std::string TitleLeftOut(const std::string& line) {
    return "第一行当作清单的标题，没有取出：\r\n" + Indented({line}) + "\r\n如果这一行的号码也是成员，请只粘贴这一行" + kAgain;
}

std::string ShortLinesLeftOut(const std::vector<std::string>& lines) {
    return "有 " + std::to_string(lines.size()) + " 行没有取出：行里的号码不到五位，不是 QQ 号（QQ 号至少五位）：\r\n" +
           Indented(lines) + "\r\n请核对这几行：如果号码漏了数字，请改正后只粘贴这几行" + kAgain;
}

std::string ShortNumbersLeftOut(const std::vector<std::string>& numbers) {
    return "有 " + std::to_string(numbers.size()) + " 个号码没有取出：不到五位，不是 QQ 号（QQ 号至少五位）：\r\n" +
           Indented(numbers) + "\r\n请核对这些号码：如果号码漏了数字，请改正后只粘贴改好的号码" + kAgain;
}

std::string NotInColumnLeftOut(const std::string& column, const std::vector<std::string>& lines) {
    return "有 " + std::to_string(lines.size()) + " 行的“" + column + "”一栏里没有 QQ 号，没有取出：\r\n" + Indented(lines) +
           "\r\n请核对这几行：把 QQ 号写进“" + column + "”一栏以后，只粘贴表头和这几行" + kAgain;
}

std::string ExcelLeftOut(const std::vector<std::string>& lines) {
    return "有 " + std::to_string(lines.size()) +
           " 行的号码被 Excel 缩写成了科学计数法（例如 1.43792E+08），看不出完整的号码，没有取出：\r\n" + Indented(lines) +
           "\r\n请回到 Excel，把这一栏加宽，或者把它的单元格格式设成“数值”（小数位数为 0），等完整的号码显示出来，再复制、粘贴" +
           kAgain;
}

std::string TwoNumbersLeftOut(const std::vector<std::string>& lines) {
    return "有 " + std::to_string(lines.size()) +
           " 行没有取出：行里有两个或更多五位以上的号码，分不清哪一个是成员的 QQ 号：\r\n" + Indented(lines) +
           "\r\n请让每行只留一个 QQ 号；或者在第一行加上表头，写明哪一栏是 QQ 号（例如“QQ号,昵称,手机号”），然后只粘贴这几行" +
           kAgain;
}

std::string UnreadLeftOut(const std::vector<std::string>& lines) {
    return "有 " + std::to_string(lines.size()) + " 行的号码没有取出：分不清这几行里的号码是不是成员的 QQ 号：\r\n" +
           Indented(lines) + "\r\n如果其中有成员的 QQ 号，请每行只写一个号码，只粘贴这几行" + kAgain;
}

std::string OtherDomainsLeftOut(const std::vector<std::string>& addresses) {
    return "有 " + std::to_string(addresses.size()) + " 个邮箱地址不是 QQ 邮箱（@qq.com），没有把它们改成 QQ 邮箱：\r\n" +
           Indented(addresses) + "\r\n" + kAddThemYourself;
}

std::string AliasesLeftOut(const std::vector<std::string>& addresses) {
    return "有 " + std::to_string(addresses.size()) + " 个 QQ 邮箱用的是英文名，不是 QQ 号，没有取出：\r\n" +
           Indented(addresses) + "\r\n" + kAddThemYourself;
}

std::string ReadAsAnotherKind(const std::string& kind, const std::string& as, const std::vector<std::string>& lines) {
    return "有 " + std::to_string(lines.size()) + " 行不在“" + kind + "”里，按“" + as + "”读了：\r\n" + Indented(lines) +
           "\r\n请核对这几行取出的地址。";
}

std::string CutLastRowLeftOut(const std::string& cell) {
    return CutSentence(cell) +
           "\r\n\r\n如果这一行是一位成员：请回到浏览器，只复制这一整行，在中间的框里按 Ctrl+A、Ctrl+V，替换原来的内容" + kAgain;
}

// ---------------------------------------------------------------------------
// The cases.

namespace {

std::string Lines(const std::vector<std::string>& numbers) {
    std::string lines;
    for (const std::string& number : numbers) lines += number + kSuffix;
    return lines;
}

// The twelve with Q-age and gender cells the page may show otherwise: a
// robot's "-", an empty Q-age, "3个月", a new account's "0年", and (where
// the headings place the number column) an empty gender.
std::vector<TableMember> TwelveWithOtherCells(bool emptyGender) {
    std::vector<TableMember> members = kTwelve;
    members[0].age = "-";
    members[1].age = "";
    members[2].age = "3个月";
    members[3].age = "-";
    members[4].age = "0年";
    members[7].age = "-";
    if (emptyGender) members[6].gender = "";
    return members;
}

std::vector<TableMember> FirstGenderEmpty() {
    std::vector<TableMember> members = kTwelve;
    members[0].gender = "";
    return members;
}

// Today's page copied after a search or a filter: the group's count above,
// the result's words, then its rows.
std::string ResultPage(const std::string& words, std::size_t rows) {
    return TablePage("群成员人数：200/500", rows, words + "\r\n");
}
std::string ResultAccount(std::size_t rows) { return kTopAccount + RowsAccount(kTwelve, rows); }

const std::string kThree = Lines({"123456701", "234567802", "345678903"});
const std::string kFour = Lines({"123456701", "234567802", "345678903", "456789014"});

}  // namespace

std::vector<PasteCase> TableCases() {
    const std::string cutAfterACard = TableRows(kTwelve, 2) + "3\t\r\n阿杰\t\r\n22届 吉他\r\n12345";
    std::vector<TableMember> robotFound = {{"Q群管家", "", "2854196310", "未知", "-", true}};
    std::vector<TableMember> twenty;
    std::string twentyLines;
    for (int i = 0; i < 20; ++i) {
        twenty.push_back({"成员" + std::to_string(i), "", std::to_string(300000001 + i), "女"});
        twentyLines += std::to_string(300000001 + i) + kSuffix;
    }
    const std::vector<TableMember> studentCards = {{"520520520", "张三 2021123456", "123456701", "男"},
                                                   {"李四", "李四 2021123457", "123456702", "女"},
                                                   {"王五", "", "123456703", "男"}};
    const std::vector<TableMember> digitNickname = {{"晨风", "", "123456701", "男"},
                                                    {"88889999", "", "123456702", "女"},
                                                    {"王五", "", "123456703", "男"}};
    const std::vector<TableMember> otherGenders = {{"晨风", "", "123456701", "保密"},
                                                   {"阿杰", "", "123456702", "M"},
                                                   {"王五", "", "123456703", "F"}};
    const std::string cellALine =
        "首页\r\n群应用\r\n[退出]\r\n群成员人数: 4/500\r\n成员\r\n群名片\r\nQQ号\r\n性别\r\nQ龄\r\n入群时间\r\n最后发言\r\n"
        "1\r\n张三\r\n123456701\r\n男\r\n3年\r\n2016/04/29\r\n2026/12/01\r\n"
        "2\r\n李四\r\n234567802\r\n\r\n4年\r\n2016/04/29\r\n2026/12/01\r\n"
        "3\r\n王五\r\n345678903\r\n女\r\n5年\r\n2016/04/29\r\n2026/12/01\r\n"
        "4\r\n赵六\r\n456789014\r\n男\r\n6年\r\n2016/04/29\r\n2026/12/01\r\n";
    const std::string scores =
        "群成员人数: 3/500\r\n成员\t群名片\tQQ号\t性别\tQ龄\t入群时间\t等级\t积分\t最后发言\r\n"
        "15\t熊建爸爸\t\t928840452\t男\t15年\t2026/08/26\tLV12\t23456\t-\r\n"
        "16\t春天\t班长\t123456702\t女\t3年\t2026/08/26\tLV2\t345\t2026/12/01\r\n"
        "17\t阿杰\t\t123456703\t男\t5年\t2026/08/26\tLV3\t1234\t2026/12/01\r\n";
    const std::string allScores =
        "15\t熊建爸爸\t\t928840452\t男\t15年\t2026/08/26\tLV12\t23456\t-\r\n"
        "16\t春天\t班长\t123456702\t女\t3年\t2026/08/26\tLV9\t34567\t2026/12/01\r\n";
    const std::string scoresLines = Lines({"928840452", "123456702", "123456703"});

    return {
        // Rows whatever their Q-age, date, nickname, card and gender cells show.
        {"a whole copy with other Q-age cells and an empty gender", TablePage(kCountLine, 12, "", TwelveWithOtherCells(true)),
         PasteKind::MemberTable, TwelveAddresses(), kTopAccount + RowsAccount(kTwelve, 12)},
        {"a hand selection of rows with other Q-age cells", TableRows(TwelveWithOtherCells(false), 12),
         PasteKind::MemberTable, TwelveAddresses(), RowsAccount(kTwelve, 12)},
        {"a hand selection, one gender empty where the other rows put their numbers",
         TableRows(TwelveWithOtherCells(true), 12), PasteKind::MemberTable, TwelveAddresses(), RowsAccount(kTwelve, 12)},
        {"a hand selection whose first row's gender is empty", TableRows(FirstGenderEmpty(), 3), PasteKind::MemberTable,
         TwelveAddresses(3), RowsAccount(kTwelve, 3)},
        {"a hand selection of one row in a line, one gender empty",
         "1\t晨风\t王某某\t123456701\t男\t3年\r\n2\tQQ:88886666\t\t123456702\t\t4年\r\n"
         "3\t12345678\t男\t123456703\t女\t5年\r\n",
         PasteKind::MemberTable, TwelveAddresses(3), "M NM NM"},
        {"... a gender shown as -, as the page shows an empty cell",
         "1\t晨风\t王某某\t123456701\t男\t3年\r\n2\tQQ:88886666\t\t123456702\t-\t-\r\n"
         "3\t12345678\t男\t123456703\t女\t5年\r\n",
         PasteKind::MemberTable, TwelveAddresses(3), "M NM NM"},
        {"selected rows whose cards hold student numbers and a nickname of digits", TableRows(studentCards, 3),
         PasteKind::MemberTable, Lines({"123456701", "123456702", "123456703"}), "NCM CM M"},
        {"selected rows, one nickname of digits", TableRows(digitNickname, 3), PasteKind::MemberTable,
         Lines({"123456701", "123456702", "123456703"}), "M NM M"},
        {"genders the page may show otherwise: 保密, M, F", TableRows(otherGenders, 3), PasteKind::MemberTable,
         Lines({"123456701", "123456702", "123456703"}), "MMM"},
        {"the whole page a cell a line, one gender empty", cellALine, PasteKind::MemberTable, kFour, "MMMM"},
        {"a score of five digits beside the last speech", scores, PasteKind::MemberTable, scoresLines, "MO M M"},
        {"... on every row", allScores, PasteKind::MemberTable, Lines({"928840452", "123456702"}), "MO MO"},

        // Searches and filters, known by their words.
        {"a search's result line beside its reset words", ResultPage("搜索结果：3人\t返回全员列表", 3),
         PasteKind::MemberTable, TwelveAddresses(3), ResultAccount(3)},
        {"... 共3人", ResultPage("共3人\t返回全员列表", 3), PasteKind::MemberTable, TwelveAddresses(3), ResultAccount(3)},
        {"... 共找到3位成员", ResultPage("共找到3位成员\t返回全员列表", 3), PasteKind::MemberTable, TwelveAddresses(3),
         ResultAccount(3)},
        {"... 找到 3 个结果", ResultPage("找到 3 个结果\t返回全员列表", 3), PasteKind::MemberTable, TwelveAddresses(3),
         ResultAccount(3)},
        {"... 搜索结果(3)", ResultPage("搜索结果(3)\t返回全员列表", 3), PasteKind::MemberTable, TwelveAddresses(3),
         ResultAccount(3)},
        {"... the count and the button on two lines", ResultPage("搜索结果：3人\r\n返回全员列表", 3),
         PasteKind::MemberTable, TwelveAddresses(3), ResultAccount(3)},
        {"... the reset words alone", ResultPage("返回全员列表", 3), PasteKind::MemberTable, TwelveAddresses(3),
         ResultAccount(3)},
        {"a filter's result line beside its reset words", ResultPage("筛选结果：5人\t清空条件", 5),
         PasteKind::MemberTable, TwelveAddresses(5), ResultAccount(5)},
        {"... 共5人", ResultPage("共5人\t清空条件", 5), PasteKind::MemberTable, TwelveAddresses(5), ResultAccount(5)},
        {"... the reset words alone", ResultPage("清空条件", 5), PasteKind::MemberTable, TwelveAddresses(5),
         ResultAccount(5)},
        {"a search's count in the page's own words, its term holding digits",
         ResultPage("共搜索出含“2024”的群成员：2 人", 1), PasteKind::MemberTable, TwelveAddresses(1), ResultAccount(1),
         Asked{2, 1, 1, ""}},
        {"a filter's count in the page's own words", ResultPage("性别：女　共 5 人符合条件", 3), PasteKind::MemberTable,
         TwelveAddresses(3), ResultAccount(3), Asked{5, 3, 3, ""}},
        {"a filter of 20 copied when 64 were found asks with 64",
         TablePage("群成员人数：200/500", 20, "共64人\t清空条件\r\n", twenty), PasteKind::MemberTable, twentyLines,
         kTopAccount + std::string(20, 'M'), Asked{64, 20, 20, ""}},
        {"a search that found nobody", ResultPage("搜索结果：0人\t返回全员列表", 0), PasteKind::MemberTable, "",
         kTopAccount, std::nullopt, kSearchFoundNobody},
        {"... its reset words alone", ResultPage("返回全员列表", 0), PasteKind::MemberTable, "", kTopAccount, std::nullopt,
         kSearchFoundNobody},
        {"a filter that found nobody", ResultPage("共0人\t清空条件", 0), PasteKind::MemberTable, "", kTopAccount,
         std::nullopt, kFilterFoundNobody},
        {"a search that found only a robot",
         TablePage("群成员人数：200/500", 1, "搜索结果：1人\t返回全员列表\r\n", robotFound), PasteKind::MemberTable, "",
         kTopAccount + "B", std::nullopt, NothingRead(), true},
        {"the page's top bar alone", "QQ群\r\n首页\t群应用\t群管理\t帮助中心\r\n小王(194404772)\t退出\r\n",
         PasteKind::MemberTable, "", "P", std::nullopt, kNoMemberList},

        // Nothing left out without a word.
        {"a copy ending inside the last row's number, after a card", cutAfterACard, PasteKind::MemberTable,
         TwelveAddresses(2), RowsAccount(kTwelve, 2) + "U", std::nullopt, Added(2, {CutLastRowLeftOut("12345")})},
        {"... with the count line, which asks",
         TablePage("群成员人数: 3/500", 2) + "3\t\r\n阿杰\t\r\n22届 吉他\r\n12345", PasteKind::MemberTable,
         TwelveAddresses(2), kTopAccount + RowsAccount(kTwelve, 2) + "U", Asked{3, 2, 2, "12345"}},
        {"a copy ending right after a number with no card", TableRows(kTwelve, 2) + "15\t\r\n春天\t\r\n8397298494",
         PasteKind::MemberTable, TwelveAddresses(2), RowsAccount(kTwelve, 2) + "U", std::nullopt,
         Added(2, {CutLastRowLeftOut("8397298494")})},
        {"a page of ten thousand members: its indexes as long as a number",
         "9998\t\r\n晨风\t\r\n123456701\t男\t3年\t2016/04/29\t2026/12/01\t\r\n\t9999\t\r\n阿杰\t\r\n"
         "123456702\t女\t4年\t2016/04/29\t2026/12/01\t\r\n10000\t\r\n春天\t\r\n123456703\t男\t5年\t2016/04/29\t-\t\r\n"
         "\t10001\t\r\n12345678\t\r\n123456704\t女\t6年\t2016/04/29\t2026/12/01\t\r\n",
         PasteKind::MemberTable, Lines({"123456701", "123456702", "123456703", "123456704"}), "MMOMONM"},
        {"... a row a line", "9999\t晨风\t\t123456701\t男\t3年\r\n10000\t阿杰\t\t123456702\t女\t4年\r\n"
                             "10001\t春天\t22届\t123456703\t男\t5年\r\n",
         PasteKind::MemberTable, Lines({"123456701", "123456702", "123456703"}), "M OM OM"},
        {"a selection of a nickname and a number alone, no row before it", "15\t\r\n春天\t\r\n8397298494",
         PasteKind::MemberTable, "", "U", std::nullopt, NothingRead({CutLastRowLeftOut("8397298494")}), true},
    };
}

std::vector<PasteCase> ManagementCases() {
    const std::string cells =
        "群管理\r\n成员\r\n群名片\r\n身份\r\n入群时间\r\n最后发言\r\n"
        "张三\r\nQQ:123456701\r\n班长\r\n成员\r\n2020-08-26\r\n2026-12-01\r\n"
        "QQ:88886666\r\nQQ:234567802\r\n管理员\r\n2019-01-01\r\n2026-12-01\r\n";
    const std::string studentCards =
        "群管理\r\n成员\r\n群名片\r\n身份\r\n入群时间\r\n最后发言\r\n"
        "张三\r\nQQ:123456701\r\n计科 2021123456\r\n成员\r\n2020-08-26\r\n2026-12-01\r\n"
        "88889999\r\nQQ:234567802\r\n2021123457\r\n管理员\r\n2019-01-01\r\n2026-12-01\r\n"
        "王五\r\nQQ:345678903\r\n2021123458\r\n成员\r\n2019-01-01\r\n2026-12-01\r\n";
    const std::string rows =
        "群管理\r\n我的群(123456)\r\n成员\t群名片\t身份\t入群时间\t最后发言\r\n"
        "张三(88888)\r\nQQ:123456789\t22届 吉他\t成员\t2020-08-26\t2020-08-27\r\n"
        "李四\r\nQQ：222333444\t电话(13812345678)\t管理员\t2019-01-01\t2026-12-01\r\n"
        "共 12 人(第 1 页)\r\n";
    return {
        {"a cell a line, a label-like nickname after a date", cells, PasteKind::ManagementPage,
         Lines({"123456701", "234567802"}), "M NM"},
        {"a cell a line, cards with student numbers, a nickname of digits", studentCards, PasteKind::ManagementPage,
         kThree, "MC NMC MC"},
        {"nicknames and labels, one member without a nickname",
         "张三\r\nQQ:123456701\r\n李四\r\nQQ:234567802\r\nQQ:345678903\r\n王五\r\nQQ:456789014\r\n",
         PasteKind::ManagementPage, kFour, "MMMM"},
        {"rows under the group's name, nicknames and cards with numbers", rows, PasteKind::ManagementPage,
         Lines({"123456789", "222333444"}), "P NM MC"},
    };
}

std::vector<PasteCase> ListCases() {
    const std::string twoLines = Lines({"123456701", "234567802"});
    return {
        {"QQ: labels one a line are a list", "QQ:123456701\r\nQQ:234567802\r\nQQ:345678903\r\nQQ:456789014\r\n",
         PasteKind::NumberList, kFour, "MMMM"},
        {"... one bare number among them", "QQ:123456701\r\nQQ:234567802\r\n345678903\r\nQQ:456789014\r\nQQ:567890125\r\n",
         PasteKind::NumberList, kFour + "567890125" + kSuffix, "MMMMM"},
        {"QQ: labels under the column's heading", "QQ号\r\nQQ:123456701\r\nQQ：234567802\r\nqq: 345678903",
         PasteKind::NumberList, kThree, "MMM"},
        {"a CSV export with a bracketed nickname",
         "QQ号,昵称,群名片\r\n123456701,张三,班长\r\n234567802,小明(88888),\r\n345678903,王五,22届\r\n",
         PasteKind::NumberList, kThree, "M MO M"},
        {"a hand list under a title with the group's number",
         "读书会(123456789)\r\n123456701\r\n234567802\r\n345678903\r\n", PasteKind::NumberList, kThree, "TMMM", std::nullopt,
         Added(3, {TitleLeftOut("读书会(123456789)")})},
        {"... one line of it written nickname(number)", "读书会(123456789)\r\n123456701\r\n王五(234567802)\r\n345678903\r\n",
         PasteKind::NumberList, kThree, "TMMM", std::nullopt, Added(3, {TitleLeftOut("读书会(123456789)")})},
        {"... a title in full-width brackets", "读书会（123456789）\r\n123456701\r\n234567802\r\n345678903\r\n",
         PasteKind::NumberList, kThree, "TMMM", std::nullopt, Added(3, {TitleLeftOut("读书会（123456789）")})},
        {"a hand list with one member written as nickname(number)",
         "123456701\r\n234567802\r\n王五(345678903)\r\n456789014\r\n", PasteKind::NumberList, kFour, "MMMM"},
        {"nickname(number) and bare lines mixed, one member twice",
         "张三(123456701)\r\n234567802\r\n李四(345678903)\r\n张三(123456701)\r\n456789014\r\n", PasteKind::NumberList, kFour,
         "MMMRM"},
        {"a sheet of QQ numbers and nicknames holding student numbers, under its heading",
         "QQ\t昵称\r\n123456701\t张三(2021123456)\r\n234567802\t李四(2021123457)\r\n345678903\t王五(2021123458)\r\n",
         PasteKind::NumberList, kThree, "MO MO MO"},
        {"... without a heading",
         "123456701\t张三(2021123456)\r\n234567802\t李四(2021123457)\r\n345678903\t王五(2021123458)\r\n",
         PasteKind::NumberList, kThree, "MO MO MO"},
        {"spreadsheet columns without Q-age",
         "昵称\t群名片\tQQ号\t性别\t入群时间\r\n张三\t班长\t123456701\t男\t2020/01/01\r\n李四\t\t234567802\t女\t"
         "2021/02/02\r\n王五\t22届\t345678903\t未知\t2022/03/03\r\n",
         PasteKind::NumberList, kThree, "MMM"},
        {"spreadsheet columns, one gender empty",
         "昵称\tQQ号\t性别\r\n张三\t123456701\t男\r\n李四\t234567802\t\r\n王五\t345678903\t女\r\n", PasteKind::NumberList,
         kThree, "MMM"},
        {"a sheet of nickname, QQ, gender without a heading, two genders empty",
         "张三\t123456701\t男\r\n李四\t234567802\t\r\n王五\t345678903\t\r\n赵六\t456789014\t女\r\n", PasteKind::NumberList, kFour,
         "MMMM"},
        {"a CSV of QQ numbers and phones", "QQ号,手机号\r\n123456701,13812345678\r\n234567802,13987654321\r\n",
         PasteKind::NumberList, twoLines, "MO MO"},
        {"tab-separated columns of numbers",
         "序号\t身份证号\tQQ号码\t手机号\r\n1\t110101200001011234\t123456701\t13812345678\r\n"
         "2\t110101200001015678\t234567802\t13987654321\r\n",
         PasteKind::NumberList, twoLines, "OMO OMO"},
        {"blank-separated columns", "昵称 QQ 电话\r\n张三 123456701 13812345678\r\n李四 234567802 13987654321\r\n",
         PasteKind::NumberList, twoLines, "MO MO"},
        {"... one nickname missing",
         "昵称 QQ号 手机号\r\n张三 123456701 13812345678\r\n234567802 13987654321\r\n王五 345678903 13712345678\r\n",
         PasteKind::NumberList, kThree, "MO MO MO"},
        {"headings in full-width letters, with semicolons, with full-width commas",
         "ＱＱ号,昵称,手机号\r\n123456701,张三,13812345678\r\nQQ号;昵称;手机号\r\n234567802;李四;13987654321\r\n"
         "ＱＱ号，昵称，手机号\r\n345678903，王五，13712345678\r\n",
         PasteKind::NumberList, kThree, "MO MO MO"},
        {"a quoted CSV field holding a line break",
         "QQ号,昵称,备注\r\n123456701,张三,\"电话\r\n13812345678\"\r\n234567802,李四,班长\r\n", PasteKind::NumberList, twoLines,
         "MOM"},
        {"a line without a number in the named column",
         "QQ号,昵称\r\n123456701,张三\r\n,李四 13812345678\r\n345678903,王五\r\n", PasteKind::NumberList,
         Lines({"123456701", "345678903"}), "MOM", std::nullopt, Added(2, {NotInColumnLeftOut("QQ号", {",李四 13812345678"})})},
        {"a heading over two numbers on one line", "QQ号\r\n234567802，345678903\r\n456789014\r\n", PasteKind::NumberList,
         Lines({"234567802", "345678903", "456789014"}), "MMM"},
        {"a quoted CSV field holding a comma",
         "\"昵称\",\"QQ号\"\r\n\"张三, 班长\",\"123456701\"\r\n\"李四\",\"234567802\"\r\n", PasteKind::NumberList, twoLines,
         "MM"},
        {"Excel's short form in the QQ column",
         "QQ号\t姓名\r\n1.43792E+08\t张三\r\n3.86712E+08\t李四\r\n6.8104E+08\t王五\r\n123456701\t赵六\r\n",
         PasteKind::NumberList, Lines({"123456701"}), "LLM", std::nullopt,
         Added(1, {ExcelLeftOut({"1.43792E+08\t张三", "3.86712E+08\t李四", "6.8104E+08\t王五"})})},

        {"indexes as long as a number", "9999. 123456701 张三\r\n10000. 234567802 李四\r\n10001. 345678903 王五\r\n",
         PasteKind::NumberList, kThree, "M OM OM"},
        {"members whose numbers follow each other are no index",
         "123456701\r\n123456702 张三\r\n123456703 李四 13812345678\r\n12345 小明\r\n12346\t阿杰\r\n",
         PasteKind::NumberList, Lines({"123456701", "123456702", "12345", "12346"}), "M M LL M M", std::nullopt,
         Added(4, {TwoNumbersLeftOut({"123456703 李四 13812345678"})})},

        // Lines of words among the numbers.
        {"the page's footer below a list",
         "123456701\r\n234567802\r\n345678903\r\n关于腾讯\t服务协议\t隐私政策\t客服中心\r\n腾讯公司 版权所有\r\n",
         PasteKind::NumberList, kThree, "MMM"},
        {"sections and a closing word", "一班：\r\n123456701\r\n234567802\r\n二班：\r\n345678903\r\n以上\r\n",
         PasteKind::NumberList, kThree, "MMM"},
        {"two title lines above a heading",
         "读书会名单\r\n2026 年秋季\r\n姓名\tQQ号\r\n张三\t123456701\r\n李四\t234567802\r\n", PasteKind::NumberList, twoLines,
         "MM"},
        {"a heading on the third line, a sheet's QQ cell empty",
         "读书会名单\r\n\r\n姓名\tQQ号\r\n张三\t123456701\r\n李四\t\r\n王五\t345678903\r\n", PasteKind::NumberList,
         Lines({"123456701", "345678903"}), "MM", std::nullopt, Added(2, {NotInColumnLeftOut("QQ号", {"李四"})})},
        {"a list titled with a filter's words", "筛选结果（女生）\r\n123456701\r\n234567802\r\n", PasteKind::NumberList,
         twoLines, "MM"},

        // Mail addresses.
        {"a mail's recipients, separated", "123456701@qq.com; 234567802@qq.com; 345678903@qq.com", PasteKind::NumberList,
         kThree, "MMM"},
        {"a mail's recipients with names", "张三 <123456701@qq.com>; 李四 <234567802@qq.com>", PasteKind::NumberList, twoLines,
         "MM"},
        {"addresses at other domains and an alias",
         "13812345678@163.com\r\nwang88888888@126.com\r\nlucy_2008@163.com\r\nxiaoyu_2008@qq.com\r\n123456701@qq.com\r\n",
         PasteKind::NumberList, Lines({"123456701"}), "LLM", std::nullopt,
         Added(1, {OtherDomainsLeftOut({"13812345678@163.com", "wang88888888@126.com", "lucy_2008@163.com"}),
                   AliasesLeftOut({"xiaoyu_2008@qq.com"})})},

        // Nothing left out without a word.
        {"a short number on a list's first line", "888\r\n123456701\r\n234567802\r\n", PasteKind::NumberList, twoLines, "MM",
         std::nullopt, Added(2, {ShortLinesLeftOut({"888"})})},
        {"a year on a list's first line", "2024\r\n123456701\r\n234567802\r\n", PasteKind::NumberList, twoLines, "MM",
         std::nullopt, Added(2, {ShortLinesLeftOut({"2024"})})},
        {"a separated line with a short number", "123456701，234567802，345678903，4567", PasteKind::NumberList, kThree, "MMM",
         std::nullopt, Added(3, {ShortNumbersLeftOut({"4567"})})},
        {"a CSV saved with CR alone", "QQ号,昵称\r123456701,张三\r234567802,李四\r", PasteKind::NumberList, twoLines, "MM"},
        {"a line with two numbers among words is named", "123456701\r\n张三 23456 13812345678\r\n3456789012\r\n",
         PasteKind::NumberList, Lines({"123456701", "3456789012"}), "M LL M", std::nullopt,
         Added(2, {TwoNumbersLeftOut({"张三 23456 13812345678"})})},
        {"every line with two numbers among words, each named",
         "张三 123456701 13812345678\r\n李四 234567802 13987654321\r\n", PasteKind::Nothing, "", "LL LL", std::nullopt,
         NothingRead({TwoNumbersLeftOut({"张三 123456701 13812345678", "李四 234567802 13987654321"})}), true},
        {"... under a heading that names no member column",
         "姓名 号码 电话\r\n张三 123456701 13812345678\r\n李四 234567802 13987654321\r\n", PasteKind::Nothing, "", "LL LL",
         std::nullopt, NothingRead({TwoNumbersLeftOut({"张三 123456701 13812345678", "李四 234567802 13987654321"})}), true},
    };
}

std::vector<PasteCase> ChatCases() {
    const std::string exported =
        "消息记录（此消息记录为文本格式，不支持重新导入）\r\n\r\n"
        "================================================================\r\n消息分组:我的群聊\r\n"
        "================================================================\r\n消息对象:阳光读书会\r\n"
        "================================================================\r\n\r\n"
        "2026-12-01 08:07:13 Lucky杨(212465028)\r\n大家早上好，今天的书单编号 20261201\r\n\r\n"
        "2026-12-01 08:10:02 子涵妈妈<1616005825@qq.com>\r\n收到，谢谢老师 电话13812345678\r\n\r\n"
        "2026-12-01 08:12:00 系统消息(10000)\r\n小鱼 加入了本群\r\n\r\n"
        "2026-12-01 08:13:00 小鱼<xiaoyu_2008@qq.com>\r\n大家好\r\n\r\n"
        "2026-12-01 08:15:00 Lucky杨(212465028)\r\n欢迎\r\n\r\n"
        "2026-12-01 08:16:40 班长2021123456(345678903)\r\n（88888）号房间\r\n";
    const std::string window =
        "木木(28940142) 08:00:00\r\n早\r\n【管理员】张老师(123456789) 08:01:12\r\n通知：明天 9 点集合，电话 13812345678\r\n"
        "木木(28940142) 08:02:00\r\n收到\r\n阿杰(234567802) 2026/12/1 8:03:09\r\n好的 QQ:99990000\r\n";
    return {
        {"an exported chat history", exported, PasteKind::ChatCopy, Lines({"212465028", "1616005825", "345678903"}),
         "MX MX B R NM X", std::nullopt, Added(3, {AliasesLeftOut({"xiaoyu_2008@qq.com"})})},
        {"a copy from the chat window", window, PasteKind::ChatCopy, Lines({"28940142", "123456789", "234567802"}),
         "M M X R M X"},
        {"a copy of system messages alone", "系统消息(10000) 08:00:00\r\n张三 加入了本群\r\n", PasteKind::ChatCopy, "", "B",
         std::nullopt, NothingRead(), true},
    };
}

std::vector<PasteCase> OlderPageCases() {
    return {
        {"an older page", "群成员\r\n1 张三(123456) 群主 2020-01-01\r\n2 李四(234567) 成员\r\n3 王五(123456) 成员\r\n",
         PasteKind::OlderPage, Lines({"123456", "234567", "123456"}), "MMM"},
        {"... under the table's headings, its indexes as long as a number",
         "群成员\r\n成员\t群昵称\tQQ号\t性别\tQ龄\r\n9998\t小明(300009998)\t成员\t2016/01/10\r\n"
         "9999\t小明(300009999)\t成员\t2016/01/10\r\n10000\t阿杰(300010000)\t成员\t2016/01/10\r\n"
         "10001\t晴天(300010001)\t管理员\t2016/01/10\r\n",
         PasteKind::OlderPage, Lines({"300009998", "300009999", "300010000", "300010001"}), "MMOMOM"},
    };
}

std::vector<PasteCase> MixedCases() {
    const std::string typed = "另外两位还没进群，也要发：\r\n986696748\r\n164410716\r\n";
    return {
        {"numbers typed under a whole page copy", TablePage(kCountLine, 12) + typed, PasteKind::MemberTable,
         TwelveAddresses() + Lines({"986696748", "164410716"}), kTopAccount + RowsAccount(kTwelve, 12) + "MM", std::nullopt,
         Added(12, {ReadAsAnotherKind("群成员页面", "QQ 号清单", {"986696748", "164410716"})})},
        {"a list under a management page", "张三\r\nQQ:123456701\r\n李四\r\nQQ:234567802\r\n\r\n补充：\r\n345678903\r\n",
         PasteKind::ManagementPage, kThree, "MMM", std::nullopt,
         Added(3, {ReadAsAnotherKind("群管理页面", "QQ 号清单", {"345678903"})})},
    };
}

std::vector<PasteCase> LookAlikeCases() {
    return {
        {"rows among bracketed numbers: the rows alone", "甲(111)\r\n40004\t女\t1年\r\n乙(222)", PasteKind::NumberList,
         Lines({"40004"}), "M"},
        {"a number and words that are no gender, no index: a list's lines",
         "123456\t成员\t1年\r\n654321\t男生\t1年\r\n甲(11111)\r\n", PasteKind::NumberList,
         Lines({"123456", "654321", "11111"}), "MMM"},
        {"an index, a nickname of digits, a card 男, then no row", "1\t\r\n12345\t\r\n男\t\r\n甲(99999)",
         PasteKind::NumberList, Lines({"12345", "99999"}), "MM"},
        {"under its index, a nickname of digits and a number with a word: a row",
         "1\t\r\n12345\t\r\n99999\t成员\t\r\nQQ号\t性别\r\n", PasteKind::MemberTable, Lines({"99999"}), "NM"},
        {"a number cell after words on its line: no row", "甲(88888) 10001\t男\t1年\r\n x10002\t女\t",
         PasteKind::OlderPage, Lines({"88888", "10002"}), "MOM", std::nullopt,
         Added(2, {ReadAsAnotherKind("较早版本的成员页面", "QQ 号清单", {"x10002\t女"})})},
        {"a label after words: a list's lines", "我的QQ:10001\r\n (QQ:10002)\r\n甲(77777)", PasteKind::NumberList,
         Lines({"10001", "10002", "77777"}), "MMM"},
        {"full-width digits are no row's number", "１２３\t男\t\r\n甲(66666)", PasteKind::OlderPage, Lines({"66666"}), "M"},
        {"labels without digits", "QQ:\r\nQQ：abc\r\n(55555)", PasteKind::OlderPage, Lines({"55555"}), "M"},
        {"a number alone, then a nickname that begins with 男: a title over a list", "群(11111)\r\n123456789\r\n男神\r\n",
         PasteKind::NumberList, Lines({"123456789"}), "TM", std::nullopt, Added(1, {TitleLeftOut("群(11111)")})},
        {"the index, then a nickname 男", "群(11111)\r\n1\r\n男\r\n12\r\n女\r\n", PasteKind::OlderPage, Lines({"11111"}),
         "M"},
        {"a blank line between a number and a gender, no index", "群(11111)\r\n123456789\r\n\r\n男\r\n",
         PasteKind::NumberList, Lines({"123456789"}), "TM", std::nullopt, Added(1, {TitleLeftOut("群(11111)")})},
        {"a number with more on its line", "群(11111)\r\n123456789 张三\r\n男\r\n", PasteKind::NumberList,
         Lines({"123456789"}), "TM", std::nullopt, Added(1, {TitleLeftOut("群(11111)")})},
    };
}

std::vector<PasteCase> AllPasteCases() {
    std::vector<PasteCase> all;
    for (auto cases : {TableCases(), ManagementCases(), ListCases(), ChatCases(), OlderPageCases(), MixedCases(), LookAlikeCases()}) {
        all.insert(all.end(), cases.begin(), cases.end());
    }
    return all;
}

std::vector<KindCase> KindCases() {
    return {
        {"member rows", "1\t\r\n甲\t\r\n10001\t男\t1年\t\r\n", PasteKind::MemberTable, 1},
        {"the count line without rows", kTopOfTablePage + kCountLine + "\r\n", PasteKind::MemberTable, 0},
        {"the headings and the top bar without rows", kTopOfTablePage + kTableHeadings, PasteKind::MemberTable, 0},
        {"the headings alone", "成员\t群名片\tQQ号\t性别\tQ龄\r\n", PasteKind::MemberTable, 0},
        {"labels beside nicknames", "甲\r\nQQ:10001\r\n乙\r\nQQ:10002\r\n", PasteKind::ManagementPage, 2},
        {"labels under the count line", "群成员人数: 1/500\r\n甲\r\nQQ:10001\r\n", PasteKind::ManagementPage, 1},
        {"labels one a line", "QQ:10001\r\nQQ:10002\r\n", PasteKind::NumberList, 2},
        {"a chat's sender lines", "甲(10001) 08:00:00\r\n早\r\n乙(10002) 08:00:01\r\n早\r\n", PasteKind::ChatCopy, 2},
        {"bracketed member numbers", "甲(10001) 乙(3)", PasteKind::OlderPage, 1},
        {"the older page under the table's headings",
         "群成员\r\n成员\t群昵称\tQQ号\t性别\tQ龄\r\n1\t甲(10001)\t成员\t2020/01/01\r\n2\t乙(10002)\t管理员\t2021/01/01\r\n",
         PasteKind::OlderPage, 2},
        {"bracketed short numbers and a list", "班长(3)\r\n10001\r\n", PasteKind::NumberList, 1},
        {"members one a line", "1. 10001\r\n2. 10002\r\n", PasteKind::NumberList, 2},
        {"a row among list lines", "123456701\r\n234567802\t男\t3年\r\n345678903\r\n", PasteKind::NumberList, 3},
        {"a label among list lines", "123456701\r\n张三\tQQ:234567802\r\n345678903\r\n456789014\r\n",
         PasteKind::NumberList, 4},
        {"a bracketed line among list lines", "123456701\r\n王五(234567802)\r\n345678903\r\n", PasteKind::NumberList, 3},
        {"a column named by its heading", "QQ号,手机号\r\n123456701,13812345678\r\n", PasteKind::NumberList, 1},
        {"the top bar and its selector", kTopOfTablePage, PasteKind::MemberTable, 0},
        {"a line with two numbers among a list's lines", "123456701\r\n张三 23456 13812345678\r\n", PasteKind::NumberList, 1},
        {"nothing to read", "你好\r\n世界", PasteKind::Nothing, 0},
    };
}
