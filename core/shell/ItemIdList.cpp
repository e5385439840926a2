#include "core/shell/ItemIdList.h"

#include <cstring>
#include <vector>

namespace {

constexpr BYTE kPathComponent = 1;
constexpr std::size_t kItemHeader = 3; // size field and kind byte

WORD ReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

void AppendWord(std::vector<BYTE>& out, WORD v)
{
    out.push_back(static_cast<BYTE>(v & 0xFF));
    out.push_back(static_cast<BYTE>(v >> 8));
}

PidlPtr FromBytes(const std::vector<BYTE>& bytes)
{
    PidlPtr list(new BYTE[bytes.size()]);
    std::memcpy(list.get(), bytes.data(), bytes.size());
    return list;
}

// Offsets of each item's start; nothing for a malformed list.
std::optional<std::vector<std::size_t>> ItemOffsets(const BYTE* list)
{
    const std::size_t size = PidlSize(list);
    if (size == 0)
        return std::nullopt;
    std::vector<std::size_t> offsets;
    for (std::size_t at = 0; at + 2 < size; at += ReadWord(list + at))
        offsets.push_back(at);
    return offsets;
}

std::vector<BYTE> ItemsOf(const BYTE* list)
{
    const std::size_t size = PidlSize(list);
    return size == 0 ? std::vector<BYTE>{} : std::vector<BYTE>(list, list + size - 2);
}

} // namespace

std::size_t PidlSize(const BYTE* list, std::size_t limit)
{
    if (list == nullptr)
        return 0;
    std::size_t at = 0;
    while (at + 2 <= limit) {
        const WORD count = ReadWord(list + at);
        if (count == 0)
            return at + 2;
        if (count < 2)
            return 0;
        at += count;
    }
    return 0;
}

PidlPtr ClonePidl(const BYTE* list)
{
    const std::size_t size = PidlSize(list);
    if (size == 0)
        return nullptr;
    return FromBytes(std::vector<BYTE>(list, list + size));
}

PidlPtr ConcatPidls(const BYTE* first, const BYTE* second)
{
    if (PidlSize(first) == 0 && PidlSize(second) == 0)
        return nullptr;
    std::vector<BYTE> bytes = ItemsOf(first);
    const std::vector<BYTE> tail = ItemsOf(second);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    AppendWord(bytes, 0);
    return FromBytes(bytes);
}

PidlPtr SplitPidl(const BYTE* list, PidlPtr* lastItem)
{
    const auto offsets = ItemOffsets(list);
    if (!offsets || offsets->empty())
        return nullptr;
    const std::size_t last = offsets->back();
    std::vector<BYTE> parent(list, list + last);
    AppendWord(parent, 0);
    if (lastItem != nullptr) {
        std::vector<BYTE> item(list + last, list + last + ReadWord(list + last));
        AppendWord(item, 0);
        *lastItem = FromBytes(item);
    }
    return FromBytes(parent);
}

bool ComparePidls(const BYTE* a, const BYTE* b)
{
    const std::size_t sizeA = PidlSize(a);
    return sizeA != 0 && sizeA == PidlSize(b) && std::memcmp(a, b, sizeA) == 0;
}

PidlPtr PidlFromPath(const std::filesystem::path& path)
{
    const std::filesystem::path normal = path.lexically_normal();
    if (path.empty() || (normal.is_relative() && *normal.begin() == ".."))
        return nullptr;
    std::vector<BYTE> bytes;
    for (const auto& component : normal.relative_path()) {
        const std::string name = component.string();
        if (name.empty() || name == ".")
            continue; // the empty name after a trailing separator, or "." alone
        if (name.size() + kItemHeader > 0xFFFF)
            return nullptr;
        AppendWord(bytes, static_cast<WORD>(name.size() + kItemHeader));
        bytes.push_back(kPathComponent);
        bytes.insert(bytes.end(), name.begin(), name.end());
    }
    AppendWord(bytes, 0);
    return FromBytes(bytes);
}

std::optional<std::filesystem::path> PidlToPath(const BYTE* list)
{
    const auto offsets = ItemOffsets(list);
    if (!offsets)
        return std::nullopt;
    std::filesystem::path path = "/";
    for (std::size_t at : *offsets) {
        const WORD count = ReadWord(list + at);
        if (count <= kItemHeader || list[at + 2] != kPathComponent)
            return std::nullopt;
        const std::string name(reinterpret_cast<const char*>(list + at + kItemHeader), count - kItemHeader);
        if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos || name == "." || name == "..")
            return std::nullopt;
        path /= name;
    }
    return path;
}
