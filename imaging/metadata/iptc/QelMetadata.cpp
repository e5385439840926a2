#include "imaging/metadata/iptc/QelMetadata.h"

#include "imaging/metadata/text/CodePage.h"
#include "platform/text/Utf.h"

#include <strings.h>

namespace metadata {

namespace {

std::string_view CutOwn(std::string_view utf8)
{
    return CutUtf8(utf8, MaxOwnTextLength);
}

} // namespace

bool QelMetadataItem::IsBoolField() const
{
    return key == QEL_TAGGED || (key >= QEL_IMAGE_EDITED && key <= QEL_GPS_LONGITUDE_EXISTS);
}

bool QelMetadataItem::GetText(std::string& out, std::size_t capacity) const
{
    const auto values = Values();
    if (values.empty())
        return false;
    if (values.size() == 1) {
        if (values[0].size() + 1 <= capacity)
            out = values[0];
        return true;
    }
    out = JoinTexts(std::vector<std::string>(values.begin(), values.end()), capacity, 1);
    return true;
}

bool QelMetadataItem::GetTexts(std::vector<std::u16string>& out) const
{
    for (std::string_view v : Values())
        out.push_back(text::ToUtf16(v));
    return true;
}

bool QelMetadataItem::GetInt(int& out) const
{
    const auto values = Values();
    if (values.size() != 1)
        return false;
    const std::string v(values[0]);
    if (key == QEL_RATING) {
        if (v.size() != 1 || v[0] < '0' || v[0] > '5')
            return false;
        out = v[0] - '0';
        return true;
    }
    if (IsBoolField()) {
        if (strcasecmp(v.c_str(), "True") == 0)
            out = 1;
        else if (strcasecmp(v.c_str(), "False") == 0)
            out = 0;
        else
            return false;
        return true;
    }
    return false;
}

bool QelMetadataItem::SetTextW(std::u16string_view text)
{
    SetValue(CutOwn(text::ToUtf8(text)));
    return true;
}

bool QelMetadataItem::SetText(const char* text)
{
    if (text == nullptr)
        return false;
    if (*text == '\0')
        ClearValues();
    else
        SetValue(CutOwn(text));
    return true;
}

bool QelMetadataItem::SetTextCopy(const char* text)
{
    SetValue(text ? CutOwn(text) : std::string_view());
    return true;
}

bool QelMetadataItem::SetTextsW(const std::vector<std::u16string>& texts)
{
    if (key != QEL_KEYWORDS)
        return false;
    if (texts.empty()) {
        ClearValues();
        return true;
    }
    if (texts.size() == 1)
        return SetTextW(texts[0]);
    std::vector<std::string> utf8;
    for (const std::u16string& t : texts)
        utf8.emplace_back(CutOwn(text::ToUtf8(t)));
    SetValues(std::vector<std::string_view>(utf8.begin(), utf8.end()));
    return true;
}

bool QelMetadataItem::SetTextsFromXmp(const std::vector<std::string>& texts)
{
    if (key != QEL_KEYWORDS && key != QEL_SNAPSHOTS)
        return false;
    if (texts.empty()) {
        ClearValues();
        return true;
    }
    if (texts.size() == 1)
        return SetText(texts[0].c_str());
    std::vector<std::string_view> kept;
    for (const std::string& t : texts)
        if (!t.empty())
            kept.push_back(CutOwn(t));
    SetValues(kept);
    return true;
}

bool QelMetadataItem::SetBool(bool flag)
{
    if (!IsBoolField())
        return false;
    SetValue(flag ? "True" : "False");
    return true;
}

} // namespace metadata
