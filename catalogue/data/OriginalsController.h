#pragma once
// Keeps the originals of edited and developed pictures: a copy of each in a
// sub-folder beside it.

#include "platform/text/CString.h"

class COriginalsController {
public:
    virtual ~COriginalsController() = default;

    // The sub-folder's name ("[Originals]" or its translation); empty when
    // no originals are kept.
    virtual CString GetOriginalsFolderName() const = 0;
};
