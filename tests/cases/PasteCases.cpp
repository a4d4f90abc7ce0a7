#include "tests/cases/PasteCases.h"

const std::string kSuffix = "@qq.com\r\n";

std::ostream& operator<<(std::ostream& out, PasteKind kind) {
    switch (kind) {
    case PasteKind::MemberTable: return out << "MemberTable";
    case PasteKind::ManagementPage: return out << "ManagementPage";
    case PasteKind::NumberList: return out << "NumberList";
    case PasteKind::OlderPage: return out << "OlderPage";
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
    {"Q群管家", "", "2854196310", "未知"},
    {"小明(88888)", "QQ:99990000 代购", "123456705", "男"},
    {"77777777", "未知", "123456706", "未知"},
    {"春天", "电话(13812345678)", "123456707", "女"},
    {"QQ官方", "", "2854196320", "未知"},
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

std::string TablePage(const std::string& countLine, std::size_t rows, const std::string& above,
                      const std::vector<TableMember>& members) {
    return kTopOfTablePage + countLine + "\r\n" + above + kTableHeadings + TableRows(members, rows);
}

// ---------------------------------------------------------------------------
// What the user reads.

namespace {

const std::string kAgain = "，再点一次“2.一键取出群成员邮箱”。";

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

std::string NothingRead(const std::vector<std::string>& refusedLines) {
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
                Indented(refusedLines) +
                "请让每行只留一个 QQ 号；或者在第一行加上表头，写明哪一栏是 QQ 号（例如“QQ号,昵称,手机号”）。\r\n\r\n";
    }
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

}  // namespace

std::vector<PasteCase> WholePasteCases() {
    const std::string three = Lines({"123456701", "234567802", "345678903"});
    const std::string four = Lines({"123456701", "234567802", "345678903", "456789014"});
    const std::string cutAfterACard = TableRows(kTwelve, 2) + "3\t\r\n阿杰\t\r\n22届 吉他\r\n12345";
    std::vector<TableMember> robotFound = {{"Q群管家", "", "2854196310", "未知", "-"}};
    std::vector<TableMember> twenty;
    for (int i = 0; i < 20; ++i) twenty.push_back({"成员" + std::to_string(i), "", std::to_string(300000001 + i), "女"});
    std::string twentyLines;
    for (int i = 0; i < 20; ++i) twentyLines += std::to_string(300000001 + i) + kSuffix;
    const std::string managementCells =
        "群管理\r\n成员\r\n群名片\r\n身份\r\n入群时间\r\n最后发言\r\n"
        "张三\r\nQQ:123456701\r\n班长\r\n成员\r\n2020-08-26\r\n2026-12-01\r\n"
        "QQ:88886666\r\nQQ:234567802\r\n管理员\r\n2019-01-01\r\n2026-12-01\r\n";

    return {
        // One decision from the whole paste.
        {"QQ: labels one a line are a list", "QQ:123456701\r\nQQ:234567802\r\nQQ:345678903\r\nQQ:456789014\r\n",
         PasteKind::NumberList, four},
        {"QQ: labels under the column's heading", "QQ号\r\nQQ:123456701\r\nQQ：234567802\r\nqq: 345678903",
         PasteKind::NumberList, three},
        {"a CSV export with a bracketed nickname",
         "QQ号,昵称,群名片\r\n123456701,张三,班长\r\n234567802,小明(88888),\r\n345678903,王五,22届\r\n",
         PasteKind::NumberList, three},
        {"a hand list under a title with the group's number",
         "读书会(123456789)\r\n123456701\r\n234567802\r\n345678903\r\n", PasteKind::NumberList, three, std::nullopt,
         Added(3, {TitleLeftOut("读书会(123456789)")})},
        {"a hand list with one member written as nickname(number)",
         "123456701\r\n234567802\r\n王五(345678903)\r\n456789014\r\n", PasteKind::NumberList, four},
        {"spreadsheet columns without Q-age",
         "昵称\t群名片\tQQ号\t性别\t入群时间\r\n张三\t班长\t123456701\t男\t2020/01/01\r\n李四\t\t234567802\t女\t"
         "2021/02/02\r\n王五\t22届\t345678903\t未知\t2022/03/03\r\n",
         PasteKind::NumberList, three},
        {"spreadsheet columns, one gender empty",
         "昵称\tQQ号\t性别\r\n张三\t123456701\t男\r\n李四\t234567802\t\r\n王五\t345678903\t女\r\n", PasteKind::NumberList,
         three},
        {"the page's top bar alone", "QQ群\r\n首页\t群应用\t群管理\t帮助中心\r\n小王(194404772)\t退出\r\n",
         PasteKind::MemberTable, "", std::nullopt, kNoMemberList},
        {"a CSV of QQ numbers and phones", "QQ号,手机号\r\n123456701,13812345678\r\n234567802,13987654321\r\n",
         PasteKind::NumberList, Lines({"123456701", "234567802"})},
        {"tab-separated columns of numbers",
         "序号\t身份证号\tQQ号码\t手机号\r\n1\t110101200001011234\t123456701\t13812345678\r\n"
         "2\t110101200001015678\t234567802\t13987654321\r\n",
         PasteKind::NumberList, Lines({"123456701", "234567802"})},
        {"blank-separated columns", "昵称 QQ 电话\r\n张三 123456701 13812345678\r\n李四 234567802 13987654321\r\n",
         PasteKind::NumberList, Lines({"123456701", "234567802"})},
        {"a line without a number in the named column",
         "QQ号,昵称\r\n123456701,张三\r\n,李四 13812345678\r\n345678903,王五\r\n", PasteKind::NumberList,
         Lines({"123456701", "345678903"}), std::nullopt,
         Added(2, {NotInColumnLeftOut("QQ号", {",李四 13812345678"})})},
        {"a quoted CSV field holding a comma",
         "\"昵称\",\"QQ号\"\r\n\"张三, 班长\",\"123456701\"\r\n\"李四\",\"234567802\"\r\n", PasteKind::NumberList,
         Lines({"123456701", "234567802"})},

        // Rows whatever their Q-age, date and (under headings) gender cells show.
        {"a whole copy with other Q-age cells and an empty gender",
         TablePage(kCountLine, 12, "", TwelveWithOtherCells(true)), PasteKind::MemberTable, TwelveAddresses()},
        {"a hand selection of rows with other Q-age cells", TableRows(TwelveWithOtherCells(false), 12),
         PasteKind::MemberTable, TwelveAddresses()},
        {"a hand selection, one gender empty where the other rows put their numbers",
         TableRows(TwelveWithOtherCells(true), 12), PasteKind::MemberTable, TwelveAddresses()},
        {"a hand selection whose first row's gender is empty", TableRows(FirstGenderEmpty(), 3), PasteKind::MemberTable,
         TwelveAddresses(3)},
        {"a hand selection of one row in a line, one gender empty",
         "1\t晨风\t王某某\t123456701\t男\t3年\r\n2\tQQ:88886666\t\t123456702\t\t4年\r\n"
         "3\t12345678\t男\t123456703\t女\t5年\r\n",
         PasteKind::MemberTable, TwelveAddresses(3)},
        {"... a gender shown as -, as the page shows an empty cell",
         "1\t晨风\t王某某\t123456701\t男\t3年\r\n2\tQQ:88886666\t\t123456702\t-\t-\r\n"
         "3\t12345678\t男\t123456703\t女\t5年\r\n",
         PasteKind::MemberTable, TwelveAddresses(3)},

        // Searches and filters, known by their words.
        {"a search's result line beside its reset words", ResultPage("搜索结果：3人\t返回全员列表", 3),
         PasteKind::MemberTable, TwelveAddresses(3)},
        {"... 共3人", ResultPage("共3人\t返回全员列表", 3), PasteKind::MemberTable, TwelveAddresses(3)},
        {"... 共找到3位成员", ResultPage("共找到3位成员\t返回全员列表", 3), PasteKind::MemberTable, TwelveAddresses(3)},
        {"... 找到 3 个结果", ResultPage("找到 3 个结果\t返回全员列表", 3), PasteKind::MemberTable, TwelveAddresses(3)},
        {"... 搜索结果(3)", ResultPage("搜索结果(3)\t返回全员列表", 3), PasteKind::MemberTable, TwelveAddresses(3)},
        {"... the count and the button on two lines", ResultPage("搜索结果：3人\r\n返回全员列表", 3),
         PasteKind::MemberTable, TwelveAddresses(3)},
        {"... the reset words alone", ResultPage("返回全员列表", 3), PasteKind::MemberTable, TwelveAddresses(3)},
        {"a filter's result line beside its reset words", ResultPage("筛选结果：5人\t清空条件", 5),
         PasteKind::MemberTable, TwelveAddresses(5)},
        {"... 共5人", ResultPage("共5人\t清空条件", 5), PasteKind::MemberTable, TwelveAddresses(5)},
        {"... the reset words alone", ResultPage("清空条件", 5), PasteKind::MemberTable, TwelveAddresses(5)},
        {"a search's count in the page's own words, its term holding digits",
         ResultPage("共搜索出含“2024”的群成员：2 人", 1), PasteKind::MemberTable, TwelveAddresses(1), Asked{2, 1, 1, ""}},
        {"a filter's count in the page's own words", ResultPage("性别：女　共 5 人符合条件", 3), PasteKind::MemberTable,
         TwelveAddresses(3), Asked{5, 3, 3, ""}},
        {"a filter of 20 copied when 64 were found asks with 64",
         TablePage("群成员人数：200/500", 20, "共64人\t清空条件\r\n", twenty), PasteKind::MemberTable, twentyLines,
         Asked{64, 20, 20, ""}},
        {"a search that found nobody", ResultPage("搜索结果：0人\t返回全员列表", 0), PasteKind::MemberTable, "",
         std::nullopt, kSearchFoundNobody},
        {"... its reset words alone", ResultPage("返回全员列表", 0), PasteKind::MemberTable, "", std::nullopt,
         kSearchFoundNobody},
        {"a filter that found nobody", ResultPage("共0人\t清空条件", 0), PasteKind::MemberTable, "", std::nullopt,
         kFilterFoundNobody},
        {"a search that found only a robot",
         TablePage("群成员人数：200/500", 1, "搜索结果：1人\t返回全员列表\r\n", robotFound), PasteKind::MemberTable, "",
         std::nullopt, NothingRead(), true},

        // Nothing left out without a word.
        {"a short number on a list's first line", "888\r\n123456701\r\n234567802\r\n", PasteKind::NumberList,
         Lines({"123456701", "234567802"}), std::nullopt, Added(2, {ShortLinesLeftOut({"888"})})},
        {"a year on a list's first line", "2024\r\n123456701\r\n234567802\r\n", PasteKind::NumberList,
         Lines({"123456701", "234567802"}), std::nullopt, Added(2, {ShortLinesLeftOut({"2024"})})},
        {"a separated line with a short number", "123456701，234567802，345678903，4567", PasteKind::NumberList, three,
         std::nullopt, Added(3, {ShortNumbersLeftOut({"4567"})})},
        {"a copy ending inside the last row's number, after a card", cutAfterACard, PasteKind::MemberTable,
         TwelveAddresses(2), std::nullopt, Added(2, {CutLastRowLeftOut("12345")})},
        {"... with the count line, which asks",
         TablePage("群成员人数: 3/500", 2) + "3\t\r\n阿杰\t\r\n22届 吉他\r\n12345", PasteKind::MemberTable,
         TwelveAddresses(2), Asked{3, 2, 2, "12345"}},
        {"a copy ending right after a number with no card",
         TableRows(kTwelve, 2) + "15\t\r\n春天\t\r\n8397298494", PasteKind::MemberTable, TwelveAddresses(2),
         std::nullopt, Added(2, {CutLastRowLeftOut("8397298494")})},
        {"a CSV saved with CR alone", "QQ号,昵称\r123456701,张三\r234567802,李四\r", PasteKind::NumberList,
         Lines({"123456701", "234567802"})},
        {"the management page a cell a line, a label-like nickname after a date", managementCells,
         PasteKind::ManagementPage, Lines({"123456701", "234567802"})},

        // Words.
        {"every line with two numbers among words, each named",
         "张三 123456701 13812345678\r\n李四 234567802 13987654321\r\n", PasteKind::Nothing, "", std::nullopt,
         NothingRead({"张三 123456701 13812345678", "李四 234567802 13987654321"}), true},
        {"... under a heading that names no member column",
         "姓名 号码 电话\r\n张三 123456701 13812345678\r\n李四 234567802 13987654321\r\n", PasteKind::Nothing, "",
         std::nullopt, NothingRead({"张三 123456701 13812345678", "李四 234567802 13987654321"}), true},
        {"a line with two numbers among words is named",
         "123456701\r\n张三 23456 13812345678\r\n3456789012\r\n", PasteKind::Nothing, "", std::nullopt,
         NothingRead({"张三 23456 13812345678"}), true},
    };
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
        {"a line with two numbers among a list's lines", "123456701\r\n张三 23456 13812345678\r\n", PasteKind::Nothing, 0},
        {"nothing to read", "你好\r\n世界", PasteKind::Nothing, 0},
    };
}
