#include "plugins/host/PlugInErrorTexts.h"

#include <map>

namespace plugins {

namespace {

const std::map<int, const char*> kStrings = {
    {6742, "The operation completed."},
    {6743, "The plug-in reported an error."},
    {6744, "The file could not be opened."},
    {6745, "The file could not be read."},
    {6746, "The plug-in does not offer this operation."},
    {6747, "The file format is not supported."},
    {6748, "The file is damaged."},
    {6749, "The file is in quarantine."},
    {6750, "There is not enough memory."},
    {6751, "The operation was cancelled."},
    {6752, "The page does not exist."},
    {6754, "The archive plug-in does not offer this operation."},
    {6755, "A password is needed, or the password is wrong."},
    {6756, "The archive could not be written."},
    {6757, "The plug-in cannot be used."},
    {6758, "The member could not be extracted."},
    {6759, "The command could not be carried out."},
    {6761, "The file could not be opened for writing."},
    {6762, "The metadata could not be written."},
    {6763, "The file is locked."},
    {6764, "The picture could not be encoded."},
    {6765, "The format cannot carry this metadata."},
};

// String numbers for codes 0, -1 .. -11 and -13, per kind.
struct CodeTable {
    int strings[12];
    int minus13;
    int failure;
};

const CodeTable kDecoder{{6742, 6743, 6744, 6745, 6746, 6747, 6748, 6749, 6750, 6751, 6752, 6757}, 6743, -1};
const CodeTable kEncoder{{6742, 6743, 6744, 6745, 6746, 6761, 6750, 6757, 6762, 6763, 6748, 6764}, 6765, -1};
const CodeTable kArchive{{6742, 6748, 6749, 6747, 6754, 6745, 6755, 6746, 6756, 6757, 6743, 6758}, 6743, -10};
const CodeTable kCommand{{6742, 6743, 6744, 6745, 6746, 6759, 6757, 6743, 6743, 6743, 6743, 6743}, 6743, -3};

const CodeTable& TableOf(const PlugInKind& kind)
{
    switch (kind.bit) {
    case APL_KIND_DECODER: return kDecoder;
    case APL_KIND_ENCODER: return kEncoder;
    case APL_KIND_ARCHIVE: return kArchive;
    default: return kCommand;
    }
}

} // namespace

int GetPlugInErrorText(const PlugInKind& kind, PlugIn* plugIn, std::int32_t code, std::size_t capacity,
                       std::string& text)
{
    const CodeTable& table = TableOf(kind);
    if (code <= APL_OWN_ERROR_FIRST && plugIn && kind.bit != APL_KIND_COMMAND && kind.bit != APL_KIND_PANE) {
        text = plugIn->GetErrorText(code, static_cast<std::int32_t>(capacity));
        if (!text.empty())
            return 0;
    }
    int number = 6743;
    if (code <= 0 && code >= -11)
        number = table.strings[-code];
    else if (code == -13)
        number = table.minus13;
    const auto found = kStrings.find(number);
    if (found == kStrings.end())
        return table.failure;
    text = found->second;
    if (capacity && text.size() >= capacity)
        text.resize(capacity - 1);
    return 0;
}

} // namespace plugins
