#include "catalogue/storage/DBThumbTable.h"

#include "platform/text/Format.h"

DBTableSchema CDBThumbTable::Schema(LONGLONG defnId) {
    using namespace dbschema;
    std::vector<xb::TagInfo> tags = IdTags("THUMB_ID");
    tags.push_back({"AID_ND_TAG", "ASSET_ID", kLive, false});
    return {text::Format("Thumb%I64d", defnId),
            {AutoId("THUMB_ID"), Id("ASSET_ID"), Int("CRC"), Int("WIDTH"), Int("HEIGHT"), Int("QUALITY"),
             Int("CLR_TRFM"), Flag("IS_EMBED"), Int("SIZE"), Binary("THUMBNAIL"), Stamp()},
            std::move(tags)};
}
