#pragma once
// The search window: the option bits of its quick and basic forms, the form
// shown, its open sections and its two switches.

#include "app/options/COptionsTemplate.h"

class CSearchOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        SearchQuickFlags,
        SearchBasicFlags,
        SearchType,
        SearchPaneFlags,
        SearchUseBrowserSettings,
        SearchFastDBSearch,
        FieldCount
    };

    explicit CSearchOptions(std::u16string keyPath);
};
