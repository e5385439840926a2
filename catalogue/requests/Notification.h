#pragma once
// Notifications of catalogue changes as they travel from the tables to the
// request layer's handler: a kind, a name, and the subclass's values packed into
// a byte buffer. Update notifications of the same catalogue merge by ORing masks.

#include "platform/types/WinTypes.h"

#include <string>
#include <vector>

class CNotification {
public:
    CNotification() = default;
    CNotification(DWORD kind, std::u16string name) : m_kind(kind), m_name(std::move(name)) {}
    virtual ~CNotification() = default;

    // Write the subclass's values into a new buffer / read them back; the base has none.
    virtual BOOL Pack() { return FALSE; }
    virtual BOOL Unpack() { return FALSE; }
    // Absorbs another notification; TRUE when it did.
    virtual BOOL Merge(const CNotification&) { return FALSE; }

    DWORD GetKind() const noexcept { return m_kind; }
    const std::u16string& GetName() const noexcept { return m_name; }
    const std::vector<BYTE>& GetData() const noexcept { return m_data; }

protected:
    std::vector<BYTE> m_data;

private:
    DWORD m_kind = 0;
    std::u16string m_name;
};

class CDBUpdateNotif : public CNotification {
public:
    static constexpr DWORD kKind = 1;
    // `catalogPath` names the catalogue that changed.
    explicit CDBUpdateNotif(std::u16string catalogPath) : CNotification(kKind, std::move(catalogPath)) {}

    BOOL Pack() override;
    BOOL Unpack() override;
    BOOL Merge(const CNotification& other) override;

    DWORD m_changeMask = 0;
    DWORD m_deliveryFlag = 1;   // 1 post the window message, 0 send it
};
