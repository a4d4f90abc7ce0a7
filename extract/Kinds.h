// The kinds of paste Velmora reads, one row each in one table. Read this
// first when adding a kind.
//
// A kind is one unit: its reading (a KindReading) claims the lines of the
// paste its layout explains (Claims.h), and reads the lines the decision
// (Decision.h) hands it, giving every number run on them its fate
// (Account.h) and noting what the user is to be told. The decision, the
// nothing-read message and the tests walk this table; its order is the
// order of precedence between claims that explain as much.
//
// - MemberTable: today's member page (and 2016's), copied whole or in part
//   (MemberTable.h), with the page's own words (PageWords.h).
// - ManagementPage: the group management page, "QQ:number" beside or under
//   each nickname (ManagementPage.h).
// - ChatCopy: a QQ chat's history, exported or copied from its window: each
//   sender once (ChatCopy.h).
// - OlderPage: the page the tool was designed for, every member's number in
//   round brackets, read by the design's pattern (OlderPage.h).
// - NumberList: lists as users keep them, and columns named by a heading
//   (NumberList.h).
#ifndef VELMORA_EXTRACT_KINDS_H
#define VELMORA_EXTRACT_KINDS_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "extract/Account.h"
#include "extract/Claims.h"
#include "extract/PageWords.h"
#include "extract/Paste.h"
#include "extract/PasteWords.h"
#include "extract/PatternMatcher.h"

enum class PasteKind { MemberTable, ManagementPage, ChatCopy, OlderPage, NumberList, Nothing };

// What every reading of one paste starts from.
struct PasteFacts {
    const Paste& paste;
    const PasteWords& words;
    const PageWords& page;
    // The runs that are a running index (RunningIndexRuns): no member's.
    const std::vector<uint32_t>& indexRuns;

    bool IsIndexRun(std::size_t run) const {
        return std::binary_search(indexRuns.begin(), indexRuns.end(), static_cast<uint32_t>(run));
    }
};

// What a reading gives for the lines handed to it.
struct ReadingOut {
    // One entry per number run of the paste (Paste::Runs): the reading sets
    // the fate of each run on its lines.
    std::vector<AccountEntry>& account;
    Notes& notes;
    // The runs given Fate::Named, with what the message quotes for them.
    std::vector<NamedRun>& named;
    // Today's member page: how many members the page lists, and how many
    // distinct members (robots among them) its rows hold.
    std::optional<int32_t> listed;
    int32_t members = 0, robots = 0;
    // The message for a copy of the page without a single row.
    const char* withoutRows = nullptr;

    // Run `run` stands on a line named to the user, who reads `quote` for it.
    void Name(std::size_t run, std::string_view quote) {
        account[run].fate = Fate::Named;
        named.push_back({static_cast<uint32_t>(run), quote});
    }
};

class KindReading {
public:
    virtual ~KindReading() = default;
    // The lines this kind's layout explains.
    virtual Claim ClaimLines() = 0;
    // Reads the lines in `owned` (lines it claimed). False when the
    // regular-expression engine failed.
    virtual bool Read(const LineClaim& owned, ReadingOut& out) = 0;
};

struct KindRow {
    PasteKind kind;
    // What the user calls it, and how Velmora reads it (the nothing-read
    // message lists these), from UserTexts.h.
    std::string_view name;
    std::string_view howItReads;
    std::unique_ptr<KindReading> (*start)(const PasteFacts& facts, const PatternMatcher& matcher);
};

inline constexpr std::size_t kKindCount = 5;
extern const std::array<KindRow, kKindCount> kKinds;

// The row of a kind.
const KindRow& RowOf(PasteKind kind);

#endif
