#pragma once
// The functions expressions may call.

#include "platform/xbase/ExprValue.h"

#include <string_view>
#include <vector>

namespace xb {

class RowSource;

struct FunctionInfo {
    const char* name;
    int minArgs;
    int maxArgs;
    ExprValue (*call)(const std::vector<ExprValue>& args, const RowSource* row);
};

const FunctionInfo* FindFunction(std::string_view upperName);

} // namespace xb
