#include "app/options/OptionCodec.h"

#include "app/options/ScreenScaling.h"

#include <charconv>
#include <cstring>

namespace {

bool IsText(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

std::optional<std::u16string> StoredText(const reg::RegValue& stored)
{
    if (!IsText(stored.type) || stored.data.size() % 2 != 0)
        return std::nullopt;
    std::u16string text(stored.data.size() / 2, u'\0');
    std::memcpy(text.data(), stored.data.data(), stored.data.size());
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    return text;
}

bool InRange(const OptionField& field, double number)
{
    return number >= field.min && number <= field.max;
}

std::optional<OptionValue> DecodeNumber(const OptionField& field, const reg::RegValue& stored)
{
    if (stored.type != REG_DWORD || stored.data.size() != sizeof(DWORD))
        return std::nullopt;
    std::int32_t number = 0;
    std::memcpy(&number, stored.data.data(), sizeof number);
    if (!InRange(field, number))
        return std::nullopt;
    return OptionValue(int(number));
}

std::optional<OptionValue> DecodeReal(const OptionField& field, const reg::RegValue& stored)
{
    const std::optional<std::u16string> text = StoredText(stored);
    if (!text)
        return std::nullopt;
    std::string narrow;
    for (const char16_t c : *text) {
        if (c > 0x7F)
            return std::nullopt;
        narrow.push_back(char(c));
    }
    double number = 0;
    const char* end = narrow.data() + narrow.size();
    if (narrow.empty() || std::from_chars(narrow.data(), end, number).ptr != end || !InRange(field, number))
        return std::nullopt;
    return OptionValue(number);
}

std::optional<OptionValue> DecodeBytes(const OptionField& field, const reg::RegValue& stored)
{
    if (stored.type != REG_BINARY || (field.accepts && !field.accepts(stored.data)))
        return std::nullopt;
    return OptionValue(stored.data);
}

std::optional<OptionValue> DecodeTexts(const reg::RegValue& stored)
{
    if ((stored.type != REG_BINARY && stored.type != REG_MULTI_SZ) || stored.data.size() % 2 != 0)
        return std::nullopt;
    return OptionValue(SplitTextList(stored.data));
}

OptionBytes TextBytes(const std::u16string& text)
{
    OptionBytes bytes((text.size() + 1) * 2, 0);
    std::memcpy(bytes.data(), text.data(), text.size() * 2);
    return bytes;
}

std::u16string RealText(double number)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, 6);
    return std::u16string(buffer, result.ptr);
}

} // namespace

std::optional<OptionValue> DecodeOption(const OptionField& field, const reg::RegValue& stored)
{
    switch (field.loadDefault.index()) {
    case 0:
        return DecodeNumber(field, stored);
    case 1:
        if (std::optional<std::u16string> text = StoredText(stored))
            return OptionValue(std::move(*text));
        return std::nullopt;
    case 2:
        return DecodeTexts(stored);
    case 3:
        return DecodeBytes(field, stored);
    default:
        return DecodeReal(field, stored);
    }
}

reg::RegValue EncodeOption(const WCHAR* name, const OptionValue& value)
{
    reg::RegValue stored;
    stored.name = name;
    if (const int* number = std::get_if<int>(&value)) {
        stored.type = REG_DWORD;
        stored.data.resize(sizeof(DWORD));
        std::memcpy(stored.data.data(), number, sizeof(DWORD));
    } else if (const OptionText* text = std::get_if<OptionText>(&value)) {
        stored.type = REG_SZ;
        stored.data = TextBytes(*text);
    } else if (const OptionTexts* texts = std::get_if<OptionTexts>(&value)) {
        stored.type = REG_BINARY;
        stored.data = JoinTextList(*texts);
    } else if (const OptionBytes* bytes = std::get_if<OptionBytes>(&value)) {
        stored.type = REG_BINARY;
        stored.data = *bytes;
    } else {
        stored.type = REG_SZ;
        stored.data = TextBytes(RealText(std::get<double>(value)));
    }
    return stored;
}

OptionTexts SplitTextList(const OptionBytes& bytes)
{
    std::u16string all(bytes.size() / 2, u'\0');
    std::memcpy(all.data(), bytes.data(), all.size() * 2);
    OptionTexts texts;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find(u'\0', start);
        if (end == std::u16string::npos)
            end = all.size();
        texts.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    // The list's closing NUL leaves one empty string behind, or none at all
    // when a writer left it off.
    if (!texts.empty() && texts.back().empty())
        texts.pop_back();
    return texts;
}

OptionBytes JoinTextList(const OptionTexts& texts)
{
    OptionBytes bytes;
    for (const std::u16string& text : texts) {
        const OptionBytes one = TextBytes(text);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

OptionValue HeldOption(const OptionField& field, const OptionValue& stored)
{
    if (field.screen == OptionField::Screen::None)
        return stored;
    const int n = std::get<int>(stored);
    return field.screen == OptionField::Screen::X ? screenscale::ScaleX(n) : screenscale::ScaleY(n);
}

OptionValue StoredOption(const OptionField& field, const OptionValue& held)
{
    if (field.screen == OptionField::Screen::None)
        return held;
    const int n = std::get<int>(held);
    return field.screen == OptionField::Screen::X ? screenscale::UnscaleX(n) : screenscale::UnscaleY(n);
}
