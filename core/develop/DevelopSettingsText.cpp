#include "core/develop/DevelopSettingsText.h"

#include "core/files/WholeFile.h"
#include "core/path/PathStrings.h"
#include "platform/text/Utf.h"
#include "platform/text/WideC.h"

#include <string>
#include <vector>

namespace {

constexpr const WCHAR* kWidthTag = u"<int id=\"CroppedRotatedWidth\">";
constexpr const WCHAR* kHeightTag = u"<int id=\"CroppedRotatedHeight\">";
constexpr const WCHAR* kCloseTag = u"</int>";
constexpr const WCHAR* kParametersEnd = u"</parameters>";
constexpr char16_t kByteOrderMark = 0xFEFF;

} // namespace

DevelopSettingsText::DevelopSettingsText(const WCHAR* text) : m_text(text ? text : u"") {}

void DevelopSettingsText::SetCroppedRotatedSize(int width, int height)
{
    if (!ReplaceValue(kWidthTag, width))
        InsertValue(kWidthTag, width);
    if (!ReplaceValue(kHeightTag, height))
        InsertValue(kHeightTag, height);
}

bool DevelopSettingsText::GetCroppedRotatedSize(int& width, int& height) const
{
    width = ReadValue(kWidthTag);
    height = ReadValue(kHeightTag);
    return width != 0 && height != 0;
}

bool DevelopSettingsText::ReplaceValue(const WCHAR* openTag, int value)
{
    if (m_text.GetLength() < 2)
        return false;
    const int p = m_text.Find(openTag);
    const int q = p < 0 ? -1 : m_text.Find(kCloseTag, p);
    if (p < 0 || q < 0 || p >= q)
        return false;
    CString patched = m_text.Left(p);
    patched.AppendFormat(u"%s%d", openTag, value);
    m_text = patched + m_text.Mid(q);
    return true;
}

bool DevelopSettingsText::InsertValue(const WCHAR* openTag, int value)
{
    const int at = m_text.GetLength() > 1 ? m_text.Find(kParametersEnd) : -1;
    if (at <= 1)
        return false;
    CString line;
    line.Format(u"\t\t%s%d%s\n", openTag, value, kCloseTag);
    m_text.Insert(at, line);
    return true;
}

int DevelopSettingsText::ReadValue(const WCHAR* openTag) const
{
    const int p = m_text.Find(openTag);
    const int q = p < 0 ? -1 : m_text.Find(kCloseTag, p);
    if (p <= 1 || p >= q)
        return 0;
    const int start = p + static_cast<int>(text::WideLength(openTag));
    return text::_wtoi(m_text.Mid(start, q - start));
}

void LoadDefaultBrightnessContrastCurve(CString& text, const WCHAR* dataFolder)
{
    text.Empty();
    CString path;
    CombinePath(path, dataFolder, u"RAW Defaults/BrightnessContrastDefaultCurve.xml");
    std::vector<BYTE> bytes;
    if (path.IsEmpty() || !ReadWholeFile(path.GetString(), bytes))
        return;
    std::u16string content(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    // Only a real mark is dropped; a file saved without one keeps its first character.
    if (!content.empty() && content.front() == kByteOrderMark)
        content.erase(0, 1);
    text = CString(std::move(content));
}
