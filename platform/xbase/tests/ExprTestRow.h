#pragma once
// A row held in memory, standing in for a table's current record.

#include "platform/xbase/Calculations.h"
#include "platform/xbase/ExprScope.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace xbtest {

class TestRow : public xb::RowSource {
public:
    std::vector<std::pair<std::string, xb::ExprValue>> fields;
    bool isDeleted = false;
    std::uint32_t number = 1;

    int fieldIndex(std::string_view name) const override {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].first == name)
                return static_cast<int>(i);
        return -1;
    }
    xb::ExprValue fieldValue(int index) const override { return fields[index].second; }
    bool deleted() const override { return isDeleted; }
    std::uint32_t recno() const override { return number; }
};

class TestScope : public xb::ExprScope {
public:
    const xb::RowSource* own = nullptr;
    std::map<std::string, const xb::RowSource*> aliases;
    xb::Calculations calcs;

    const xb::RowSource* source(std::string_view alias) const override {
        if (alias.empty())
            return own;
        const auto it = aliases.find(std::string(alias));
        return it == aliases.end() ? nullptr : it->second;
    }
    const xb::Calculations* calculations() const override { return &calcs; }
};

} // namespace xbtest
