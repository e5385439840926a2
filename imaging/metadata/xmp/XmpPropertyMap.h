#pragma once
// The list-level XMP format of IPTC datasets, own fields and EXIF entries:
// which property each value is written to, in what form. Sidecars and the
// catalogue's own-field reader use it; the picture document has its own
// table-driven mapping.

#include "platform/types/WinTypes.h"

#include <span>

namespace metadata {

enum class XmpKind { Simple, AltLang, Bag, Seq, Struct };

// How an EXIF entry's value reaches its property: its stored text, its first
// number, all its numbers as a Bag, or a value form of its own (dates, GPS,
// flash).
enum class ExifXmpWrite { Text, Number, Array, Special };

struct IptcPropertyRow {
    LONG key;
    const char* ns;
    const char* path;
    XmpKind kind;
};

struct QelPropertyRow {
    LONG field;
    const char* ns;
    const char* path;
    XmpKind kind;
};

struct ExifPropertyRow {
    WORD tag;
    const char* ns;
    const char* path;
    XmpKind kind;
    ExifXmpWrite write;
};

// Null for keys, fields and tags that the format leaves out. The date and time
// datasets have no row: they travel as one XMP date.
const IptcPropertyRow* FindIptcPropertyRow(LONG key);
const QelPropertyRow* FindQelPropertyRow(LONG field);
const ExifPropertyRow* FindExifPropertyRow(WORD tag);

// Own fields in the order they are read.
std::span<const LONG> QelReadOrder();

} // namespace metadata
