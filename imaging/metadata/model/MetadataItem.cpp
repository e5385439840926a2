#include "imaging/metadata/model/MetadataItem.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>

namespace metadata {

GUID* CMetadataItem::GetType(GUID* result)
{
    *result = m_kind;
    return result;
}

void CMetadataItem::Release()
{
    if (--m_refs == 0)
        delete this;
}

CMetadataItem::~CMetadataItem()
{
    std::free(m_payload);
}

CBlobMetadataItem::CBlobMetadataItem(const GUID& kind, const void* bytes, DWORD length) : CMetadataItem(kind, nullptr)
{
    Allocate(length);
    if (length != 0)
        std::memcpy(static_cast<BYTE*>(m_payload) + 4, bytes, length);
}

void CBlobMetadataItem::Allocate(DWORD length)
{
    m_payload = std::malloc(std::size_t(length) + 4);
    if (m_payload == nullptr)
        throw std::bad_alloc();
    std::memcpy(m_payload, &length, 4);
}

const BYTE* CBlobMetadataItem::GetBytes() const
{
    return m_payload ? static_cast<const BYTE*>(m_payload) + 4 : nullptr;
}

DWORD CBlobMetadataItem::GetLength() const
{
    DWORD length = 0;
    if (m_payload)
        std::memcpy(&length, m_payload, 4);
    return length;
}

CFileMetadataItem::CFileMetadataItem(const GUID& kind, const std::filesystem::path& path) : CBlobMetadataItem(kind)
{
    std::ifstream file(path, std::ios::binary);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A blob's length is 32 bits; larger files get no payload rather than a wrapped one.
    if (!file || ec || size > std::numeric_limits<DWORD>::max() - 4u)
        return;
    Allocate(static_cast<DWORD>(size));
    file.read(reinterpret_cast<char*>(m_payload) + 4, static_cast<std::streamsize>(size));
    const auto got = static_cast<DWORD>(file.gcount());
    std::memcpy(m_payload, &got, 4);
}

CStringMetadataItem::CStringMetadataItem(const GUID& kind, std::string_view text) : CBlobMetadataItem(kind)
{
    Allocate(static_cast<DWORD>(text.size() + 1));
    auto* bytes = static_cast<char*>(m_payload) + 4;
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = '\0';
}

CDWORDMetadataItem::CDWORDMetadataItem(const GUID& kind, DWORD value) : CBlobMetadataItem(kind, &value, 4) {}

DWORD CDWORDMetadataItem::GetValue() const
{
    DWORD v = 0;
    if (GetLength() >= 4)
        std::memcpy(&v, GetBytes(), 4);
    return v;
}

CImageResolutionMetadata::CImageResolutionMetadata(const GUID& kind, const ResolutionRecord& record)
    : CBlobMetadataItem(kind, &record, sizeof record)
{
}

} // namespace metadata
