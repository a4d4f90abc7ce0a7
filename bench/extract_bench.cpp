// How long a click on the extract button takes for large member pages, and
// where the time goes, measured in-process with the real window controls.
//
//   extract_bench.exe [RESULT_FILE]
//
// Two kinds of page: an older page with every member's number in brackets,
// and a copy of today's member table (rows of tab-separated cells, with
// bracketed digits in nicknames, cards and level cells that are no members).
// For each page size, kind and engine (the system's regular-expression class
// and the built-in one, on the same pages): click-to-lines of the program, its
// parts (reading the paste, RegexObject::Create, retrieving the matches,
// building and appending the lines), the peak memory of the click above the
// idle process (resident memory sampled during the first click in a fresh
// process), and the ratios against (a) appending line by line, one append per
// line, and (b) the bare floor: the engine's Execute, the match retrieval and
// one append of the final text. Every figure is the median of several runs,
// with min and max. The output of the program is checked against the
// line-by-line result. On the bracket pages the click is also timed as it would
// be with the bracket rule alone, which shows what the look for today's rows
// costs a page that has none; and a table page's click is compared with the
// bracket page's of the same size. Last, the known worst cases: the built-in engine on a
// pattern that starts with a repeat over a long run it cannot match, and the
// system's edit control taking one very long line.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/MainWindow.h"
#include "win/Controls.h"
#include "extract/MemberAddresses.h"
#include "regex/RegexObject.h"
#include "regex/builtin/Engine.h"
#include "tests/support/WindowText.h"

namespace {

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// A copied QQ group member page: a header, then one row per member with a
// running number, a nickname (Chinese or Latin), the number in brackets, a
// role, a join date and a last-spoken date.
std::string MemberPage(int members) {
    const char* const chinese[] = {"小明", "快乐的鱼", "张伟", "晴天", "阿杰", "老王", "风中追风", "李娜"};
    const char* const latin[] = {"Tom", "alice_w", "Kevin Z", "moon", "J.D.", "xiaoyu"};
    const char* const roles[] = {"成员", "成员", "成员", "管理员", "群主"};
    std::mt19937 random(static_cast<unsigned>(members));
    std::string page = "群成员(" + std::to_string(members) + ")\r\n成员\t群昵称\tQQ号\t性别\tQ龄\t入群时间\t最后发言\r\n";
    for (int i = 1; i <= members; ++i) {
        const std::string nick = (random() % 3 == 0) ? latin[random() % 6] : chinese[random() % 8];
        page += std::to_string(i) + "\t" + nick + "(" + std::to_string(10000 + random() % 2000000000u) + ")\t" +
                roles[random() % 5] + "\t" + std::to_string(2010 + random() % 16) + "/0" +
                std::to_string(1 + random() % 9) + "/1" + std::to_string(random() % 10) + "\t2026/12/0" +
                std::to_string(1 + random() % 9) + "\r\n";
    }
    return page;
}

// A copy of today's member table, as a browser copies it: per member an index
// line, a nickname line, a card line for some, then the row: the number, the
// gender cell, Q-age, join date, a level cell for some, last-speak date.
// Nicknames and cards hold bracketed digits now and then.
std::string MemberTablePage(int members) {
    const char* const nicks[] = {"小明(88888)", "快乐的鱼", "张伟", "晴天", "7", "老王", "Tom", "alice_w", "12345"};
    const char* const cards[] = {"22届 吉他", "电话(13812345678)", "班长(3)", "研一 李娜"};
    const char* const genders[] = {"男", "女", "未知"};
    std::mt19937 random(static_cast<unsigned>(members) + 1);
    std::string page = "群成员管理\r\n我的群(" + std::to_string(100000 + members) +
                       ")\r\n成员\t群名片\tQQ号\t性别\tQ龄\t入群时间\t等级(积分)\t最后发言\r\n";
    for (int i = 1; i <= members; ++i) {
        page += std::to_string(i) + "\t\r\n" + nicks[random() % 9] + "\t\r\n";
        if (random() % 2 == 0) page += std::string(cards[random() % 4]) + "\r\n";
        page += std::to_string(10000 + random() % 2000000000u) + "\t" + genders[random() % 3] + "\t" +
                std::to_string(1 + random() % 15) + "年\t20" + std::to_string(10 + random() % 16) + "/0" +
                std::to_string(1 + random() % 9) + "/1" + std::to_string(random() % 10) + "\t";
        if (random() % 3 == 0) page += std::to_string(1 + random() % 100) + "(" + std::to_string(random() % 9000) + ")\t";
        page += "2026/12/0" + std::to_string(1 + random() % 9) + "\t\r\n";
    }
    return page;
}

// The kinds of page measured: the rule that finds its members, and the page.
struct PageKind {
    const char* label;
    const char* pattern;
    bool multiLine;
    bool bracketed;  // the digits are cut out of the brackets
    std::string (*make)(int members);
};
const PageKind kPageKinds[] = {{"brackets", kMemberNumberPattern, false, true, MemberPage},
                               {"table", kMemberRowPattern, true, false, MemberTablePage}};

// The lines that the page kind's rule alone finds in `text`, as the program
// builds them.
std::string LinesByRule(const PageKind& kind, TextRef text, const char* engine) {
    RegexObject regex(engine);
    std::string lines;
    if (!regex.Create(kind.pattern, text, false, kind.multiLine, true, true)) return lines;
    for (int32_t i = 1, count = regex.GetMatchCount(); i <= count; ++i) {
        const Text group = regex.GetSubMatchText(i, 1);
        lines.append(ConcatText(kind.bracketed ? TextBetween(group, "(", ")") : group, kAddressSuffix.data()).View());
    }
    return lines;
}

struct Stats {
    double median, min, max;
};

Stats Summarise(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

SIZE_T ResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

// Samples the process's resident memory while a piece of work runs. Freed heap
// memory stays with the process, so this is only meaningful for the first
// click in a fresh process (see MeasurePeakInChild).
SIZE_T PeakResidentBytesDuring(const std::function<void()>& work) {
    const SIZE_T idle = ResidentBytes();
    std::atomic<bool> done{false};
    std::atomic<SIZE_T> peak{idle};
    std::thread sampler([&] {
        while (!done) {
            const SIZE_T now = ResidentBytes();
            if (now > peak) peak = now;
            Sleep(1);
        }
    });
    work();
    const SIZE_T after = ResidentBytes();
    if (after > peak) peak = after;
    done = true;
    sampler.join();
    return peak - idle;
}

// The engines compared, by the names a RegexObject takes.
struct EngineChoice {
    const char* progId;
    const char* label;
};
const EngineChoice kEngines[] = {{kSystemRegExpProgId, "system class"}, {kBuiltInRegExpProgId, "built-in"}};

struct Row {
    const char* engine = "";
    const char* page = "";
    int members = 0;
    std::size_t pasteBytes = 0;
    Stats click{}, read{}, create{}, retrieve{}, append{}, perLine{}, floor{};
    Stats ruleAlone{};  // bracket pages: the click with the bracket rule alone
    SIZE_T peakBytes = 0;
    std::string steps;
    bool identical = false;
};

constexpr int kRuns = 7;
// A click on a small page takes a few milliseconds, where a moment's noise of
// the machine weighs as much as the click: small pages are timed more often.
constexpr int kSmallPageMembers = 300;
constexpr int kSmallPageRuns = 31;
constexpr int kPerLineRuns = 3;

// Where a child run leaves its figures for the parent.
std::filesystem::path PeakFile() {
    wchar_t folder[MAX_PATH] = {};
    GetTempPath(MAX_PATH, folder);
    return std::filesystem::path(folder) / "velmora-bench-peak.txt";
}

// Runs this program again as "--peak MEMBERS ENGINE KIND": a fresh process
// makes one click on a page of that size and kind kPageKinds[KIND] with the
// engine kEngines[ENGINE] and writes the click's peak memory to PeakFile().
struct ChildPeak {
    SIZE_T bytes = 0;
    std::string steps;
};

ChildPeak MeasurePeakInChild(int members, std::size_t engine, std::size_t kind) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileName(nullptr, self, MAX_PATH);
    std::wstring command = L"\"";
    command.append(self).append(L"\" --peak ").append(std::to_wstring(members)).append(L" ").append(
        std::to_wstring(engine)).append(L" ").append(std::to_wstring(kind));
    STARTUPINFO startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return {};
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    unsigned long long bytes = 0;
    ChildPeak result;
    std::ifstream in(PeakFile());
    in >> bytes;
    std::getline(in, result.steps);
    in.close();
    std::filesystem::remove(PeakFile());
    result.bytes = static_cast<SIZE_T>(bytes);
    return result;
}

// The child's work: the peak of one real click, then (in the same process, so
// only as a rough guide) how much each step of a second click adds.
int PeakChild(MainWindow& window, int members, const char* engine, const PageKind& kind) {
    const HWND paste = window.Control(ControlName::PasteBox), output = window.Control(ControlName::OutputBox);
    const std::string page = kind.make(members);
    SetTextOf(paste, page);
    Sleep(200);
    const SIZE_T peak = PeakResidentBytesDuring([&] { OnExtractClick(paste, output, engine); });
    SetTextOf(output, "");
    std::ofstream out(PeakFile());
    out << peak;
    SIZE_T before = ResidentBytes();
    auto step = [&](const char* name) {
        const SIZE_T now = ResidentBytes();
        out << " " << name << "=" << (now > before ? now - before : 0) / 1024 << "KiB";
        before = now;
    };
    const Text text = GetControlText(paste);
    step("read");
    std::string lines = LinesByRule(kind, text, engine);
    step("Create+retrieve+build");
    AppendEditText(output, Text::Adopt(std::move(lines)));
    step("append");
    return 0;
}

Row Measure(MainWindow& window, int members, std::size_t engineIndex, std::size_t kindIndex) {
    const HWND paste = window.Control(ControlName::PasteBox);
    const HWND output = window.Control(ControlName::OutputBox);
    const char* engine = kEngines[engineIndex].progId;
    const PageKind& kind = kPageKinds[kindIndex];
    Row row;
    row.engine = kEngines[engineIndex].label;
    row.page = kind.label;
    row.members = members;
    const std::string page = kind.make(members);
    row.pasteBytes = page.size();
    const int runs = members <= kSmallPageMembers ? kSmallPageRuns : kRuns;
    SetTextOf(paste, page);

    // The click, and in turn with it the click with the page kind's rule
    // alone, as the click was before the program looked for today's rows: on
    // a bracket page, the difference is what that look costs. Timed in turn,
    // so that a slow moment of the machine weighs on both alike.
    std::vector<double> click, ruleAlone, read, create, retrieve, append, perLine, floor;
    Text fastOutput, ruleOutput;
    for (int run = 0; run < runs; ++run) {
        SetTextOf(output, "");
        double start = Now();
        OnExtractClick(paste, output, engine);
        click.push_back(Now() - start);
        fastOutput = GetControlText(output);
        SetTextOf(output, "");
        start = Now();
        AppendEditText(output, Text::Adopt(LinesByRule(kind, GetControlText(paste), engine)));
        ruleAlone.push_back(Now() - start);
        ruleOutput = GetControlText(output);
    }

    // The same steps one by one, timed apart.
    for (int run = 0; run < runs; ++run) {
        SetTextOf(output, "");
        double t0 = Now();
        const Text text = GetControlText(paste);
        double t1 = Now();
        RegexObject regex(engine);
        regex.Create(kind.pattern, text, false, kind.multiLine, true, true);
        double t2 = Now();
        const int32_t count = regex.GetMatchCount();
        std::vector<Text> numbers;
        numbers.reserve(static_cast<std::size_t>(count));
        for (int32_t i = 1; i <= count; ++i) numbers.push_back(regex.GetSubMatchText(i, 1));
        double t3 = Now();
        std::string lines;
        for (const Text& n : numbers)
            lines.append(ConcatText(kind.bracketed ? TextBetween(n, "(", ")") : n, kAddressSuffix.data()).View());
        AppendEditText(output, Text::Adopt(std::move(lines)));
        double t4 = Now();
        read.push_back(t1 - t0);
        create.push_back(t2 - t1);
        retrieve.push_back(t3 - t2);
        append.push_back(t4 - t3);
        floor.push_back(t3 - t1);  // Create and retrieval; one append of the final text is added below
    }
    // Floor: one append of the finished text into an empty box.
    for (int run = 0; run < runs; ++run) {
        SetTextOf(output, "");
        const double start = Now();
        AppendEditText(output, fastOutput);
        floor[static_cast<std::size_t>(run)] += Now() - start;
    }
    // Line by line: one append per line.
    Text perLineOutput;
    for (int run = 0; run < kPerLineRuns; ++run) {
        SetTextOf(output, "");
        const double start = Now();
        ExtractMemberAddresses(page.c_str(), [&](const Text& line) { AppendEditText(output, line); }, engine);
        perLine.push_back(Now() - start);
        perLineOutput = GetControlText(output);
    }
    row.identical = perLineOutput == fastOutput && ruleOutput == fastOutput && !fastOutput.IsEmpty();
    // The first click in a fresh process also loads the engine and touches code
    // for the first time; a click on a ten-member page pays the same, so the
    // difference is what the page itself costs.
    const ChildPeak peak = MeasurePeakInChild(members, engineIndex, kindIndex);
    const ChildPeak fixed = MeasurePeakInChild(10, engineIndex, kindIndex);
    row.peakBytes = peak.bytes > fixed.bytes ? peak.bytes - fixed.bytes : 0;
    row.steps = peak.steps;
    row.click = Summarise(click);
    row.read = Summarise(read);
    row.create = Summarise(create);
    row.retrieve = Summarise(retrieve);
    row.append = Summarise(append);
    row.perLine = Summarise(perLine);
    row.floor = Summarise(floor);
    row.ruleAlone = Summarise(ruleAlone);
    return row;
}

std::string Ms(const Stats& s) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.1f (%.1f-%.1f)", s.median * 1000, s.min * 1000, s.max * 1000);
    return buffer;
}

// Median time of `work` over a few runs.
Stats Time(const std::function<void()>& work, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const double start = Now();
        work();
        times.push_back(Now() - start);
    }
    return Summarise(times);
}

// The known worst cases, where the time grows with the square of the input:
// the built-in engine on a pattern that starts with an unanchored repeat, over
// a run it cannot finish (it scans the rest of the run from every start); and
// the system's edit control laying out one very long line (the paste box wraps
// it anew for every change).
std::string WorstCases(MainWindow& window) {
    std::ostringstream out;
    out << "| worst case | size | ms |\n|---|---|---|\n";
    const auto program = regex_engine::Compile(u"\\d+\\)", {});
    for (const int digits : {10000, 20000}) {
        const std::u16string run(static_cast<std::size_t>(digits), u'7');
        const Stats t = Time([&] { regex_engine::FindAll(*program, run, true); }, 3);
        out << "| built-in engine, `\\d+\\)` over digits with no bracket | " << digits << " digits | " << Ms(t)
            << " |\n";
    }
    const HWND paste = window.Control(ControlName::PasteBox);
    for (const int length : {5000, 10000}) {
        const std::string line(static_cast<std::size_t>(length), '7');
        const Stats t = Time([&] { SetTextOf(paste, line); }, 1);
        out << "| the paste box taking one line | " << length << " characters | " << Ms(t) << " |\n";
    }
    SetTextOf(paste, "");
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string resultFile = argc == 2 ? argv[1] : "extract-bench.md";
    const ScopedOleInit ole;
    const std::unique_ptr<MainWindow> window = MainWindow::Create(GetModuleHandle(nullptr));
    if (!window) return 1;
    if (argc == 5 && std::string(argv[1]) == "--peak") {
        const auto engine = static_cast<std::size_t>(std::atoi(argv[3]));
        const auto kind = static_cast<std::size_t>(std::atoi(argv[4]));
        if (engine >= std::size(kEngines) || kind >= std::size(kPageKinds)) return 2;
        return PeakChild(*window, std::atoi(argv[2]), kEngines[engine].progId, kPageKinds[kind]);
    }

    std::ostringstream table;
    table << "| members | page | engine | paste KiB | click-to-lines ms | read ms | Create ms | retrieve ms "
             "| build+append ms | per-line ms | floor ms | x floor | per-line / click | x system class "
             "| peak MiB | x paste | identical |\n"
             "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    std::ostringstream kinds;
    kinds << "| members | engine | bracket page: click ms | bracket rule alone ms | look for rows, x click "
             "| table page: click ms | table / bracket click |\n|---|---|---|---|---|---|---|\n";
    std::ostringstream steps;
    std::vector<Row> rows;
    bool allIdentical = true;
    for (const int members : {300, 3000, 10000}) {
        for (std::size_t kind = 0; kind < std::size(kPageKinds); ++kind) {
            double systemClick = 0;
            for (std::size_t engine = 0; engine < std::size(kEngines); ++engine) {
                const Row r = Measure(*window, members, engine, kind);
                if (engine == 0) systemClick = r.click.median;
                rows.push_back(r);
                char ratios[256];
                std::snprintf(ratios, sizeof ratios, "%.2f | %.1f | %.2f | %.2f | %.2f",
                              r.click.median / r.floor.median, r.perLine.median / r.click.median,
                              r.click.median / systemClick, static_cast<double>(r.peakBytes) / 1048576.0,
                              static_cast<double>(r.peakBytes) / static_cast<double>(r.pasteBytes));
                table << "| " << r.members << " | " << r.page << " | " << r.engine << " | " << r.pasteBytes / 1024
                      << " | " << Ms(r.click) << " | " << Ms(r.read) << " | " << Ms(r.create) << " | "
                      << Ms(r.retrieve) << " | " << Ms(r.append) << " | " << Ms(r.perLine) << " | " << Ms(r.floor)
                      << " | " << ratios << " | " << (r.identical ? "yes" : "NO") << " |\n";
                allIdentical = allIdentical && r.identical;
                steps << "- " << r.members << " members, " << r.page << ", " << r.engine << ":" << r.steps << "\n";
                std::fputs(".", stderr);
                std::fflush(stderr);
            }
        }
        // The two kinds side by side, engine by engine.
        for (std::size_t engine = 0; engine < std::size(kEngines); ++engine) {
            const Row& bracket = rows[rows.size() - 2 * std::size(kEngines) + engine];
            const Row& tablePage = rows[rows.size() - std::size(kEngines) + engine];
            char line[256];
            std::snprintf(line, sizeof line, "| %d | %s | %s | %s | %.3f | %s | %.2f |\n", members, bracket.engine,
                          Ms(bracket.click).c_str(), Ms(bracket.ruleAlone).c_str(),
                          (bracket.click.median - bracket.ruleAlone.median) / bracket.click.median,
                          Ms(tablePage.click).c_str(), tablePage.click.median / bracket.click.median);
            kinds << line;
        }
    }
    const std::string worst = WorstCases(*window);
    std::fputs("\n", stderr);
    // The 32-bit build is measured under an emulator here: its absolute times
    // are not what a user's machine takes, while the ratios stay meaningful.
    const std::string note = sizeof(void*) == 4
                                 ? "32-bit build, run under qemu's user-mode emulator: the absolute times are the "
                                   "emulator's, not the product's; compare the ratios (x floor, per-line / click, x system class).\n\n"
                                 : "";
    const std::string result = note + "Times: median (min-max) of " + std::to_string(kRuns) + " runs (" +
                               std::to_string(kSmallPageRuns) + " for " + std::to_string(kSmallPageMembers) +
                               " members); per-line of " +
                               std::to_string(kPerLineRuns) +
                               ". Peak: resident memory of one click in a fresh process, less that of a "
                               "ten-member click.\n\n" + table.str() +
                               "\nThe two kinds of page: what the look for today's rows costs a bracket page "
                               "(its click less the click with the bracket rule alone), and a table page's click "
                               "against a bracket page's of the same size:\n\n" + kinds.str() +
                               "\nResident memory added by each step of a second click (rough):\n" + steps.str() +
                               "\nWorst cases (median of 3 runs for the engine, one for the box):\n\n" + worst;
    std::fputs(result.c_str(), stdout);
    std::ofstream(resultFile) << result;
    return allIdentical ? 0 : 2;
}
