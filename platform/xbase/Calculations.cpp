#include "platform/xbase/Calculations.h"

#include <cctype>

namespace xb {

namespace {
std::string Key(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}
} // namespace

void Calculations::set(std::string_view name, std::shared_ptr<const Expr> expr) { byName_[Key(name)] = std::move(expr); }

bool Calculations::remove(std::string_view name) { return byName_.erase(Key(name)) > 0; }

std::shared_ptr<const Expr> Calculations::find(std::string_view name) const {
    const auto it = byName_.find(Key(name));
    return it == byName_.end() ? nullptr : it->second;
}

} // namespace xb
