#include "plugins/modules/common/PlugInInfo.h"

#include "plugins/modules/common/EntryGuard.h"

#include <cstring>

namespace modules {

APL_PlugInInfo MakePlugInInfo(const char* name, std::int32_t recordCount, void* records)
{
    APL_PlugInInfo made{};
    std::strncpy(made.name, name, sizeof made.name - 1);
    made.recordCount = recordCount;
    made.records = records;
    return made;
}

std::int32_t HandOutInfo(void** info, APL_PlugInInfo& record)
{
    if (info == nullptr)
        return ResultCode(codecs::CodecStatus::BadRequest);
    *info = &record;
    return APL_OK;
}

} // namespace modules
