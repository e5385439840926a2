#pragma once
// Named calculations of one engine object: an expression registered under a
// name and called as Name() in later expressions. Registering a name again
// replaces the old calculation, so a stale one never changes later results.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace xb {

class Expr;

class Calculations {
public:
    void set(std::string_view name, std::shared_ptr<const Expr> expr);
    bool remove(std::string_view name);
    void clear() { byName_.clear(); }
    std::shared_ptr<const Expr> find(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<const Expr>, std::less<>> byName_;
};

} // namespace xb
