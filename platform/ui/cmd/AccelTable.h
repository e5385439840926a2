#pragma once
// Keyboard accelerators as tables of {flags, key, command} that frames hand
// out, callers copy, filter and hand back (shortcut keys that follow their
// categories when command ids shift).

#include "platform/types/WinTypes.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace ui {

struct Msg;

inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt = FVIRTKEY;
    WORD key = 0;
    WORD cmd = 0;
    friend bool operator==(const ACCEL&, const ACCEL&) = default;
};

class AccelTable {
public:
    AccelTable() = default;
    explicit AccelTable(std::vector<ACCEL> entries) : m_entries(std::move(entries)) {}

    // From an accelerator resource: [{"key": "O" | "VK_F5", "mods": ["CONTROL", "SHIFT", "ALT"], "cmd": 100}].
    static std::optional<AccelTable> Parse(const QByteArray& json);
    static std::optional<AccelTable> Load(UINT resourceId);

    const std::vector<ACCEL>& Entries() const { return m_entries; }
    std::vector<ACCEL> Copy() const { return m_entries; }

    // The command for a WM_KEYDOWN / WM_SYSKEYDOWN with the current modifier
    // state (the first matching entry wins); 0 when none matches.
    WORD Translate(const Msg& keyDown) const;

private:
    std::vector<ACCEL> m_entries;
};

} // namespace ui
