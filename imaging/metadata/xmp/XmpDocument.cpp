#include "imaging/metadata/xmp/XmpDocument.h"

#include "imaging/metadata/xmp/XmpNamespaces.h"

#include <exempi/xmp.h>


namespace metadata {
namespace {

XmpPtr Doc(void* p) { return static_cast<XmpPtr>(p); }

// Owns one toolkit string for the length of a call.
class ToolkitString {
public:
    ToolkitString() : m_s(xmp_string_new()) {}
    ~ToolkitString() { xmp_string_free(m_s); }
    ToolkitString(const ToolkitString&) = delete;
    ToolkitString& operator=(const ToolkitString&) = delete;
    operator XmpStringPtr() const { return m_s; }
    std::string Text() const { return std::string(xmp_string_cstr(m_s), xmp_string_len(m_s)); }

private:
    XmpStringPtr m_s;
};

[[noreturn]] void Fail(const std::string& what, const char* path)
{
    throw XmpError(what + " " + path, xmp_get_error());
}

std::string FieldPath(const char* structPath, const char* fieldPath)
{
    return std::string(structPath) + "/" + fieldPath;
}

} // namespace

XmpDocument::XmpDocument()
{
    // Paths name our prefixes, which the toolkit knows only once registered.
    RegisterQelXmpNamespaces();
    m_xmp = xmp_new_empty();
    if (m_xmp == nullptr)
        throw XmpError("cannot create an XMP document", xmp_get_error());
}

XmpDocument::~XmpDocument() { xmp_free(Doc(m_xmp)); }

void XmpDocument::Parse(std::string_view text)
{
    XmpPtr fresh = xmp_new_empty();
    if (fresh == nullptr)
        throw XmpError("cannot create an XMP document", xmp_get_error());
    xmp_free(Doc(m_xmp));
    m_xmp = fresh;
    if (xmp_parse(fresh, text.data(), text.size()))
        return;
    const int code = xmp_get_error();
    xmp_free(fresh);
    m_xmp = xmp_new_empty();
    throw XmpError("malformed XMP text", code);
}

std::optional<std::string> XmpDocument::GetSimple(const char* ns, const char* path) const
{
    ToolkitString value;
    uint32_t bits = 0;
    if (!xmp_get_property(Doc(m_xmp), ns, path, value, &bits))
        return std::nullopt;
    if (!XMP_IS_PROP_SIMPLE(bits))
        return std::string();
    return value.Text();
}

std::optional<std::string> XmpDocument::GetAltDefault(const char* ns, const char* path) const
{
    ToolkitString language;
    ToolkitString value;
    uint32_t bits = 0;
    if (!xmp_get_localized_text(Doc(m_xmp), ns, path, "x-default", "x-default", language, value, &bits))
        return std::nullopt;
    return value.Text();
}

std::optional<std::vector<std::string>> XmpDocument::GetArray(const char* ns, const char* path) const
{
    std::vector<std::string> items;
    for (int32_t index = 1;; ++index) {
        ToolkitString value;
        uint32_t bits = 0;
        if (!xmp_get_array_item(Doc(m_xmp), ns, path, index, value, &bits))
            break;
        items.push_back(value.Text());
    }
    if (items.empty())
        return std::nullopt;
    return items;
}

std::optional<std::string> XmpDocument::GetStructField(const char* ns, const char* structPath,
                                                       const char* fieldPath) const
{
    return GetSimple(ns, FieldPath(structPath, fieldPath).c_str());
}

bool XmpDocument::Exists(const char* ns, const char* path) const { return xmp_has_property(Doc(m_xmp), ns, path); }

bool XmpDocument::HasData() const
{
    XmpIteratorPtr it = xmp_iterator_new(Doc(m_xmp), nullptr, nullptr, XMP_ITER_PROPERTIES);
    if (it == nullptr)
        return false;
    ToolkitString schema;
    ToolkitString name;
    ToolkitString value;
    uint32_t bits = 0;
    bool any = false;
    // The first nodes may be bare schema nodes; data means a named property.
    while (!any && xmp_iterator_next(it, schema, name, value, &bits))
        any = xmp_string_len(name) > 0;
    xmp_iterator_free(it);
    return any;
}

void XmpDocument::Delete(const char* ns, const char* path) { xmp_delete_property(Doc(m_xmp), ns, path); }

void XmpDocument::DeleteStructField(const char* ns, const char* structPath, const char* fieldPath)
{
    Delete(ns, FieldPath(structPath, fieldPath).c_str());
}

void XmpDocument::SetSimple(const char* ns, const char* path, std::string_view text)
{
    const std::string value = NormalizeXmpText(text);
    if (xmp_set_property(Doc(m_xmp), ns, path, value.c_str(), 0))
        return;
    // An array or structure of that name blocks a simple value.
    Delete(ns, path);
    if (!xmp_set_property(Doc(m_xmp), ns, path, value.c_str(), 0))
        Fail("cannot set", path);
}

void XmpDocument::SetAltDefault(const char* ns, const char* path, std::string_view text)
{
    const std::string value = NormalizeXmpText(text);
    Delete(ns, path);
    if (!xmp_set_localized_text(Doc(m_xmp), ns, path, "x-default", "x-default", value.c_str(), 0))
        Fail("cannot set", path);
}

void XmpDocument::SetArray(const char* ns, const char* path, const std::vector<std::string>& items, bool bag)
{
    Delete(ns, path);
    const uint32_t form = bag ? XMP_PROP_VALUE_IS_ARRAY : XMP_PROP_ARRAY_IS_ORDERED;
    for (const std::string& item : items)
        if (!xmp_append_array_item(Doc(m_xmp), ns, path, form, NormalizeXmpText(item).c_str(), 0))
            Fail("cannot append to", path);
}

void XmpDocument::SetStructField(const char* ns, const char* structPath, const char* fieldPath, std::string_view text)
{
    // The toolkit creates the structure with its first field.
    const std::string value(text);
    const std::string path = FieldPath(structPath, fieldPath);
    if (!xmp_set_property(Doc(m_xmp), ns, path.c_str(), value.c_str(), 0))
        Fail("cannot set", path.c_str());
}

std::string XmpDocument::Serialize() const
{
    ToolkitString out;
    if (!xmp_serialize(Doc(m_xmp), out, XMP_SERIAL_OMITPACKETWRAPPER, 0))
        throw XmpError("cannot serialise the XMP document", xmp_get_error());
    return out.Text();
}

std::string NormalizeXmpText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += '\n';
            const char pair = c == '\r' ? '\n' : '\r';
            if (i + 1 < text.size() && text[i + 1] == pair)
                ++i;
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
        }
    }
    return out;
}

} // namespace metadata
