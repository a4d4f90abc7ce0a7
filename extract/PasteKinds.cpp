#include "extract/PasteKinds.h"

#include <cstdint>

namespace {

// How many of the lines that hold a member number outside brackets are not
// among `lines` (both in page order).
int32_t BareLinesBesides(const ListReading& list, const std::vector<uint32_t>& lines) {
    int32_t besides = 0;
    auto other = lines.begin();
    for (const uint32_t line : list.bareLines) {
        while (other != lines.end() && *other < line) ++other;
        if (other == lines.end() || *other != line) ++besides;
    }
    return besides;
}

}  // namespace

PasteKind DecideKind(const Evidence& e) {
    const bool sitePage = e.words.ShowSitePage();
    if (e.list.byHeading && e.list.IsList()) return PasteKind::NumberList;  // a spreadsheet, an export
    const auto rowLines = static_cast<int32_t>(e.rows.lines.size());
    if (!e.rows.numbers.empty() && (sitePage || rowLines >= BareLinesBesides(e.list, e.rows.lines))) {
        return PasteKind::MemberTable;
    }
    if (e.labels.besideNicknames && !e.labels.fillAList && e.labels.labels >= BareLinesBesides(e.list, e.labels.lines)) {
        return PasteKind::ManagementPage;
    }
    if (sitePage) return PasteKind::MemberTable;  // the page without its list
    if (e.brackets.lines > 0 && e.brackets.lines >= e.list.bareOnlyLines) return PasteKind::OlderPage;
    if (e.list.IsList()) return PasteKind::NumberList;
    if (e.words.tableHeadings) return PasteKind::MemberTable;  // the headings without a row
    return PasteKind::Nothing;
}
