#pragma once
// The two abstract interfaces that plug-ins see. The order of the virtual
// functions is the binary contract with plug-ins built from this header; under
// this compiler's ABI the virtual destructor takes two slots, so it stays last.

#include "platform/types/WinTypes.h"

namespace metadata {

class MD_MetadataItem {
public:
    // Writes the kind into the caller's buffer and returns that buffer, so the
    // calling convention does not depend on how a 16-byte value is returned.
    virtual GUID* GetType(GUID* result) = 0;
    virtual void* GetData() = 0;
    virtual void Release() = 0;
    virtual LONG AddRef() = 0;
    virtual ~MD_MetadataItem() = default;
};

class MD_MetadataList {
public:
    virtual LONG GetCount() = 0;
    // The caller receives a reference of its own; null outside 0..count-1.
    virtual MD_MetadataItem* GetItem(LONG index) = 0;
    // Replaces any item of the same kind; returns the new item's index.
    virtual LONG AddItem(MD_MetadataItem* item) = 0;
    virtual void RemoveItemsOfType(const GUID& kind) = 0;
    virtual void RemoveItem(LONG index) = 0;
    virtual void Release() = 0;
    virtual LONG AddRef() = 0;
    virtual ~MD_MetadataList() = default;
};

} // namespace metadata
