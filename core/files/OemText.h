#pragma once
// Text in the OEM code page (437) that DOS-era tools expect in description
// files. Characters that the code page lacks become "?".

#include <string>
#include <string_view>

std::string Utf8ToOem(std::string_view utf8);
