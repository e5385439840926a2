#include "core/path/NameMatch.h"

#include "platform/text/Case.h"
#include "platform/text/Utf.h"

#include <string_view>

namespace {

enum class Step { Match, Mismatch, Invalid };

// Whether c is in the set that follows "[" at pattern[p]; next is set past
// the closing "]".
Step MatchSet(std::u16string_view pattern, std::size_t p, char16_t c, std::size_t& next)
{
    const std::size_t close = pattern.find(u']', p + 1);
    if (close == std::u16string_view::npos)
        return Step::Invalid;
    std::u16string_view set = pattern.substr(p + 1, close - p - 1);
    const bool negated = set.starts_with(u'!');
    if (negated)
        set.remove_prefix(1);
    bool member = false;
    for (std::size_t i = 0; i < set.size() && !member; ++i) {
        const bool range = set[i] == u'-' && i > 0 && i + 1 < set.size() && set[i - 1] != u'\\' && set[i - 1] != u'[';
        member = range ? set[i - 1] <= c && c <= set[i + 1] : set[i] == c;
    }
    next = close + 1;
    return member != negated ? Step::Match : Step::Mismatch;
}

// Matches the one pattern element at pattern[p] (anything but "*") against c.
Step MatchElement(std::u16string_view pattern, std::size_t p, char16_t c, std::size_t& next)
{
    switch (pattern[p]) {
    case u'?':
        next = p + 1;
        return Step::Match;
    case u'[':
        return MatchSet(pattern, p, c, next);
    case u'\\':
        if (p + 1 >= pattern.size())
            return Step::Invalid;
        next = p + 2;
        return pattern[p + 1] == c ? Step::Match : Step::Mismatch;
    default:
        next = p + 1;
        return pattern[p] == c ? Step::Match : Step::Mismatch;
    }
}

bool IsDigit(char16_t c) noexcept
{
    return c >= u'0' && c <= u'9';
}

// Compares the digit runs at a[i] and b[j] by value and moves past them.
int CompareNumbers(std::u16string_view a, std::size_t& i, std::u16string_view b, std::size_t& j)
{
    auto run = [](std::u16string_view s, std::size_t& k) {
        while (k < s.size() && s[k] == u'0' && k + 1 < s.size() && IsDigit(s[k + 1]))
            ++k;
        const std::size_t start = k;
        while (k < s.size() && IsDigit(s[k]))
            ++k;
        return s.substr(start, k - start);
    };
    const std::u16string_view x = run(a, i);
    const std::u16string_view y = run(b, j);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

// Compares the characters at a[i] and b[j] without regard to case and moves
// past them.
int CompareCharacters(std::u16string_view a, std::size_t& i, std::u16string_view b, std::size_t& j)
{
    const std::size_t i0 = i, j0 = j;
    text::NextCodePoint(a, i);
    text::NextCodePoint(b, j);
    return text::CompareNoCase(a.substr(i0, i - i0), b.substr(j0, j - j0));
}

} // namespace

bool WildcardMatch(const WCHAR* name, const WCHAR* pattern)
{
    const std::u16string_view n = name ? name : u"";
    const std::u16string_view p = pattern ? pattern : u"";
    if (n.empty() && p.starts_with(u'*'))
        return true;
    // A star first matches nothing; each later mismatch gives the latest star
    // one more character and retries from there. Every other element matches
    // exactly one character, so going back to earlier stars never helps.
    std::size_t ni = 0, pi = 0;
    std::size_t starPattern = std::u16string_view::npos, starName = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == u'*') {
            starPattern = ++pi;
            starName = ni;
            continue;
        }
        std::size_t next = pi;
        const Step step = pi < p.size() ? MatchElement(p, pi, n[ni], next) : Step::Mismatch;
        if (step == Step::Invalid)
            return false;
        if (step == Step::Match) {
            pi = next;
            ++ni;
        } else if (starPattern != std::u16string_view::npos) {
            pi = starPattern;
            ni = ++starName;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == u'*')
        ++pi;
    return pi == p.size();
}

int CompareNamesLogical(const WCHAR* a, const WCHAR* b)
{
    const std::u16string_view x = a ? a : u"";
    const std::u16string_view y = b ? b : u"";
    std::size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        const int order = IsDigit(x[i]) && IsDigit(y[j]) ? CompareNumbers(x, i, y, j) : CompareCharacters(x, i, y, j);
        if (order != 0)
            return order;
    }
    return i < x.size() ? 1 : (j < y.size() ? -1 : 0);
}
