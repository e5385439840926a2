#include "platform/fs/Wildcard.h"

#include <QChar>

namespace fs {
namespace {

bool Matches(std::u32string_view pattern, std::u32string_view name)
{
    // Greedy scan that backtracks only to the last star: linear for the usual
    // patterns, never exponential.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::u32string_view::npos;
    std::size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            star = p++;
            resume = n;
        } else if (star != std::u32string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool HasWildcards(std::u16string_view pattern) noexcept
{
    return pattern.find_first_of(u"*?") != std::u16string_view::npos;
}

bool MatchesWildcard(std::u16string_view pattern, std::u16string_view name)
{
    const std::u32string foldedPattern = FoldedName(pattern);
    const std::u32string foldedName = FoldedName(name);
    if (Matches(foldedPattern, foldedName))
        return true;
    const std::u32string_view view = foldedPattern;
    return view.size() >= 2 && view.substr(view.size() - 2) == U".*" &&
           Matches(view.substr(0, view.size() - 2), foldedName);
}

std::u32string FoldedName(std::u16string_view name)
{
    std::u32string folded;
    folded.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        char32_t c = name[i];
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && QChar::isLowSurrogate(name[i + 1])) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        folded.push_back(QChar::toCaseFolded(c));
    }
    return folded;
}

} // namespace fs
