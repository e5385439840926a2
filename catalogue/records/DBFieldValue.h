#pragma once
// Extended field values of a catalogue record: typed values keyed by the
// catalogue field identifier, each with a state word that says whether the
// value was loaded. The record layer reads and writes them with the row.

#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <map>
#include <variant>
#include <vector>

enum class DBFieldType {
    Integer,
    ID,
    Double,
    Boolean,
    DateTime,
    String,
    Memo,
    BinaryMemo,
    SingleLookupList,
    MultiLookupList,
    Rational,
    MultiStringList,
};

struct DBRational {
    LONG numerator = 0;
    LONG denominator = 0;
    friend bool operator==(const DBRational&, const DBRational&) = default;
};

class CDBFieldValue {
public:
    static constexpr DWORD kLoaded = 1;

    using Payload = std::variant<LONGLONG, double, FILETIME, CString, std::vector<BYTE>, std::vector<LONG>,
                                 DBRational, std::vector<CString>>;

    explicit CDBFieldValue(DBFieldType type = DBFieldType::Integer) : m_type(type), m_payload(EmptyPayload(type)) {}

    DBFieldType GetType() const noexcept { return m_type; }
    DWORD GetState() const noexcept { return m_state; }
    void SetState(DWORD state) noexcept { m_state = state; }
    const Payload& Get() const noexcept { return m_payload; }
    // The payload must be of the type's kind; the value counts as loaded.
    void Set(Payload payload)
    {
        m_payload = std::move(payload);
        m_state = kLoaded;
    }
    // Back to the type's empty value, not loaded.
    void Reset()
    {
        m_payload = EmptyPayload(m_type);
        m_state = 0;
    }

private:
    static Payload EmptyPayload(DBFieldType type);

    DBFieldType m_type;
    DWORD m_state = 0;
    Payload m_payload;
};

inline CDBFieldValue::Payload CDBFieldValue::EmptyPayload(DBFieldType type)
{
    switch (type) {
    case DBFieldType::Double:
        return 0.0;
    case DBFieldType::DateTime:
        return FILETIME{};
    case DBFieldType::String:
    case DBFieldType::Memo:
        return CString();
    case DBFieldType::BinaryMemo:
        return std::vector<BYTE>();
    case DBFieldType::SingleLookupList:
    case DBFieldType::MultiLookupList:
        return std::vector<LONG>();
    case DBFieldType::Rational:
        return DBRational{};
    case DBFieldType::MultiStringList:
        return std::vector<CString>();
    default:
        return LONGLONG{0};
    }
}

using CDBFieldValueRecMap = std::map<int, CDBFieldValue>;
