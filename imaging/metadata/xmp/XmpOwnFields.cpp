#include "imaging/metadata/xmp/XmpOwnFields.h"

#include "imaging/metadata/xmp/XmpNamespaces.h"
#include "imaging/metadata/xmp/XmpPropertyMap.h"

namespace metadata {
namespace {

QelMetadataItem* NodeFor(CQelMetadataItem** item, LONG field)
{
    if (*item != nullptr)
        for (QelMetadataItem* node = (*item)->GetList(); node != nullptr; node = NextOf(node))
            if (node->Key() == field)
                return node;
    auto* node = new QelMetadataItem(field);
    if (*item == nullptr)
        *item = new CQelMetadataItem(node);
    else
        (*item)->AppendToList(node);
    return node;
}

std::optional<std::string> ReadDevelopSettings(const XmpDocument& doc, const QelPropertyRow& row)
{
    // Older versions wrote the settings as vantix:rpp.
    if (auto text = doc.GetAltDefault(row.ns, row.path))
        return text;
    return doc.GetAltDefault(xmp::kNsVantix, "vantix:rpp");
}

void ReadField(const XmpDocument& doc, CQelMetadataItem** item, LONG field)
{
    const QelPropertyRow* row = FindQelPropertyRow(field);
    if (row == nullptr)
        return;
    if (row->kind == XmpKind::Bag) {
        if (const auto items = doc.GetArray(row->ns, row->path))
            NodeFor(item, field)->SetTextsFromXmp(*items);
        return;
    }
    const auto text = field == QEL_DEVELOP_SETTINGS ? ReadDevelopSettings(doc, *row) : doc.GetSimple(row->ns, row->path);
    // A rating of 0 means "not rated" and must not overwrite a rating we hold.
    if (!text || text->empty() || (field == QEL_RATING && *text == "0"))
        return;
    NodeFor(item, field)->SetTextCopy(text->c_str());
}

} // namespace

void XmpToQelMetadata(const XmpDocument* doc, CQelMetadataItem** item, LONG field)
{
    if (doc == nullptr || item == nullptr)
        return;
    for (const LONG id : QelReadOrder())
        if (field == 0 || field == id)
            ReadField(*doc, item, id);
}

} // namespace metadata
