#include "core/files/FileNames.h"

#include "core/path/OwnedStrings.h"
#include "core/path/PathStrings.h"
#include "platform/fs/FileAttributes.h"
#include "platform/fs/FindFile.h"
#include "platform/text/Case.h"

#include <string>
#include <string_view>

namespace {

bool IsTaken(const std::u16string& path, bool prefixMatch)
{
    if (!prefixMatch)
        return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((path + u"*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return true;
}

bool IsDigit(WCHAR c)
{
    return c >= u'0' && c <= u'9';
}

// The next name after `name`: "photo.jpg" -> "photo_2.jpg", "photo_7.jpg" ->
// "photo_8.jpg", "shot5.jpg" -> "shot5_2.jpg".
std::u16string NextName(const std::u16string& name, WCHAR separator)
{
    const auto dot = name.rfind(u'.');
    const std::size_t stemEnd = dot == std::u16string::npos ? name.size() : dot;
    std::size_t digits = stemEnd;
    while (digits > 0 && IsDigit(name[digits - 1]))
        --digits;
    unsigned long long number = 1;
    std::size_t rewrite = stemEnd;
    if (digits > 0 && name[digits - 1] == separator && stemEnd - digits <= 9) {
        rewrite = digits - 1;
        number = digits == stemEnd ? 0 : std::stoull(std::string(name.begin() + digits, name.begin() + stemEnd));
    }
    std::u16string next = name.substr(0, rewrite);
    next += separator;
    for (const char c : std::to_string(number + 1))
        next += static_cast<WCHAR>(c);
    next.append(name, stemEnd);
    return next;
}

// The entry of folder whose name is `name` exactly, or else the one that
// matches it without regard to case.
bool StoredName(const std::u16string& folder, const std::u16string& name, std::u16string& stored)
{
    WIN32_FIND_DATAW found;
    const std::u16string prefix = folder.empty() ? u"" : (folder.back() == u'/' ? folder : folder + u"/");
    HANDLE find = FindFirstFileW((prefix + name).c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        FindClose(find);
        stored = found.cFileName;
        return true;
    }
    find = FindFirstFileW((prefix + u"*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool matched = false;
    do {
        matched = text::CompareNoCase(std::u16string_view(found.cFileName), name) == 0;
    } while (!matched && FindNextFileW(find, &found));
    FindClose(find);
    if (matched)
        stored = found.cFileName;
    return matched;
}

} // namespace

bool MakeUniqueFileName(const WCHAR* path, CString& output, WCHAR separator, bool prefixMatch)
{
    return FindFreeFileName(path, output, separator, [prefixMatch](const CString& candidate) {
        return IsTaken(candidate.GetString(), prefixMatch);
    });
}

bool FindFreeFileName(const WCHAR* path, CString& output, WCHAR separator,
                      const std::function<bool(const CString& candidate)>& isTaken)
{
    output.Empty();
    if (path == nullptr || *path == 0)
        return false;
    CString folder;
    CString name;
    SplitPath(path, folder, name, 0);
    const std::u16string prefix = std::u16string_view(path).find(u'/') == std::u16string_view::npos
                                      ? u""
                                      : std::u16string(folder.GetString()) + u"/";
    std::u16string current(name.GetString());
    for (int attempt = 0; attempt < kUniqueNameAttempts; ++attempt) {
        const CString candidate(prefix + current);
        if (!isTaken(candidate)) {
            output = candidate;
            return true;
        }
        current = NextName(current, separator ? separator : u'_');
    }
    return false;
}

bool ExpandToLongPath(const WCHAR* path, CString& output)
{
    output.Empty();
    if (path == nullptr || *path == 0)
        return false;
    const std::u16string_view full(path);
    if (full.find_first_of(u"*?") != std::u16string_view::npos) {
        output = NormalizePath(path);
        return true;
    }
    std::u16string expanded = full.front() == u'/' ? u"/" : u"";
    std::size_t start = 0;
    while (start < full.size()) {
        auto end = full.find(u'/', start);
        if (end == std::u16string_view::npos)
            end = full.size();
        const std::u16string component(full.substr(start, end - start));
        if (!component.empty() && component != u".") {
            std::u16string stored = component;
            if (component != u".." && !StoredName(expanded, component, stored))
                return false;
            if (!expanded.empty() && expanded.back() != u'/')
                expanded += u'/';
            expanded += stored;
        }
        start = end + 1;
    }
    output = CString(expanded);
    return true;
}

char* GetShortAnsiPath(const WCHAR* path)
{
    char* narrow = nullptr;
    if (path == nullptr || WideToUtf8(path, &narrow, -1) == 0)
        return DuplicateStringA("");
    return narrow;
}
