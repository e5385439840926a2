#include "core/path/PathStrings.h"

#include "platform/fs/Volume.h"
#include "platform/text/Case.h"
#include "platform/text/Utf.h"

#include <string>
#include <type_traits>
#include <string_view>
#include <vector>

namespace {

template <class Char>
using View = std::basic_string_view<Char>;
template <class Char>
using Text = std::basic_string<Char>;

constexpr char16_t kSeparator = u'/';
constexpr char16_t kDot = u'.';

template <class Char>
View<Char> ViewOf(const Char* s) noexcept
{
    return s ? View<Char>(s) : View<Char>();
}

template <class Char>
bool EndsWithSeparator(View<Char> s) noexcept
{
    return !s.empty() && s.back() == Char(kSeparator);
}

template <class Char>
void SplitPathOf(View<Char> path, CStringT<Char>& folder, CStringT<Char>& name, int mode)
{
    folder.Empty();
    name.Empty();
    std::size_t split;
    if (mode == -1) {
        const std::size_t start = path.find_first_not_of(Char(kSeparator));
        split = start == View<Char>::npos ? View<Char>::npos : path.find(Char(kSeparator), start);
    } else {
        split = path.rfind(Char(kSeparator));
    }
    if (split == View<Char>::npos) {
        (mode == -1 ? folder : name) = CStringT<Char>(path);
        return;
    }
    folder = CStringT<Char>(path.substr(0, split));
    name = CStringT<Char>(path.substr(split + 1));
}

template <class Char>
bool IsDotDot(View<Char> part) noexcept
{
    return part.size() == 2 && part[0] == Char(kDot) && part[1] == Char(kDot);
}

template <class Char>
Text<Char> NormalizeOf(View<Char> path)
{
    const bool absolute = path.starts_with(Char(kSeparator));
    std::vector<View<Char>> parts;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t end = path.find(Char(kSeparator), pos);
        if (end == View<Char>::npos)
            end = path.size();
        const View<Char> part = path.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || (part.size() == 1 && part[0] == Char(kDot)))
            continue;
        if (!IsDotDot(part))
            parts.push_back(part);
        else if (!parts.empty() && !IsDotDot(parts.back()))
            parts.pop_back();
        else if (!absolute)
            parts.push_back(part);
    }
    Text<Char> out;
    if (absolute)
        out += Char(kSeparator);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += Char(kSeparator);
        out += parts[i];
    }
    if (out.empty())
        return Text<Char>(1, Char(kDot));
    if (!parts.empty() && EndsWithSeparator(path))
        out += Char(kSeparator);
    return out;
}

template <class Char>
void CombinePathOf(CStringT<Char>& destination, const Char* folder, const Char* relative)
{
    if (!folder)
        return;
    View<Char> more = ViewOf(relative);
    if (more.empty()) {
        destination = CStringT<Char>(Text<Char>(folder));
        return;
    }
    while (more.starts_with(Char(kSeparator)))
        more.remove_prefix(1);
    Text<Char> joined(folder);
    if (!joined.empty() && !EndsWithSeparator<Char>(joined))
        joined += Char(kSeparator);
    joined += more;
    destination = CStringT<Char>(NormalizeOf<Char>(joined));
}

// The mount point holding an absolute path, with its trailing separator.
bool RootOf(std::u16string_view path, std::u16string& root)
{
    if (!path.starts_with(kSeparator))
        return false;
    // Mount points are never longer than the system's longest path.
    constexpr DWORD kRootCapacity = 4096 + 2;
    std::vector<WCHAR> buffer(kRootCapacity);
    if (!GetVolumePathNameW(std::u16string(path).c_str(), buffer.data(), kRootCapacity))
        return false;
    root = buffer.data();
    return true;
}

template <class Char>
bool StripToRootOf(CStringT<Char>& path)
{
    std::u16string root;
    if constexpr (std::is_same_v<Char, char>) {
        if (!RootOf(text::ToUtf16(ViewOf(path.GetString())), root))
            return false;
        path = CStringT<Char>(text::ToUtf8(root));
    } else {
        if (!RootOf(ViewOf(path.GetString()), root))
            return false;
        path = CStringT<Char>(root);
    }
    return true;
}

// The position of the extension's dot, or npos.
template <class Char>
std::size_t ExtensionDot(View<Char> path) noexcept
{
    const std::size_t dot = path.rfind(Char(kDot));
    if (dot == View<Char>::npos)
        return dot;
    const std::size_t separator = path.rfind(Char(kSeparator));
    return separator != View<Char>::npos && separator > dot ? View<Char>::npos : dot;
}

template <class Char>
void ReplaceExtensionOf(const Char* path, const Char* extension, CStringT<Char>& output)
{
    Text<Char> result(ViewOf(path));
    const View<Char> ext = ViewOf(extension);
    const std::size_t dot = ExtensionDot<Char>(result);
    if (dot != View<Char>::npos)
        result.resize(ext.empty() ? dot : dot + 1);
    else if (!ext.empty())
        result += Char(kDot);
    result += ext;
    output = CStringT<Char>(std::move(result));
}

template <class Char>
void SetTrailingSeparatorOf(CStringT<Char>& path, bool add)
{
    const View<Char> s = ViewOf(path.GetString());
    if (s.empty())
        return;
    if (add && !EndsWithSeparator(s))
        path += Char(kSeparator);
    else if (!add && EndsWithSeparator(s) && s.size() > 1)
        path = CStringT<Char>(s.substr(0, s.size() - 1));
}

} // namespace

void SplitPath(const WCHAR* path, CString& folder, CString& name, int mode)
{
    SplitPathOf(ViewOf(path), folder, name, mode);
}

void SplitPathA(const char* path, CStringA& folder, CStringA& name, int mode)
{
    SplitPathOf(ViewOf(path), folder, name, mode);
}

CString NormalizePath(const WCHAR* path)
{
    return CString(NormalizeOf(ViewOf(path)));
}

void CombinePath(CString& destination, const WCHAR* folder, const WCHAR* relative)
{
    CombinePathOf(destination, folder, relative);
}

void CombinePathA(CStringA& destination, const char* folder, const char* relative)
{
    CombinePathOf(destination, folder, relative);
}

bool GetParentFolder(const WCHAR* source, CString& destination)
{
    std::u16string_view s = ViewOf(source);
    if (s.empty() || IsRootFolder(source)) {
        destination = CString(s);
        return false;
    }
    while (s.size() > 1 && EndsWithSeparator(s))
        s.remove_suffix(1);
    std::size_t cut = s.rfind(kSeparator);
    if (cut == std::u16string_view::npos)
        cut = 0;
    while (cut > 0 && s[cut - 1] == kSeparator)
        --cut;
    destination = CString(cut == 0 && s.starts_with(kSeparator) ? s.substr(0, 1) : s.substr(0, cut));
    return true;
}

bool StripToRoot(CString& path)
{
    return StripToRootOf(path);
}

bool StripToRootA(CStringA& path)
{
    return StripToRootOf(path);
}

bool IsRootFolder(const WCHAR* path)
{
    const std::u16string_view s = ViewOf(path);
    if (!s.starts_with(kSeparator))
        return false;
    std::u16string normal = NormalizeOf(s);
    if (!EndsWithSeparator<char16_t>(normal))
        normal += kSeparator;
    std::u16string root;
    return RootOf(normal, root) && root == normal;
}

bool HasExtension(const WCHAR* path, const WCHAR* extension)
{
    const std::u16string_view p = ViewOf(path);
    std::u16string_view wanted = ViewOf(extension);
    if (wanted.starts_with(kDot))
        wanted.remove_prefix(1);
    const std::size_t dot = ExtensionDot(p);
    if (dot == std::u16string_view::npos)
        return wanted.empty();
    return text::CompareNoCase(p.substr(dot + 1), wanted) == 0;
}

void AppendExtension(const WCHAR* path, const WCHAR* extension, CString& output)
{
    const std::u16string_view p = ViewOf(path);
    std::u16string_view ext = ViewOf(extension);
    if (p.empty() || ext.empty())
        return;
    if (ext.starts_with(kDot))
        ext.remove_prefix(1);
    std::u16string result(p);
    if (!p.ends_with(kDot))
        result += kDot;
    result += ext;
    output = CString(std::move(result));
}

void ReplaceExtension(const WCHAR* path, const WCHAR* extension, CString& output)
{
    ReplaceExtensionOf(path, extension, output);
}

void ReplaceExtensionA(const char* path, const char* extension, CStringA& output)
{
    ReplaceExtensionOf(path, extension, output);
}

void SetTrailingBackslash(CString& path, bool add)
{
    SetTrailingSeparatorOf(path, add);
}

void SetTrailingBackslashA(CStringA& path, bool add)
{
    SetTrailingSeparatorOf(path, add);
}
