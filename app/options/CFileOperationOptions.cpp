#include "app/options/CFileOperationOptions.h"

namespace {

const OptionField kFields[] = {
    Field(u"ShowOpenPreview", 1),
    Field(u"OpenDefFilter", 0),
    Field(u"ConfirmDelete", 1),
    Field(u"UseRecycleBin", 1),
    Field(u"ConfirmDirectoryDelete", 1),
    Field(u"ConfirmReadOnly", 1),
    Field(u"RenameSeparator", 95).Range(1, 0xFFFF),
    Field(u"SaveClipFormatID", 0),
    Field(u"SASEmbedColorProfile", 1),
    Field(u"ShowMoveToPrivateFolderWarning", 1),
    Field(u"SaveAsPreserveDBInfo", 1),
    Field(u"CopyPreserveDBInfo", 1),
    Field(u"SaveAsPreserveMetadata", 1),
    Field(u"SaveOriginals", 1),
    Field(u"SaveAsPreserveDevelopSettings", 0),
    Field(u"OpenFolder", OptionText()),
};
static_assert(std::size(kFields) == CFileOperationOptions::FieldCount);

} // namespace

CFileOperationOptions::CFileOperationOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}
