#pragma once
// One XMP document, the only way the mappings touch the XMP toolkit. Paths are
// qualified names ("dc:title"); a structure field is named by the structure's
// path and the field's qualified name ("exif:Flash", "exif:Fired").
//
// Reads never fail: a toolkit error reads as "not found". Writes that cannot be
// stored throw XmpError, as does text that does not parse.

#include "imaging/metadata/xmp/XmpError.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace metadata {

class XmpDocument {
public:
    XmpDocument();
    ~XmpDocument();
    XmpDocument(const XmpDocument&) = delete;
    XmpDocument& operator=(const XmpDocument&) = delete;

    // Replaces the document by the parsed text; on failure throws and leaves
    // the document empty.
    void Parse(std::string_view text);

    // An array or structure is found with an empty value.
    std::optional<std::string> GetSimple(const char* ns, const char* path) const;
    // The "x-default" item of a language alternative.
    std::optional<std::string> GetAltDefault(const char* ns, const char* path) const;
    // Items 1, 2, ... in order; not found when there is no item.
    std::optional<std::vector<std::string>> GetArray(const char* ns, const char* path) const;
    std::optional<std::string> GetStructField(const char* ns, const char* structPath, const char* fieldPath) const;
    bool Exists(const char* ns, const char* path) const;
    // True when the document holds any property.
    bool HasData() const;

    void Delete(const char* ns, const char* path);
    void DeleteStructField(const char* ns, const char* structPath, const char* fieldPath);

    // The three text setters store line breaks as LF and drop other control
    // characters, so a value reads back the same from any XML parser.
    void SetSimple(const char* ns, const char* path, std::string_view text);
    void SetAltDefault(const char* ns, const char* path, std::string_view text);
    // Replaces the array; an empty list leaves the property deleted.
    void SetArray(const char* ns, const char* path, const std::vector<std::string>& items, bool bag);
    // Stores the text as it is.
    void SetStructField(const char* ns, const char* structPath, const char* fieldPath, std::string_view text);

    // RDF text without the packet wrapper and without padding.
    std::string Serialize() const;

private:
    void* m_xmp;
};

// Text as the setters store it: CR LF, LF CR and lone CRs become LF; other
// characters below 0x20 are dropped.
std::string NormalizeXmpText(std::string_view text);

} // namespace metadata
