#pragma once
// The named character entities of HTML 4 and "&apos;", keyed by their whole
// text ("&amp;") and giving the text each one stands for. Services answer
// with texts written this way; this table turns them back into characters.

#include <cstddef>
#include <functional>
#include <map>
#include <string>

using HtmlEntityTable = std::map<std::u16string, std::u16string, std::less<>>;

// One table for the whole process, built on first use (from any thread) and
// kept until the process ends.
const HtmlEntityTable& GetHtmlEntityTable();
