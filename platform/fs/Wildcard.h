#pragma once
// File-name patterns as the searches write them: '*' matches any run of
// characters, '?' exactly one, and letter case never matters. A pattern that
// ends in ".*" also matches the name without an extension ("a.*" finds "a").

#include <string>
#include <string_view>

namespace fs {

bool HasWildcards(std::u16string_view pattern) noexcept;
bool MatchesWildcard(std::u16string_view pattern, std::u16string_view name);

// A name in a form that compares without regard to case, for sorting.
std::u32string FoldedName(std::u16string_view name);

} // namespace fs
