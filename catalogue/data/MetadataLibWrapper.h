#pragma once
// The data layer's readers and writers of the metadata inside picture files
// and their XMP sidecars. Each answers false when the file could not be read
// or written.

#include "catalogue/data/MetadataValue.h"
#include "platform/text/CString.h"

#include <vector>

class CDirEntry;
class Image;

class CMetadataLibWrapper {
public:
    virtual ~CMetadataLibWrapper() = default;

    // Reads one tag (every tag with -1) of an opened picture into the entry's record.
    virtual bool ReadTags(Image& image, int tag, CDirEntry& entry) = 0;
    // Reads one own tag from an XMP sidecar into the entry's record.
    virtual bool ReadSidecarTag(const CString& sidecarPath, int tag, CDirEntry& entry) = 0;
    // The own (XMP) tags of a file, or of its sidecar for raw-like files.
    virtual bool WriteOwnTags(const CString& path, const std::vector<MetadataValue>& values, bool rawLike,
                              bool sidecarFile) = 0;
    virtual bool WriteExifTag(const CString& path, const MetadataValue& value) = 0;
    virtual bool WriteIptcTag(const CString& path, const MetadataValue& value) = 0;
    virtual bool WriteComment(const CString& path, const MetadataValue& value) = 0;
    virtual bool SetIPTCAndEXIFMetadata(const CString& path, const std::vector<MetadataValue>& values) = 0;
    virtual bool DeleteGpsTags(const CString& path, const std::vector<int>& tags) = 0;
};
