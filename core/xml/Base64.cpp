#include "core/xml/Base64.h"

namespace qel {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitValue(char c) noexcept
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool IsBlank(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string EncodeBase64(const BYTE* bytes, std::size_t count)
{
    std::string out;
    out.reserve((count + 2) / 3 * 4);
    for (std::size_t i = 0; i < count; i += 3) {
        const std::size_t left = count - i;
        const DWORD group = (DWORD(bytes[i]) << 16) | (left > 1 ? DWORD(bytes[i + 1]) << 8 : 0) |
                            (left > 2 ? DWORD(bytes[i + 2]) : 0);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return out;
}

std::optional<std::vector<BYTE>> DecodeBase64(std::string_view text)
{
    std::vector<BYTE> out;
    DWORD group = 0;
    int digits = 0;
    int padding = 0;
    for (char c : text) {
        if (IsBlank(c))
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = DigitValue(c);
        if (value < 0 || padding > 0)
            return std::nullopt;
        group = (group << 6) | DWORD(value);
        if (++digits == 4) {
            out.push_back(BYTE(group >> 16));
            out.push_back(BYTE(group >> 8));
            out.push_back(BYTE(group));
            group = 0;
            digits = 0;
        }
    }
    // A final group of 2 or 3 digits carries 1 or 2 bytes; its padding, when
    // present, must complete it to 4.
    if (digits == 1 || (padding > 0 && digits + padding != 4))
        return std::nullopt;
    if (digits >= 2)
        out.push_back(BYTE(group >> (digits == 2 ? 4 : 10)));
    if (digits == 3)
        out.push_back(BYTE(group >> 2));
    return out;
}

} // namespace qel
