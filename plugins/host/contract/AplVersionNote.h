/* Version facts of a module, readable without loading it: an ELF note in the
 * section ".note.apl" (note name "APL", type 1) whose descriptor holds four 16-bit
 * parts of the file version, four of the product version, then UTF-8 texts
 * "Key=Value", each NUL-terminated, ended by an empty text. Keys used by the host:
 * CompanyName, ProductName, FileDescription, FileVersion, LegalCopyright. */
#ifndef KORVANE_PLUGINS_CONTRACT_APLVERSIONNOTE_H
#define KORVANE_PLUGINS_CONTRACT_APLVERSIONNOTE_H

#include "plugins/host/contract/AplCommon.h"

#define APL_NOTE_SECTION ".note.apl"
#define APL_NOTE_NAME "APL"
#define APL_NOTE_TYPE_VERSION 1u

/* Place once in a module, for example:
 * APL_VERSION_NOTE(2, 0, 1, 0, 2, 0, 0, 0, "CompanyName=Qel Systems\0FileDescription=Decoder\0") */
#define APL_VERSION_NOTE(f0, f1, f2, f3, p0, p1, p2, p3, TEXTS)                                   \
    __attribute__((section(APL_NOTE_SECTION), used, aligned(4))) static const struct {            \
        uint32_t nameSize;                                                                      \
        uint32_t descriptorSize;                                                                \
        uint32_t type;                                                                          \
        char name[4];                                                                           \
        uint16_t fileVersion[4];                                                                \
        uint16_t productVersion[4];                                                             \
        char texts[sizeof(TEXTS) + 1];                                                          \
    } apl_version_note = {4, 16 + sizeof(TEXTS) + 1, APL_NOTE_TYPE_VERSION, APL_NOTE_NAME,      \
                          {f0, f1, f2, f3}, {p0, p1, p2, p3}, TEXTS}

#endif
