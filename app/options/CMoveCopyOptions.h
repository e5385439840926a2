#pragma once
// The move/copy dialog: what to do on a name collision, the tab shown last
// and how the two pictures are shown. Resetting leaves every value as it is.

#include "app/options/COptionsTemplate.h"

class CMoveCopyOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        MoveCopyCollideAction,
        MoveCopyTab,
        MoveCopyShowImages,
        MoveCopyScrollUnison,
        FieldCount
    };

    explicit CMoveCopyOptions(std::u16string keyPath);
};
