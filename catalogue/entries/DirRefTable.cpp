#include "catalogue/entries/DirRefTable.h"

#include "catalogue/data/CatalogAccess.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/data/MetadataHandler.h"
#include "catalogue/entries/DirEntry.h"
#include "catalogue/folders/DirEntrySort.h"
#include "catalogue/records/DBAssetRec.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// The catalogue's own order of the items (their stored sort order).
constexpr int kCatalogOrder = 2;
constexpr int kFileSizeOrder = 4;

} // namespace

void CDirRefTable::Move(int from, int to)
{
    const int count = GetCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    DirEntryRefCountPtr moved = GetAt(from);
    RemoveAt(from);
    InsertAt(to, std::move(moved));
}

void CDirRefTable::SortByName()
{
    // Each path is built once, not once per comparison.
    std::vector<std::pair<CString, DirEntryRefCountPtr>> named;
    named.reserve(GetCount());
    for (DirEntryRefCountPtr& entry : *this) {
        CString path;
        entry->GetPath(&path);
        named.emplace_back(std::move(path), std::move(entry));
    }
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return a.first.CompareNoCase(b.first) < 0; });
    DirEntryRefCountPtr* slot = begin();
    for (auto& item : named)
        *slot++ = std::move(item.second);
}

void CDirRefTable::Sort(CDataManager* dataManager, int sortType, int param2, int param6, int param7, int loadOrder,
                        int param4, int param5, int param10)
{
    DirEntrySortParams params;
    if ((loadOrder != 0 && param4 == 0 && param5 == 0) || sortType == kCatalogOrder) {
        LoadSortOrders(dataManager);
        params.loadOrder = 1;
    } else {
        params.loadOrder = (param4 != 0 || param5 != 0) ? 1 : 0;
    }
    if (sortType == kFileSizeOrder) {
        params.valueKind = 5;
    } else if (param4 == 0 && dataManager != nullptr) {
        if (const CMetadataHandler* handler = dataManager->GetMetadataHandler())
            params.valueKind = handler->GetSortValueKind(sortType);
    }
    params.sortType = sortType;
    params.param2 = param2;
    params.param4 = param4;
    params.param5 = param5;
    params.param6 = param6;
    params.param7 = param7;
    params.sortOption = dataManager != nullptr ? dataManager->GetSortOption() : 0;
    params.param10 = param10;
    params.Normalise();

    const DirEntryComparison compare = GetDirEntryComparison();
    if (compare == nullptr)
        return;
    // The parameters travel in the comparator: sorts on other threads keep theirs.
    std::stable_sort(begin(), end(), [&](const DirEntryRefCountPtr& a, const DirEntryRefCountPtr& b) {
        return compare(params, *a, *b) < 0;
    });
}

void CDirRefTable::LoadSortOrders(CDataManager* dataManager)
{
    CCatalogAccess* const access = dataManager != nullptr ? dataManager->GetCatalogAccess() : nullptr;
    if (access == nullptr)
        return;
    // The request works on copies of the rows, so no thread ever holds the
    // locks of many assets at once (two tables in different orders would
    // deadlock); each asset is locked again only to take its answer.
    std::vector<CDBAssetRec> rows(GetCount());
    std::vector<CDBAssetRec*> requested;
    for (int i = 0; i < GetCount(); ++i) {
        if (CDBAssetRec* row = begin()[i]->LockAsset()) {
            rows[i] = *row;
            begin()[i]->UnlockAsset();
            requested.push_back(&rows[i]);
        }
    }
    if (!access->GetAssetInfo(requested, AssetField::Bit(AssetField::SortOrder)))
        return;
    for (int i = 0; i < GetCount(); ++i) {
        if (!rows[i].IsValid(AssetField::SortOrder))
            continue;
        if (CDBAssetRec* row = begin()[i]->LockAsset()) {
            row->CopyField(AssetField::SortOrder, rows[i]);
            row->MarkValid(AssetField::SortOrder, false);
            begin()[i]->UnlockAsset();
        }
    }
}
