// How long a click on the extract button takes for large member pages, and
// where the time goes, measured in-process with the real window controls.
//
//   extract_bench.exe [RESULT_FILE]
//
// Two kinds of page: an older page with every member's number in brackets,
// and a copy of today's member table (rows of tab-separated cells, with
// bracketed digits in nicknames, cards and level cells that are no members).
// Each page is measured with the system's regular-expression class and with
// the built-in engine (a table page's click runs neither: no line of it is
// the older page's, so only the bracket pages compare the engines).
//
// A machine that is busy now and then (another process, a change of clock
// speed) slows one stretch of samples and not the next, and a ratio of two
// figures taken minutes apart inherits that. So the samples are taken in
// rounds, and every ratio has a pair of samples of its own in each round,
// its two figures timed one right after the other (each kind of page stays in
// a window of its own, so no page is changed between them); every other round
// runs the pairs, and each pair, in the reverse order; and every ratio is the
// median of its per-round ratios, never a ratio of two medians.
//
// The figures: the click (the program's own handler); its parts, each the
// program's own step (reading the paste box, finding the member numbers,
// writing the address lines, appending them to the output box); the floor
// (the engine's Execute, the bare retrieval of the matches and one append of
// the finished text: what no click can go below); on bracket pages the click
// with the bracket rule alone, which shows what the look for the other kinds
// costs a page that has none; appending line by line, one append per line;
// and the peak memory of a click in a fresh process. The output of every way
// of clicking is checked against the addresses the page was made with.
// Last, the known worst cases: the built-in engine on a pattern that starts
// with a repeat over a long run it cannot match, and the system's edit
// control taking one very long line.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/MainWindow.h"
#include "extract/ExtractClick.h"
#include "extract/OlderPage.h"
#include "regex/RegexObject.h"
#include "regex/builtin/Engine.h"
#include "tests/support/WindowText.h"
#include "win/Controls.h"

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

// Seconds that `work` takes.
template <class Work>
double Seconds(Work&& work) {
    const double start = Now();
    work();
    return Now() - start;
}

// A generated page and the output its members must give.
struct Page {
    std::string text;
    std::string addresses;
};

std::string AddressOf(const std::string& number) { return number + "@qq.com\r\n"; }

// A copied member page of the older kind: a header, then one row per member
// with a running number, a nickname (Chinese or Latin), the number in
// brackets, a role, a join date and a last-spoken date.
Page MemberPage(int members) {
    const char* const chinese[] = {"小明", "快乐的鱼", "张伟", "晴天", "阿杰", "老王", "风中追风", "李娜"};
    const char* const latin[] = {"Tom", "alice_w", "Kevin Z", "moon", "J.D.", "xiaoyu"};
    const char* const roles[] = {"成员", "成员", "成员", "管理员", "群主"};
    std::mt19937 random(static_cast<unsigned>(members));
    Page page;
    page.text = "群成员\r\n成员\t群昵称\tQQ号\t性别\tQ龄\t入群时间\t最后发言\r\n";
    for (int i = 1; i <= members; ++i) {
        const std::string nick = (random() % 3 == 0) ? latin[random() % 6] : chinese[random() % 8];
        const std::string number = std::to_string(10000 + random() % 2000000000u);
        page.text += std::to_string(i) + "\t" + nick + "(" + number + ")\t" + roles[random() % 5] + "\t" +
                     std::to_string(2010 + random() % 16) + "/0" + std::to_string(1 + random() % 9) + "/1" +
                     std::to_string(random() % 10) + "\t2026/12/0" + std::to_string(1 + random() % 9) + "\r\n";
        page.addresses += AddressOf(number);
    }
    return page;
}

// A copy of today's member table, as a browser copies it: the group's name
// and number, then per member an index line, a nickname line, a card line for
// some, then the row: the number, the gender cell, Q-age, join date, a level
// cell for some, last-speak date. Nicknames and cards hold bracketed digits
// now and then.
Page MemberTablePage(int members) {
    const char* const nicks[] = {"小明(88888)", "快乐的鱼", "张伟", "晴天", "7", "老王", "Tom", "alice_w", "12345"};
    const char* const cards[] = {"22届 吉他", "电话(13812345678)", "班长(3)", "研一 李娜"};
    const char* const genders[] = {"男", "女", "未知"};
    std::mt19937 random(static_cast<unsigned>(members) + 1);
    Page page;
    std::set<std::string> numbers;  // every member once, as a group has them
    page.text = "群成员管理\r\n我的群(" + std::to_string(100000 + members) +
                ")\r\n成员\t群名片\tQQ号\t性别\tQ龄\t入群时间\t等级(积分)\t最后发言\r\n";
    for (int i = 1; i <= members; ++i) {
        page.text += std::to_string(i) + "\t\r\n" + nicks[random() % 9] + "\t\r\n";
        if (random() % 2 == 0) page.text += std::string(cards[random() % 4]) + "\r\n";
        std::string number = std::to_string(10000 + random() % 2000000000u);
        while (!numbers.insert(number).second) number = std::to_string(10000 + random() % 2000000000u);
        page.text += number + "\t" + genders[random() % 3] + "\t" + std::to_string(1 + random() % 15) + "年\t20" +
                     std::to_string(10 + random() % 16) + "/0" + std::to_string(1 + random() % 9) + "/1" +
                     std::to_string(random() % 10) + "\t";
        if (random() % 3 == 0) {
            page.text += std::to_string(1 + random() % 100) + "(" + std::to_string(random() % 9000) + ")\t";
        }
        page.text += "2026/12/0" + std::to_string(1 + random() % 9) + "\t\r\n";
        page.addresses += AddressOf(number);
    }
    return page;
}

struct BenchPage {
    const char* label;
    Page (*make)(int members);
};
constexpr std::size_t kBrackets = 0, kTable = 1;
const BenchPage kPageKinds[] = {{"brackets", MemberPage}, {"table", MemberTablePage}};

struct EngineChoice {
    const char* progId;
    const char* label;
};
constexpr std::size_t kSystem = 0, kBuiltIn = 1;
const EngineChoice kEngines[] = {{kSystemRegExpProgId, "system class"}, {kBuiltInRegExpProgId, "built-in"}};

constexpr std::size_t kPageKindCount = std::size(kPageKinds), kEngineCount = std::size(kEngines);

// What one round measures of one page and engine, in seconds: each ratio
// has a pair of samples of its own, taken one right after the other.
struct Sample {
    double click = 0, floor = 0;          // the pair for the click against its floor
    double lookClick = 0, ruleAlone = 0;  // bracket pages: the pair for the look for the other kinds
    double read = 0, reading = 0, append = 0;  // the click in its parts
};

struct Summary {
    double median = 0, min = 0, max = 0;
};

Summary Summarise(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

std::string Ms(const Summary& s) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.1f (%.1f-%.1f)", s.median * 1000, s.min * 1000, s.max * 1000);
    return buffer;
}

std::string Ratio(const Summary& s, const char* format = "%.2f (%.2f-%.2f)") {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, s.median, s.min, s.max);
    return buffer;
}

// The controls a click works on, and the text the paste box holds.
class Bench {
public:
    explicit Bench(MainWindow& window)
        : paste_(window.Control(ControlName::PasteBox)), output_(window.Control(ControlName::OutputBox)) {}

    HWND Paste() const { return paste_; }
    HWND Output() const { return output_; }
    void Show(const std::string& page) const { SetTextOf(paste_, page); }
    void ClearOutput() const { SetTextOf(output_, ""); }
    std::string OutputText() const { return TextOf(output_); }

    // The program's click.
    double Click(const char* engine) const {
        ClearOutput();
        return Seconds([&] { OnExtractClick(paste_, output_, engine); });
    }

    // The same click in the program's own steps (reading the paste box,
    // reading the paste: the evidence, the kind, the address lines;
    // appending them): `stepDone(name)` is called after each, for the caller
    // to measure it.
    template <class StepDone>
    void ClickInSteps(const char* engine, StepDone&& stepDone) const {
        const Text page = ReadPasteBox(paste_);
        stepDone("read");
        const Outcome outcome = ReadPaste(page, EngineMatcher(engine));
        stepDone("reading");
        AppendEditText(output_, outcome.lines);
        stepDone("append");
    }

    // The click in its steps, each timed.
    void ClickInParts(const char* engine, Sample& sample) const {
        ClearOutput();
        double* const parts[] = {&sample.read, &sample.reading, &sample.append};
        std::size_t step = 0;
        double last = Now();
        ClickInSteps(engine, [&](const char*) {
            const double now = Now();
            *parts[step++] = now - last;
            last = now;
        });
    }

    // The click as it was before the program read a paste for every kind:
    // the design's bracket rule alone, through the program's own steps.
    double ClickWithBracketRuleAlone(const char* engine) const {
        ClearOutput();
        return Seconds([&] {
            const Text page = ReadPasteBox(paste_);
            const std::vector<std::string> matches =
                EngineMatcher(engine)(kMemberNumberPattern, page).value_or(std::vector<std::string>{});
            std::vector<std::string_view> numbers;  // views of the matches
            for (const std::string& match : matches) numbers.push_back(std::string_view(match).substr(1, match.size() - 2));
            AppendEditText(output_, AddressLines(numbers));
        });
    }

    // The floor: the engine's run of the design's pattern, which every click
    // makes, the bare retrieval of every match, and one append of the
    // finished text.
    double Floor(const char* engine, const Text& page, const Text& finished) const {
        ClearOutput();
        return Seconds([&] {
            RegexObject regex(engine);
            regex.Create(kMemberNumberPattern, page, false, false, true, true);
            for (int32_t i = 1, count = regex.GetMatchCount(); i <= count; ++i) regex.GetSubMatchText(i, 1);
            AppendEditText(output_, finished);
        });
    }

    // One append per line, as the program did before it collected the lines.
    double LineByLine(const char* engine) const {
        ClearOutput();
        return Seconds([&] {
            const Text page = ReadPasteBox(paste_);
            ExtractMemberAddresses(page, [&](const Text& line) { AppendEditText(output_, line); }, engine, paste_);
        });
    }

private:
    HWND paste_, output_;
};

SIZE_T ResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

// The kernel under Wine keeps the process's high-water mark of resident memory
// exactly (the system's PeakWorkingSetSize); writing "5" to the process's
// clear_refs sets it back to what is resident now. Where that cannot be done
// (on Windows itself) the peak is sampled instead.
bool ResetResidentPeak() {
    const HANDLE file = CreateFile(L"Z:\\proc\\self\\clear_refs", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                                   nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool reset = WriteFile(file, "5", 1, &written, nullptr) && written == 1;
    CloseHandle(file);
    return reset;
}

SIZE_T ResidentPeak() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

// Samples the process's resident memory while a piece of work runs. Freed heap
// memory stays with the process, so this is only meaningful for the first
// click in a fresh process (see MeasurePeakInChild). The idle figure is read
// once the sampler runs, so that its own thread is no part of the peak.
SIZE_T PeakResidentBytesDuring(const std::function<void()>& work) {
    std::atomic<bool> started{false}, done{false};
    std::atomic<SIZE_T> peak{0};
    std::thread sampler([&] {
        while (!done) {
            const SIZE_T now = ResidentBytes();
            if (now > peak) peak = now;
            started = true;
            Sleep(1);
        }
    });
    while (!started) Sleep(1);
    const SIZE_T idle = ResidentBytes();
    peak = idle;
    work();
    const SIZE_T after = ResidentBytes();
    if (after > peak) peak = after;
    done = true;
    sampler.join();
    return peak - idle;
}

// Where a child run leaves its figures for the parent.
std::filesystem::path PeakFile() {
    wchar_t folder[MAX_PATH] = {};
    GetTempPath(MAX_PATH, folder);
    return std::filesystem::path(folder) / "velmora-bench-peak.txt";
}

struct ChildPeak {
    SIZE_T bytes = 0;
    std::string steps;
};

// Runs this program again as "--peak MEMBERS ENGINE KIND": a fresh process
// makes one click on a page of that size and kind with that engine and writes
// the click's peak memory to PeakFile().
ChildPeak PeakOfOneChild(int members, std::size_t engine, std::size_t kind) {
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

// The median of a few fresh processes: a page of memory more or less in one
// of them is no change of the program.
constexpr int kPeakRuns = 3;
ChildPeak MeasurePeakInChild(int members, std::size_t engine, std::size_t kind) {
    std::vector<ChildPeak> runs;
    for (int run = 0; run < kPeakRuns; ++run) runs.push_back(PeakOfOneChild(members, engine, kind));
    std::sort(runs.begin(), runs.end(), [](const ChildPeak& a, const ChildPeak& b) { return a.bytes < b.bytes; });
    return runs[runs.size() / 2];
}

// The child's work: the peak of one real click, then (in the same process, so
// only as a rough guide) how much each of the program's steps of a second
// click adds.
int PeakChild(MainWindow& window, int members, const char* engine, const BenchPage& kind) {
    const Bench bench(window);
    bench.Show(kind.make(members).text);
    Sleep(200);
    SIZE_T peak = 0;
    if (ResetResidentPeak()) {
        const SIZE_T idle = ResidentBytes();
        OnExtractClick(bench.Paste(), bench.Output(), engine);
        const SIZE_T high = ResidentPeak();
        peak = high > idle ? high - idle : 0;
    } else {
        peak = PeakResidentBytesDuring([&] { OnExtractClick(bench.Paste(), bench.Output(), engine); });
    }
    bench.ClearOutput();
    std::ofstream out(PeakFile());
    out << peak;
    SIZE_T before = ResidentBytes();
    bench.ClickInSteps(engine, [&](const char* name) {
        const SIZE_T now = ResidentBytes();
        out << " " << name << "=" << (now > before ? now - before : 0) / 1024 << "KiB";
        before = now;
    });
    return 0;
}

// A click on a small page takes a few milliseconds, where a moment's noise of
// the machine weighs as much as the click: small pages get more rounds.
int RoundsFor(int members) { return members <= 300 ? 31 : members <= 3000 ? 11 : 7; }
// Appending line by line takes seconds on the large pages.
int LineByLineRunsFor(int members) { return members <= 3000 ? 3 : 1; }

// Everything measured of one page size.
struct SizeResult {
    int members = 0;
    std::array<std::size_t, kPageKindCount> pasteBytes{};
    std::array<std::array<std::vector<Sample>, kEngineCount>, kPageKindCount> samples;
    // Per round, the pair for the built-in engine against the system class
    // (per kind), and the pair for a table page against a bracket page (per
    // engine): [0] is the system class's click or the bracket page's.
    std::array<std::vector<std::array<double, 2>>, kPageKindCount> engineClicks;
    std::array<std::vector<std::array<double, 2>>, kEngineCount> kindClicks;
    std::array<std::array<std::vector<double>, kEngineCount>, kPageKindCount> clickPerLineByLine;
    std::array<std::array<ChildPeak, kEngineCount>, kPageKindCount> peak;
    std::array<std::array<bool, kEngineCount>, kPageKindCount> right{};
};

// Runs every way of clicking once on the page in the paste box and checks
// that each gives exactly the page's members.
bool EveryWayGives(const Bench& bench, const char* engine, bool bracketPage, const std::string& addresses) {
    bool right = !addresses.empty();
    bench.Click(engine);
    right = right && bench.OutputText() == addresses;
    Sample parts;
    bench.ClickInParts(engine, parts);
    right = right && bench.OutputText() == addresses;
    if (bracketPage) {
        bench.ClickWithBracketRuleAlone(engine);
        right = right && bench.OutputText() == addresses;
    }
    return right;
}

// Times two things one right after the other, in the order given.
std::array<double, 2> TimedInTurn(bool secondFirst, const std::function<double()>& first,
                                  const std::function<double()>& second) {
    std::array<double, 2> t{};
    if (secondFirst) {
        t[1] = second();
        t[0] = first();
    } else {
        t[0] = first();
        t[1] = second();
    }
    return t;
}

// `benches` holds one window per page kind, each with its page in its paste
// box all along, so that no round has to change a page.
SizeResult MeasureSize(const std::array<Bench, kPageKindCount>& benches, int members) {
    SizeResult result;
    result.members = members;
    std::array<Page, kPageKindCount> pages;
    std::array<Text, kPageKindCount> pageTexts, finished;
    for (std::size_t kind = 0; kind < kPageKindCount; ++kind) {
        const Bench& bench = benches[kind];
        pages[kind] = kPageKinds[kind].make(members);
        result.pasteBytes[kind] = pages[kind].text.size();
        bench.Show(pages[kind].text);
        pageTexts[kind] = ReadPasteBox(bench.Paste());
        finished[kind] = Text(pages[kind].addresses);
        for (std::size_t engine = 0; engine < kEngineCount; ++engine) {
            result.right[kind][engine] =
                EveryWayGives(bench, kEngines[engine].progId, kind == kBrackets, pages[kind].addresses);
        }
    }

    // The rounds: every pair in turn, each pair's two samples one right
    // after the other. Every other round runs the pairs, and the two samples
    // of each pair, in the reverse order.
    using Step = std::function<void()>;
    const int rounds = RoundsFor(members);
    for (int round = 0; round < rounds; ++round) {
        const bool reversed = round % 2 == 1;
        std::array<std::array<Sample, kEngineCount>, kPageKindCount> sample{};
        std::array<std::array<double, 2>, kPageKindCount> engineClicks{};
        std::array<std::array<double, 2>, kEngineCount> kindClicks{};
        std::vector<Step> steps;
        for (std::size_t kind = 0; kind < kPageKindCount; ++kind) {
            const Bench* bench = &benches[kind];
            for (std::size_t engine = 0; engine < kEngineCount; ++engine) {
                const char* progId = kEngines[engine].progId;
                Sample* s = &sample[kind][engine];
                const Text* page = &pageTexts[kind];
                const Text* addresses = &finished[kind];
                steps.push_back([=] {
                    const auto t = TimedInTurn(
                        reversed, [&] { return bench->Click(progId); },
                        [&] { return bench->Floor(progId, *page, *addresses); });
                    s->click = t[0];
                    s->floor = t[1];
                });
                if (kind == kBrackets) {
                    steps.push_back([=] {
                        const auto t = TimedInTurn(
                            reversed, [&] { return bench->Click(progId); },
                            [&] { return bench->ClickWithBracketRuleAlone(progId); });
                        s->lookClick = t[0];
                        s->ruleAlone = t[1];
                    });
                }
                steps.push_back([=] { bench->ClickInParts(progId, *s); });
            }
            steps.push_back([=, &engineClicks] {
                engineClicks[kind] = TimedInTurn(
                    reversed, [&] { return bench->Click(kEngines[kSystem].progId); },
                    [&] { return bench->Click(kEngines[kBuiltIn].progId); });
            });
        }
        for (std::size_t engine = 0; engine < kEngineCount; ++engine) {
            const char* progId = kEngines[engine].progId;
            steps.push_back([=, &benches, &kindClicks] {
                kindClicks[engine] = TimedInTurn(
                    reversed, [&] { return benches[kBrackets].Click(progId); },
                    [&] { return benches[kTable].Click(progId); });
            });
        }
        if (reversed) std::reverse(steps.begin(), steps.end());
        for (const Step& step : steps) step();
        for (std::size_t kind = 0; kind < kPageKindCount; ++kind) {
            for (std::size_t engine = 0; engine < kEngineCount; ++engine) {
                result.samples[kind][engine].push_back(sample[kind][engine]);
            }
            result.engineClicks[kind].push_back(engineClicks[kind]);
        }
        for (std::size_t engine = 0; engine < kEngineCount; ++engine) {
            result.kindClicks[engine].push_back(kindClicks[engine]);
        }
        std::fputs(".", stderr);
        std::fflush(stderr);
    }

    // Line by line against the click, in pairs taken in turn.
    for (int run = 0; run < LineByLineRunsFor(members); ++run) {
        for (std::size_t kind = 0; kind < kPageKindCount; ++kind) {
            const Bench& bench = benches[kind];
            for (std::size_t engine = 0; engine < kEngineCount; ++engine) {
                const char* progId = kEngines[engine].progId;
                const auto t = TimedInTurn(
                    run % 2 == 1, [&] { return bench.Click(progId); }, [&] { return bench.LineByLine(progId); });
                result.right[kind][engine] = result.right[kind][engine] && bench.OutputText() == pages[kind].addresses;
                result.clickPerLineByLine[kind][engine].push_back(t[0] / t[1]);
            }
        }
    }
    for (const Bench& bench : benches) {
        bench.Show("");
        bench.ClearOutput();
    }

    for (std::size_t kind = 0; kind < kPageKindCount; ++kind) {
        for (std::size_t engine = 0; engine < kEngineCount; ++engine) {
            result.peak[kind][engine] = MeasurePeakInChild(members, engine, kind);
        }
    }
    return result;
}

// One figure of every round.
template <class Of>
Summary Over(const std::vector<Sample>& samples, Of of) {
    std::vector<double> values;
    for (const Sample& s : samples) values.push_back(of(s));
    return Summarise(values);
}

// The second of each round's pair over the first.
Summary PairRatio(const std::vector<std::array<double, 2>>& pairs) {
    std::vector<double> values;
    for (const auto& pair : pairs) values.push_back(pair[1] / pair[0]);
    return Summarise(values);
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
        std::vector<double> times;
        for (int i = 0; i < 3; ++i) times.push_back(Seconds([&] { regex_engine::FindAll(*program, run, true); }));
        out << "| built-in engine, `\\d+\\)` over digits with no bracket | " << digits << " digits | "
            << Ms(Summarise(times)) << " |\n";
    }
    const HWND paste = window.Control(ControlName::PasteBox);
    for (const int length : {5000, 10000}) {
        const std::string line(static_cast<std::size_t>(length), '7');
        const double t = Seconds([&] { SetTextOf(paste, line); });
        out << "| the paste box taking one line | " << length << " characters | " << Ms({t, t, t}) << " |\n";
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
        if (engine >= kEngineCount || kind >= kPageKindCount) return 2;
        return PeakChild(*window, std::atoi(argv[2]), kEngines[engine].progId, kPageKinds[kind]);
    }

    // A second window holds the table pages, so that each kind of page stays
    // in a paste box of its own all along.
    const std::unique_ptr<MainWindow> tableWindow = MainWindow::Create(GetModuleHandle(nullptr));
    if (!tableWindow) return 1;
    const std::array<Bench, kPageKindCount> benches = {Bench(*window), Bench(*tableWindow)};
    std::vector<SizeResult> results;
    for (const int members : {300, 3000, 10000}) results.push_back(MeasureSize(benches, members));
    // What a ten-member click costs in a fresh process (loading the engine,
    // touching code for the first time) is no part of what a page costs.
    std::array<std::array<ChildPeak, kEngineCount>, kPageKindCount> fixedPeak;
    for (std::size_t kind = 0; kind < kPageKindCount; ++kind) {
        for (std::size_t engine = 0; engine < kEngineCount; ++engine) {
            fixedPeak[kind][engine] = MeasurePeakInChild(10, engine, kind);
        }
    }

    std::ostringstream table, kinds, steps, goals;
    table << "| members | page | engine | paste KiB | click ms | read ms | reading ms | append ms "
             "| floor ms | x floor | x system class | click / line by line | peak MiB | x paste | output |\n"
             "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    kinds << "| members | engine | look for other kinds, x bracket page's click | table page's click / bracket page's |\n"
             "|---|---|---|---|\n";
    bool allRight = true;
    double worstFloor = 0, worstEngine = 0, worstLook = -1, worstKinds = 0;
    for (const SizeResult& r : results) {
        for (std::size_t kind = 0; kind < kPageKindCount; ++kind) {
            for (std::size_t engine = 0; engine < kEngineCount; ++engine) {
                const std::vector<Sample>& s = r.samples[kind][engine];
                const Summary xFloor = Over(s, [](const Sample& x) { return x.click / x.floor; });
                const Summary xSystem = PairRatio(r.engineClicks[kind]);
                const SIZE_T fixed = fixedPeak[kind][engine].bytes;
                const SIZE_T peak = r.peak[kind][engine].bytes > fixed ? r.peak[kind][engine].bytes - fixed : 0;
                char memory[64];
                if (peak == 0) {
                    std::snprintf(memory, sizeof memory, "not measured | -");
                } else {
                    std::snprintf(memory, sizeof memory, "%.2f | %.2f", static_cast<double>(peak) / 1048576.0,
                                  static_cast<double>(peak) / static_cast<double>(r.pasteBytes[kind]));
                }
                table << "| " << r.members << " | " << kPageKinds[kind].label << " | " << kEngines[engine].label
                      << " | " << r.pasteBytes[kind] / 1024
                      << " | " << Ms(Over(s, [](const Sample& x) { return x.click; }))
                      << " | " << Ms(Over(s, [](const Sample& x) { return x.read; }))
                      << " | " << Ms(Over(s, [](const Sample& x) { return x.reading; }))
                      << " | " << Ms(Over(s, [](const Sample& x) { return x.append; }))
                      << " | " << Ms(Over(s, [](const Sample& x) { return x.floor; })) << " | " << Ratio(xFloor)
                      << " | " << (engine == kSystem ? "-" : Ratio(xSystem)) << " | "
                      << Ratio(Summarise(r.clickPerLineByLine[kind][engine]), "%.3f (%.3f-%.3f)") << " | " << memory
                      << " | " << (r.right[kind][engine] ? "right" : "WRONG") << " |\n";
                allRight = allRight && r.right[kind][engine];
                worstFloor = std::max(worstFloor, xFloor.median);
                // A table page's click runs no engine (no line of it is the
                // older page's): the two engines' clicks are the same click.
                if (engine != kSystem && kind == kBrackets) worstEngine = std::max(worstEngine, xSystem.median);
                steps << "- " << r.members << " members, " << kPageKinds[kind].label << ", " << kEngines[engine].label
                      << ":" << r.peak[kind][engine].steps << "\n";
            }
        }
        for (std::size_t engine = 0; engine < kEngineCount; ++engine) {
            const Summary look = Over(r.samples[kBrackets][engine],
                                      [](const Sample& x) { return (x.lookClick - x.ruleAlone) / x.lookClick; });
            const Summary tableByBrackets = PairRatio(r.kindClicks[engine]);
            kinds << "| " << r.members << " | " << kEngines[engine].label << " | "
                  << Ratio(look, "%+.3f (%+.3f to %+.3f)") << " | " << Ratio(tableByBrackets) << " |\n";
            worstLook = std::max(worstLook, look.median);
            worstKinds = std::max(worstKinds, tableByBrackets.median);
        }
    }
    const std::string worst = WorstCases(*window);
    std::fputs("\n", stderr);

    char goalLines[640];
    std::snprintf(goalLines, sizeof goalLines,
                  "- the click at most 1.1 x its floor: highest %.2f, %s\n"
                  "- the built-in engine's click at most the system class's, on bracket pages (a table page's "
                  "click runs no engine): highest %.2f, %s\n"
                  "- the look for the other kinds at most 10 %% of a bracket page's click: highest %+.3f, %s\n"
                  "- a table page's click at most 1.1 x a bracket page's: highest %.2f, %s\n",
                  worstFloor, worstFloor <= 1.1 ? "met" : "NOT MET", worstEngine,
                  worstEngine <= 1.0 ? "met" : "NOT MET",
                  worstLook, worstLook <= 0.1 ? "met" : "NOT MET", worstKinds, worstKinds <= 1.1 ? "met" : "NOT MET");
    goals << goalLines;

    // The 32-bit build is measured under an emulator here: its absolute times
    // are not what a user's machine takes, while the ratios stay meaningful.
    const std::string note = sizeof(void*) == 4
                                 ? "32-bit build, run under qemu's user-mode emulator: the absolute times are the "
                                   "emulator's, not the product's; compare the ratios.\n\n"
                                 : "";
    const std::string result =
        note +
        "How a figure is taken: the samples come in rounds (" + std::to_string(RoundsFor(300)) + " for 300 members, " +
        std::to_string(RoundsFor(3000)) + " for 3,000, " + std::to_string(RoundsFor(10000)) +
        " for 10,000). Each ratio has a pair of samples of its own in every round, its two figures timed one right "
        "after the other: the click and its floor; a bracket page's click and the click with the bracket rule alone; "
        "the system class's click and the built-in engine's on the same page; a bracket page's click and a table "
        "page's with the same engine (each kind of page stays in a window of its own). The click in the program's "
        "own steps is timed in the same rounds. Every other round runs the pairs, and the two samples of each, in "
        "the reverse order. A ratio is the median (min-max) of its per-round ratios, so a slow moment of the machine "
        "weighs on both of its figures alike; a time is the median (min-max) over the rounds. Click / line by line: "
        "the click and one append per line timed in turn (" + std::to_string(LineByLineRunsFor(300)) + " pairs, " +
        std::to_string(LineByLineRunsFor(10000)) +
        " for 10,000 members). read, reading, append: the program's steps of the click (reading the paste box; "
        "reading the paste: its evidence, its kind, the address lines; appending them). Floor: the engine's run of "
        "the design's pattern, the bare retrieval of every match and one append of the finished text. Peak: resident "
        "memory of one click in a fresh process, less that of a ten-member click (each the median of " +
        std::to_string(kPeakRuns) + " processes). Output: every way of clicking "
        "gives exactly the addresses the page was made with.\n\n" +
        table.str() +
        "\nThe two kinds of page, in the same rounds: what the look for the other kinds (rows, labels, lists, the page's words) costs a bracket page (its "
        "click less the click with the bracket rule alone, over its click), and a table page's click over a "
        "bracket page's of the same size:\n\n" +
        kinds.str() + "\nGoals:\n" + goals.str() +
        "\nResident memory added by each step of a second click (rough):\n" + steps.str() +
        "\nWorst cases (median of 3 runs for the engine, one for the box):\n\n" + worst;
    std::fputs(result.c_str(), stdout);
    std::ofstream(resultFile) << result;
    return allRight ? 0 : 2;
}
