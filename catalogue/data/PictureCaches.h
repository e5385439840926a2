#pragma once
// The data layer's caches of what pictures look like: thumbnails, developed
// previews and colour profiles. A picture whose development settings changed
// leaves them.

#include "platform/text/CString.h"

class DirEntryRefCountPtr;

class CThumbnailCache {
public:
    virtual ~CThumbnailCache() = default;
    virtual void RemoveEntry(const DirEntryRefCountPtr& entry) = 0;
};

class CPreviewService {
public:
    virtual ~CPreviewService() = default;
    // Makes the entry's developed preview again.
    virtual void RegeneratePreview(const DirEntryRefCountPtr& entry) = 0;
};

class CColorProfileCache {
public:
    virtual ~CColorProfileCache() = default;
    // Finds the profile kept for a file, dropping it when remove is set.
    virtual bool FindProfile(const CString& name, bool remove) = 0;
};
