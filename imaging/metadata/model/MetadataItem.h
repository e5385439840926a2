#pragma once
// The system's metadata items. An item owns its payload (malloc'd, because the
// payload layouts are shared with plug-ins) and frees it when the last
// reference goes.

#include "imaging/metadata/model/MetadataInterfaces.h"

#include <filesystem>
#include <string_view>

namespace metadata {

class CMetadataItem : public MD_MetadataItem {
public:
    GUID* GetType(GUID* result) override;
    void* GetData() override { return m_payload; }
    void Release() override;
    LONG AddRef() override { return ++m_refs; }

    GUID Kind() const { return m_kind; }

protected:
    CMetadataItem(const GUID& kind, void* payload) : m_kind(kind), m_payload(payload) {}
    // Frees a blob payload; items holding entry or node lists free their
    // elements in their own destructors and leave a null payload here.
    ~CMetadataItem() override;

    GUID m_kind;
    LONG m_refs = 1;
    void* m_payload;
};

// A u32 byte length followed by the bytes.
class CBlobMetadataItem : public CMetadataItem {
public:
    CBlobMetadataItem(const GUID& kind, const void* bytes, DWORD length);

    // Null when the item has no payload.
    const BYTE* GetBytes() const;
    DWORD GetLength() const;

protected:
    explicit CBlobMetadataItem(const GUID& kind) : CMetadataItem(kind, nullptr) {}
    void Allocate(DWORD length);
};

// The whole file; no payload when it cannot be read or is too large for a blob.
class CFileMetadataItem : public CBlobMetadataItem {
public:
    CFileMetadataItem(const GUID& kind, const std::filesystem::path& path);
};

// A zero-terminated 8-bit text, stored with its terminator.
class CStringMetadataItem : public CBlobMetadataItem {
public:
    CStringMetadataItem(const GUID& kind, std::string_view text);
};

class CDWORDMetadataItem : public CBlobMetadataItem {
public:
    CDWORDMetadataItem(const GUID& kind, DWORD value);
    DWORD GetValue() const;
};

struct ResolutionRecord {
    DWORD size = 12;
    LONG x = 0;
    LONG y = 0;
};
static_assert(sizeof(ResolutionRecord) == 12);

class CImageResolutionMetadata : public CBlobMetadataItem {
public:
    CImageResolutionMetadata(const GUID& kind, const ResolutionRecord& record);
};

} // namespace metadata
