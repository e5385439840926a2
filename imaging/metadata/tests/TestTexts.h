#pragma once
// A language module for tests: text n reads "#n", so a test sees which words
// a formatter picked without depending on their wording.

#include "imaging/metadata/text/ResourceText.h"
#include "platform/text/Format.h"
#include "platform/text/testsupport/CommaLocale.h"

#include <string>

namespace metadata::testing {

class NumberedTexts : public TextModule {
public:
    std::optional<std::u16string> String(UINT id) const override { return text::Format(u"#%u", id); }
};

inline const NumberedTexts kTexts;

using CommaLocale = text::testsupport::CommaLocale;

} // namespace metadata::testing
