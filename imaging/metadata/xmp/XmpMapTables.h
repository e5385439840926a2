#pragma once
// The tables of the picture document's XMP mapping: for every EXIF tag, IPTC
// key and own field the properties it is read from and written to, and the
// five facts that EXIF and IPTC both hold. Tables are kept in ascending key
// order and searched by halving.

#include "imaging/metadata/xmp/XmpDocument.h"
#include "platform/types/WinTypes.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace metadata {

struct ExifXmpMapEntry {
    WORD tag;
    WORD type;     // of an entry created from XMP
    bool updateOnly; // camera-technical: written into XMP only where it already is
    const char* ns;
    const char* path;
    const char* ns2; // secondary property, or null
    const char* path2;
    bool isArray;
    bool isAltLang;
};

struct IptcXmpMapEntry {
    DWORD key;
    bool native; // an IIM dataset rather than one of our record-99 extensions
    bool isStructField;
    const char* ns;
    const char* path;
    bool isArray;
    bool isAltLang;
};

struct IptcXmpStructEntry {
    DWORD key;
    const char* ns;
    const char* path;
};

struct QelXmpMapEntry {
    LONG id;
    const char* ns;
    const char* name;
    const char* ns2; // secondary property, or null
    const char* name2;
    bool isArray;
    bool isAltLang;
};

struct ExifIptcPair {
    WORD exifTag;
    WORD exifTag2; // sub-second tag or 0
    DWORD iptcKey;
    DWORD iptcKey2; // time dataset or 0
};

std::span<const ExifXmpMapEntry> ExifXmpMap();
std::span<const IptcXmpMapEntry> IptcXmpMap();
std::span<const QelXmpMapEntry> QelXmpMap();
std::span<const ExifIptcPair> ExifIptcPairs();

const ExifXmpMapEntry* FindExifXmpEntry(WORD tag);
const IptcXmpMapEntry* FindIptcXmpEntry(DWORD key);
const QelXmpMapEntry* FindQelXmpEntry(LONG id);
const IptcXmpStructEntry* FindIptcXmpStruct(DWORD key);
const ExifIptcPair* FindPairByExifTag(WORD tag);
const ExifIptcPair* FindPairByIptcKey(DWORD key);

// One row's value: a list for array properties, else a text.
struct XmpRowValue {
    std::string text;
    std::vector<std::string> list;
    bool HasValue() const { return !text.empty() || !list.empty(); }
};

// Primary first, then the secondary; nullopt when neither could be read.
std::optional<XmpRowValue> ReadXmpForExifEntry(const ExifXmpMapEntry& row, const XmpDocument& xmp);
std::optional<XmpRowValue> ReadXmpForIptcEntry(const IptcXmpMapEntry& row, const XmpDocument& xmp);

// Deletes the row's properties; a structure field takes its whole structure.
void RemoveXmpForEntry(const ExifXmpMapEntry& row, XmpDocument& xmp);
void RemoveXmpForEntry(const IptcXmpMapEntry& row, XmpDocument& xmp);
void RemoveXmpForEntry(const QelXmpMapEntry& row, XmpDocument& xmp);

} // namespace metadata
