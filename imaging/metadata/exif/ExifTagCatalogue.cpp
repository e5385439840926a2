#include "imaging/metadata/exif/ExifTagCatalogue.h"

#include "platform/text/Format.h"

#include <algorithm>
#include <array>

namespace metadata {

namespace {

struct TagRow {
    WORD tag;
    WORD nameId;
    SHORT group;
    SHORT flags;
};

constexpr TagRow kTags[] = {
    
{1, 35001, 0, 0}, {5, 35002, 0, 0}, {8, 35003, 0, 0}, {11, 35004, 0, 0},
    {270, 35005, 2, 2}, {271, 35006, 1, 2}, {272, 35007, 1, 2}, {274, 35008, 1, 0},
    {282, 35009, 1, 0}, {283, 35010, 1, 0}, {296, 35011, 1, 0}, {305, 35012, 1, 0},
    {306, 35013, 1, 2}, {315, 35014, 2, 2}, {318, 35015, 2, 0}, {319, 35016, 1, 0},
    {529, 35017, 1, 0}, {531, 35018, 1, 0}, {532, 35019, 1, 0}, {33432, 35020, 2, 2},
    {33434, 35021, 2, 0}, {33437, 35022, 2, 0}, {34850, 35023, 2, 0}, {34852, 35024, 2, 0},
    {34855, 35025, 2, 0}, {34856, 35026, 2, 0}, {34864, 37828, 2, 0}, {34865, 37829, 2, 0},
    {34866, 37830, 2, 0}, {34867, 37831, 2, 0}, {34868, 37832, 2, 0}, {34869, 37833, 2, 0},
    {36864, 35027, 12, 0}, {36867, 35028, 2, 2}, {36868, 35029, 2, 2}, {37121, 35030, 2, 0},
    {37122, 35031, 2, 0}, {37377, 35032, 2, 0}, {37378, 35033, 2, 0}, {37379, 35034, 2, 0},
    {37380, 35035, 2, 0}, {37381, 35036, 2, 0}, {37382, 35037, 2, 0}, {37383, 35038, 2, 0},
    {37384, 35039, 2, 0}, {37385, 35040, 2, 0}, {37386, 35041, 2, 0}, {37500, 35042, 12, 0},
    {37510, 35043, 2, 2}, {37520, 35044, 2, 2}, {37521, 35045, 2, 2}, {37522, 35046, 2, 2},
    {40960, 35047, 12, 0}, {40961, 35048, 2, 0}, {40962, 35049, 2, 4}, {40963, 35050, 2, 4},
    {40964, 35051, 2, 0}, {40965, 35052, 2, 0}, {41483, 35053, 2, 0}, {41484, 35054, 2, 0},
    {41486, 35055, 2, 0}, {41487, 35056, 2, 0}, {41488, 35057, 2, 0}, {41492, 35058, 2, 0},
    {41493, 35059, 2, 0}, {41495, 35060, 2, 0}, {41728, 35061, 12, 0}, {41729, 35062, 2, 0},
    {41730, 35063, 2, 0}, {45056, 35064, 12, 0}, {45057, 35065, 3, 0}, {45058, 35066, 3, 0},
    {45059, 35067, 3, 0}, {45060, 35068, 3, 0}, {45061, 35069, 3, 0}, {45062, 35070, 3, 0},
    {45063, 35071, 3, 0}, {45064, 35072, 3, 0}, {45065, 35073, 3, 0}, {45066, 35074, 3, 0},
    {45067, 35075, 3, 0}, {45068, 35076, 3, 0}, {45069, 35077, 3, 0}, {45070, 35078, 3, 0},
    {45071, 35079, 3, 0}, {45072, 35080, 3, 0}, {45073, 35081, 3, 0}, {45074, 35082, 3, 0},
    {45075, 35083, 3, 0}, {45076, 35084, 3, 0}, {45077, 35085, 3, 0}, {45078, 35086, 3, 0},
    {45079, 35087, 3, 0}, {45080, 35088, 3, 0}, {45081, 35089, 3, 0}, {45082, 35090, 3, 0},
    {37396, 35124, 2, 0}, {41985, 35128, 2, 0}, {41986, 35115, 2, 0}, {41987, 35116, 2, 0},
    {41988, 35117, 2, 0}, {41989, 35118, 2, 0}, {41990, 35125, 2, 0}, {41991, 35119, 2, 0},
    {41992, 35120, 2, 0}, {41993, 35121, 2, 0}, {41994, 35126, 2, 0}, {41995, 35127, 2, 0},
    {41996, 35122, 2, 0}, {42016, 35123, 2, 0}, {42032, 37822, 1, 0}, {42033, 37823, 1, 0},
    {42034, 37824, 1, 0}, {42035, 37825, 1, 0}, {42036, 37826, 1, 0}, {42037, 37827, 1, 0},
};
static_assert(std::size(kTags) == 116);

constexpr WORD kCommonTags[] = {1,     5,     8,     11,    270,   271,   272,   274,   282,   283,
                                305,   306,   315,   33432, 33434, 34850, 33437, 34855, 36867, 36868,
                                37377, 37378, 37379, 37382, 37383, 37384, 37385, 37386, 37510, 40962,
                                40963, 41493, 41486, 41487, 41495, 37121, 40961, 531,   41488, 37380,
                                37381, 45057, 45058, 45059, 45060, 45062, 45063, 45068, 45069};
static_assert(std::size(kCommonTags) == 49);

const TagRow* FindTag(WORD tag)
{
    const auto it = std::find_if(std::begin(kTags), std::end(kTags), [tag](const TagRow& r) { return r.tag == tag; });
    return it == std::end(kTags) ? nullptr : it;
}

} // namespace

UINT GetExifTagNameId(WORD tag)
{
    const TagRow* row = FindTag(tag);
    return row ? row->nameId : 0;
}

int GetExifTagGroup(WORD tag)
{
    const TagRow* row = FindTag(tag);
    return row ? row->group : -1;
}

bool GetExifTagGroup(WORD tag, int& group)
{
    const TagRow* row = FindTag(tag);
    if (row)
        group = row->group;
    return row != nullptr;
}

int GetExifTagFlags(WORD tag)
{
    const TagRow* row = FindTag(tag);
    return row ? row->flags : 0;
}

bool IsCommonExifTag(WORD tag)
{
    return std::find(std::begin(kCommonTags), std::end(kCommonTags), tag) != std::end(kCommonTags);
}

int ExifTagCatalogueSize()
{
    return static_cast<int>(std::size(kTags));
}

std::u16string GetExifTagName(const TextModule* module, WORD tag)
{
    const UINT id = GetExifTagNameId(tag);
    return id ? LoadResourceText(module, id) : text::Format(u"%04X", tag);
}

bool GetExifGroupName(const TextModule* module, int group, std::u16string& out)
{
    if (group < 0 || (group > 6 && group != 12))
        return false;
    out = LoadResourceText(module, group == 12 ? 35310 : 35303 + UINT(group));
    return true;
}

} // namespace metadata
