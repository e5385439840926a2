#include "core/windows/ComboHistory.h"

#include "core/settings/RegKeyReading.h"
#include "platform/registry/Registry.h"
#include "platform/text/Utf.h"

#include <QComboBox>
#include <QLineEdit>

#include <cstring>

namespace {

QComboBox* ComboOf(ui::Wnd& wnd) { return qobject_cast<QComboBox*>(wnd.Widget()); }

QString CurrentText(QComboBox& box)
{
    if (box.currentIndex() > 0)
        return box.itemText(box.currentIndex());
    return box.isEditable() ? box.lineEdit()->text() : box.currentText();
}

void Promote(QComboBox& box)
{
    const QString text = CurrentText(box);
    if (text.isEmpty())
        return;
    const int existing = box.findText(text, Qt::MatchFixedString); // whole text, any case
    if (existing >= 0)
        box.removeItem(existing);
    box.insertItem(0, text);
    box.setCurrentIndex(0);
}

std::vector<std::u16string> EntriesWithinLimits(const QComboBox& box, int maxEntries, DWORD maxBytes)
{
    std::vector<std::u16string> taken;
    std::size_t units = 1; // the final terminator
    for (int i = 0; i < box.count(); ++i) {
        if (maxEntries > 0 && static_cast<int>(taken.size()) >= maxEntries)
            break;
        std::u16string entry = text::FromQString(box.itemText(i));
        if (maxBytes > 0 && (units + entry.size() + 1) * 2 > maxBytes)
            break;
        units += entry.size() + 1;
        taken.push_back(std::move(entry));
    }
    return taken;
}

} // namespace

std::vector<BYTE> PackStringList(const std::vector<std::u16string>& entries)
{
    std::u16string joined;
    for (const auto& e : entries) {
        joined += e;
        joined += u'\0';
    }
    joined += u'\0';
    std::vector<BYTE> bytes(joined.size() * 2);
    std::memcpy(bytes.data(), joined.data(), bytes.size());
    return bytes;
}

std::vector<std::u16string> UnpackStringList(const std::vector<BYTE>& bytes)
{
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    std::vector<std::u16string> entries;
    std::size_t start = 0;
    for (std::size_t end; (end = units.find(u'\0', start)) != std::u16string::npos && end > start; start = end + 1)
        entries.push_back(units.substr(start, end - start));
    return entries;
}

bool LoadComboHistory(ui::Wnd& combo, std::u16string_view subKey, std::u16string_view valueName)
{
    QComboBox* box = ComboOf(combo);
    HKEY key = nullptr;
    const std::u16string path(subKey);
    if (box == nullptr || RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    std::vector<BYTE> data;
    const std::u16string name(valueName);
    const bool read = regkey::ReadWholeValue(key, name.c_str(), nullptr, data) == ERROR_SUCCESS;
    RegCloseKey(key);
    if (read)
        for (const auto& entry : UnpackStringList(data))
            box->addItem(text::ToQString(entry));
    return read;
}

bool SaveComboHistory(ui::Wnd& combo, bool promote, int maxEntries, DWORD maxBytes, std::u16string_view subKey,
                      std::u16string_view valueName)
{
    QComboBox* box = ComboOf(combo);
    if (box == nullptr)
        return false;
    if (promote)
        Promote(*box);
    const std::vector<BYTE> data = PackStringList(EntriesWithinLimits(*box, maxEntries, maxBytes));
    HKEY key = nullptr;
    const std::u16string path(subKey);
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return false;
    const std::u16string name(valueName);
    const bool written = RegSetValueExW(key, name.c_str(), 0, REG_BINARY, data.data(),
                                        static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
    RegCloseKey(key);
    return written;
}
