#pragma once
// The properties pane: the tab shown first, the display state of the EXIF
// and IPTC groups, label widths and the answers to keyword and supplemental
// category conflicts.

#include "app/options/COptionsTemplate.h"

#include <cstdint>

class CPropertiesOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        DefaultPropertyTab,
        ExifGroupPropertyStates,
        IptcGroupPropertyStates,
        ExifLabelWidth,
        IptcLabelWidth,
        CustomLabelWidth,
        ExifSummaryLabelWidth,
        IptcConflictKeywordsAction,
        IptcConflictSuppCatsAction,
        IptcConflictKeywordsDontAskAgain,
        IptcConflictSuppCatsDontAskAgain,
        IptcConflictApplyToAll,
        IptcConflictKeywordsReplaceChar,
        IptcConflictSuppCatsReplaceChar,
        FieldCount
    };

    explicit CPropertiesOptions(std::u16string keyPath);

    // One display state record of a property list: group number, state.
    struct GroupState {
        std::int32_t group;
        std::int32_t state;
    };
    std::vector<GroupState> GroupStates(Field states) const;
};
