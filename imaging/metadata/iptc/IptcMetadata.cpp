#include "imaging/metadata/iptc/IptcMetadata.h"

#include "imaging/metadata/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

#include <array>

namespace metadata {

namespace {

struct DatasetRow {
    LONG key;
    WORD maxLength;
    bool repeatable;
};

constexpr std::array<DatasetRow, 42> kDatasets = {{
    {IptcKey(2, 5), 64, false},     {IptcKey(2, 7), 64, false},    {IptcKey(2, 10), 1, false},
    {IptcKey(2, 15), 3, false},     {IptcKey(2, 20), 32, true},    {IptcKey(2, 22), 32, false},
    {IptcKey(2, 25), 64, true},     {IptcKey(2, 30), 8, false},    {IptcKey(2, 35), 11, false},
    {IptcKey(2, 40), 256, false},   {IptcKey(2, 55), 8, false},    {IptcKey(2, 60), 11, false},
    {IptcKey(2, 62), 8, false},     {IptcKey(2, 63), 11, false},   {IptcKey(2, 65), 32, false},
    {IptcKey(2, 75), 1, false},     {IptcKey(2, 80), 32, true},    {IptcKey(2, 85), 32, true},
    {IptcKey(2, 90), 32, false},    {IptcKey(2, 92), 32, false},   {IptcKey(2, 95), 32, false},
    {IptcKey(2, 100), 3, false},    {IptcKey(2, 101), 64, false},  {IptcKey(2, 103), 32, false},
    {IptcKey(2, 105), 256, false},  {IptcKey(2, 110), 32, false},  {IptcKey(2, 115), 32, false},
    {IptcKey(2, 116), 128, false},  {IptcKey(2, 120), 2000, false}, {IptcKey(2, 122), 32, true},
    {IptcKey(2, 4), 68, false},     {IptcKey(2, 12), 236, true},   {IptcKey(99, 1), 3072, true},
    {IptcKey(99, 2), 3072, false},  {IptcKey(99, 3), 3072, false}, {IptcKey(99, 4), 3072, false},
    {IptcKey(99, 5), 3072, false},  {IptcKey(99, 6), 3072, false}, {IptcKey(99, 7), 3072, false},
    {IptcKey(99, 8), 3072, false},  {IptcKey(99, 9), 3072, false}, {IptcKey(99, 10), 3072, false},
}};

const DatasetRow* FindDataset(LONG key)
{
    for (const DatasetRow& row : kDatasets)
        if (row.key == key)
            return &row;
    return nullptr;
}

bool AllDigits(std::string_view s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

int TwoDigits(std::string_view s, std::size_t at)
{
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

std::vector<std::u16string> WideValues(const TextNode& node)
{
    std::vector<std::u16string> out;
    for (std::string_view v : node.Values())
        out.push_back(text::ToUtf16(v));
    return out;
}

} // namespace

std::size_t IptcMetadataItem::GetMaxLength(bool wide) const
{
    const DatasetRow* row = FindDataset(key);
    if (row == nullptr)
        return 0;
    if (!wide)
        return row->maxLength;
    return key == IptcKey(2, 100) ? 3 : 3072;
}

bool IptcMetadataItem::IsRepeatable() const
{
    const DatasetRow* row = FindDataset(key);
    return row != nullptr && row->repeatable;
}

bool IptcMetadataItem::IsDateDataset() const
{
    return key == IptcKey(2, 30) || key == IptcKey(2, 55) || key == IptcKey(2, 62);
}

bool IptcMetadataItem::IsTimeDataset() const
{
    return key == IptcKey(2, 35) || key == IptcKey(2, 60) || key == IptcKey(2, 63);
}

bool IptcMetadataItem::GetDisplayText(std::u16string& out, std::size_t capacity) const
{
    const auto values = Values();
    if (values.empty())
        return false;
    if (values.size() == 1) {
        const std::string_view v = values[0];
        if (key == IptcKey(2, 10) && (v == "1" || v == "5" || v == "8")) {
            out = v == "1" ? u"High" : v == "5" ? u"Normal" : u"Low";
            return true;
        }
        if (key == IptcKey(2, 75) && (v == "a" || v == "b" || v == "p")) {
            out = v == "a" ? u"morning" : v == "b" ? u"both" : u"evening";
            return true;
        }
        std::u16string wide = text::ToUtf16(v);
        if (wide.size() + 1 > capacity)
            return false;
        out = std::move(wide);
        return true;
    }
    return GetTextJoined(out, capacity);
}

bool IptcMetadataItem::GetTextJoined(std::u16string& out, std::size_t capacity) const
{
    if (count <= 0)
        return false;
    out = JoinTexts(WideValues(*this), capacity, 3);
    return true;
}

bool IptcMetadataItem::GetTexts(std::vector<std::u16string>& out) const
{
    if (count <= 0)
        return false;
    for (std::u16string& v : WideValues(*this))
        out.push_back(std::move(v));
    return true;
}

bool IptcMetadataItem::GetDate(SYSTEMTIME& out) const
{
    const auto values = Values();
    if (!IsDateDataset() || values.size() != 1 || values[0].size() != 8 || !AllDigits(values[0]))
        return false;
    const std::string_view v = values[0];
    out = SYSTEMTIME{};
    out.wYear = static_cast<WORD>(TwoDigits(v, 0) * 100 + TwoDigits(v, 2));
    out.wMonth = static_cast<WORD>(TwoDigits(v, 4));
    out.wDay = static_cast<WORD>(TwoDigits(v, 6));
    return true;
}

bool IptcMetadataItem::GetTime(SYSTEMTIME& out, int& zoneMinutes) const
{
    const auto values = Values();
    if (!IsTimeDataset() || values.size() != 1 || values[0].size() != 11)
        return false;
    const std::string_view v = values[0];
    if (!AllDigits(v.substr(0, 6)) || !AllDigits(v.substr(7, 4)))
        return false;
    out = SYSTEMTIME{};
    out.wHour = static_cast<WORD>(TwoDigits(v, 0));
    out.wMinute = static_cast<WORD>(TwoDigits(v, 2));
    out.wSecond = static_cast<WORD>(TwoDigits(v, 4));
    const int zone = TwoDigits(v, 7) * 60 + TwoDigits(v, 9);
    zoneMinutes = v[6] == '-' ? -zone : zone;
    return true;
}

bool IptcMetadataItem::SetText(std::u16string_view text)
{
    const std::string utf8 = text::ToUtf8(text);
    SetValue(CutUtf8(utf8, GetMaxLength(true)));
    return true;
}

bool IptcMetadataItem::SetTexts(const std::vector<std::u16string>& texts)
{
    if (!IsRepeatable())
        return false;
    if (texts.size() <= 1)
        return SetText(texts.empty() ? std::u16string_view() : std::u16string_view(texts[0]));
    std::vector<std::string> utf8;
    for (const std::u16string& t : texts)
        utf8.emplace_back(CutUtf8(text::ToUtf8(t), GetMaxLength(true)));
    SetValues(std::vector<std::string_view>(utf8.begin(), utf8.end()));
    return true;
}

bool IptcMetadataItem::SetDateTime(const SYSTEMTIME& time, int zoneMinutes)
{
    if (IsDateDataset()) {
        SetValue(text::Format("%4.4d%2.2d%2.2d", time.wYear, time.wMonth, time.wDay));
        return true;
    }
    if (IsTimeDataset()) {
        const int zone = zoneMinutes < 0 ? -zoneMinutes : zoneMinutes;
        SetValue(text::Format("%2.2d%2.2d%2.2d%c%2.2d%2.2d", time.wHour, time.wMinute, time.wSecond,
                              zoneMinutes < 0 ? '-' : '+', zone / 60, zone % 60));
        return true;
    }
    ClearValues();
    return false;
}

} // namespace metadata
