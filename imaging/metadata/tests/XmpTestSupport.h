#pragma once
// Helpers shared by the XMP tests: EXIF chains built by hand, the machine's
// time zone switched for a scope, and lists that release themselves.

#include "imaging/metadata/exif/ExifEntry.h"
#include "imaging/metadata/model/MetadataList.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace metadata::testing {

// Sets TZ for the scope, so dates get a known machine zone.
class ZoneScope {
public:
    explicit ZoneScope(const char* tz)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneScope()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    std::optional<std::string> m_old;
};

// Builds a linked EXIF list in the order entries are added.
class ExifChain {
public:
    ExifChain() = default;
    ~ExifChain() { FreeEntryList(m_head); }
    ExifChain(const ExifChain&) = delete;
    ExifChain& operator=(const ExifChain&) = delete;

    ExifMetadataItem& Add(WORD tag, WORD type)
    {
        ExifMetadataItem** link = &m_head;
        while (*link != nullptr)
            link = &(*link)->next;
        *link = new ExifMetadataItem(tag, type);
        return **link;
    }
    ExifMetadataItem& Ascii(WORD tag, const char* text)
    {
        ExifMetadataItem& e = Add(tag, TIFF_ASCII);
        e.SetRaw(TIFF_ASCII, text, static_cast<DWORD>(std::char_traits<char>::length(text) + 1));
        return e;
    }
    ExifMetadataItem* Head() const { return m_head; }
    ExifMetadataItem*& HeadRef() { return m_head; }
    // Hands the list to an item, which frees it.
    ExifMetadataItem* Release()
    {
        ExifMetadataItem* head = m_head;
        m_head = nullptr;
        return head;
    }

private:
    ExifMetadataItem* m_head = nullptr;
};

struct ListDeleter {
    void operator()(CMetadataList* l) const { l->Release(); }
};
using ListPtr = std::unique_ptr<CMetadataList, ListDeleter>;

} // namespace metadata::testing
