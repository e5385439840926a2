#pragma once
// The data layer's catalogue of metadata fields and image types, as the
// entries and assets ask it: how a sort field compares, which image type a
// code names, which metadata kinds a type carries and which file type an
// extension is.

#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <vector>

// One item of the image-type look-up list: its identifier and the text that
// holds the image type's integer code.
struct ImageTypeItem {
    LONG id = 0;
    CString text;
};

// The description of one metadata tag: the type of its values (the order of
// DBFieldType) and the catalogue field that keeps them.
struct TagDisplayNameInfo {
    int tag = 0;
    int type = 0;
    int fieldId = 0;
};

class CMetadataHandler {
public:
    virtual ~CMetadataHandler() = default;

    // Null for a tag the catalogue does not define.
    virtual const TagDisplayNameInfo* GetTagInfo(int tag) const = 0;
    // The maker-note tag that shows a decoded maker-note label; 0 for none.
    virtual int GetMakerNoteTag(const CString& label) const = 0;
    // How values of a sort field compare (the value kind of the entry sort).
    virtual int GetSortValueKind(int field) const = 0;
    // The look-up item whose text holds code; null when none.
    virtual const ImageTypeItem* FindImageType(LONG code) const = 0;
    // The look-up item of that identifier; null when none.
    virtual const ImageTypeItem* GetImageTypeItem(LONG id) const = 0;
    // The metadata kinds an image type can carry; null when the type has no list.
    virtual const std::vector<GUID>* GetMetadataKinds(LONG code) const = 0;
    // The file-type identifier of an upper-case extension.
    virtual LONG GetFileTypeID(const CString& extension) const = 0;
};
