#include "extract/Kinds.h"

#include "extract/ChatCopy.h"
#include "extract/ManagementPage.h"
#include "extract/MemberTable.h"
#include "extract/NumberList.h"
#include "extract/OlderPage.h"
#include "extract/UserTexts.h"

const std::array<KindRow, kKindCount> kKinds = {{
    {PasteKind::MemberTable, kMemberTableName, kMemberTableReads.data(), StartMemberTable},
    {PasteKind::ManagementPage, kManagementPageName, kManagementPageReads, StartManagementPage},
    {PasteKind::ChatCopy, kChatCopyName, kChatCopyReads, StartChatCopy},
    {PasteKind::OlderPage, kOlderPageName, kOlderPageReads, StartOlderPage},
    {PasteKind::NumberList, kNumberListName, kNumberListReads.data(), StartNumberList},
}};

const KindRow& RowOf(PasteKind kind) {
    for (const KindRow& row : kKinds) {
        if (row.kind == kind) return row;
    }
    return kKinds.back();
}
