#include "core/geolookup/LocationLookupEntries.h"

#include "catalogue/data/DataManager.h"
#include "catalogue/entries/DirRefTable.h"
#include "catalogue/entries/tests/FakeDirEntry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using cataloguetest::FakeDirEntry;
using cataloguetest::MakeFakeEntry;

TEST(FindEntryByAssetIdTest, FindsTheFirstEntryWithTheIdentifier)
{
    CDirRefTable entries;
    FakeDirEntry* first = nullptr;
    entries.Append(MakeFakeEntry(3));
    entries.Append(MakeFakeEntry(7, nullptr, &first));
    entries.Append(MakeFakeEntry(7));
    entries.InsertAt(0, DirEntryRefCountPtr()); // an empty slot is passed over

    EXPECT_EQ(FindEntryByAssetId(entries, 7).GetPtr(), first);
    EXPECT_EQ(FindEntryByAssetId(entries, 3)->GetAssetID(), 3);
    EXPECT_FALSE(FindEntryByAssetId(entries, 0));
    EXPECT_FALSE(FindEntryByAssetId(CDirRefTable(), 3));
}

// The texts a picture holds in its four GPS fields; nullopt: no such field.
struct GpsCase {
    const char* name;
    std::optional<CString> latitudeRef, latitude, longitudeRef, longitude;
    bool read;
    double latitudeDegrees = 0, longitudeDegrees = 0;
};

constexpr double kParisLatitude = 48 + 51 / 60.0 + 24.0 / 3600;
constexpr double kParisLongitude = 2 + 21 / 60.0 + 8.5 / 3600;
const CString kLatitudeText = u"48, 51' 24\"";
const CString kLongitudeText = u"2, 21' 8.5\"";

class ReadGpsPositionTest : public ::testing::TestWithParam<GpsCase> {};

TEST_P(ReadGpsPositionTest, ReadsAllFourFieldsOrNothing)
{
    const GpsCase& c = GetParam();
    FakeDirEntry* entry = nullptr;
    const DirEntryRefCountPtr handle = MakeFakeEntry(1, nullptr, &entry);
    const std::pair<int, const std::optional<CString>*> fields[] = {
        {kFieldGpsLatitudeRef, &c.latitudeRef},
        {kFieldGpsLatitude, &c.latitude},
        {kFieldGpsLongitudeRef, &c.longitudeRef},
        {kFieldGpsLongitude, &c.longitude},
    };
    for (const auto& [field, text] : fields) {
        if (*text)
            entry->SetText(field, **text);
    }

    GpsPosition position{metadata::GpsCoordinate(-999.0), metadata::GpsCoordinate(-999.0)};
    EXPECT_EQ(ReadGpsPosition(handle, position) != FALSE, c.read);
    if (c.read) {
        EXPECT_NEAR(position.latitude.GetDecimal(), c.latitudeDegrees, 1e-9);
        EXPECT_NEAR(position.longitude.GetDecimal(), c.longitudeDegrees, 1e-9);
    } else {
        EXPECT_EQ(position.latitude.GetDecimal(), -999.0) << "the position is left as it was";
        EXPECT_EQ(position.longitude.GetDecimal(), -999.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ReadGpsPositionTest,
    ::testing::Values(
        GpsCase{"NorthEast", u"N", kLatitudeText, u"E", kLongitudeText, true, kParisLatitude, kParisLongitude},
        GpsCase{"SouthWest", u"S", kLatitudeText, u"W", kLongitudeText, true, -kParisLatitude, -kParisLongitude},
        GpsCase{"SouthEast", u"S", kLatitudeText, u"E", kLongitudeText, true, -kParisLatitude, kParisLongitude},
        GpsCase{"LatitudeWithoutLongitude", u"N", kLatitudeText, u"E", std::nullopt, false},
        GpsCase{"EmptyLongitude", u"N", kLatitudeText, u"E", CString(), false},
        GpsCase{"EmptyLatitude", u"N", CString(), u"E", kLongitudeText, false},
        GpsCase{"NoLatitudeReference", std::nullopt, kLatitudeText, u"E", kLongitudeText, false},
        GpsCase{"NoLongitudeReference", u"N", kLatitudeText, std::nullopt, kLongitudeText, false},
        GpsCase{"EmptyReference", u"", kLatitudeText, u"E", kLongitudeText, false},
        GpsCase{"GarbledLatitudeReference", u"X", kLatitudeText, u"E", kLongitudeText, false},
        GpsCase{"LatitudeLetterAsLongitudeReference", u"N", kLatitudeText, u"S", kLongitudeText, false},
        GpsCase{"WordForReference", u"North", kLatitudeText, u"E", kLongitudeText, false}),
    [](const ::testing::TestParamInfo<GpsCase>& info) { return std::string(info.param.name); });

TEST(ReadGpsPositionNoEntryTest, AnEmptyHandleHasNoPosition)
{
    GpsPosition position;
    EXPECT_FALSE(ReadGpsPosition(DirEntryRefCountPtr(), position));
}

class StoreLookupFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int field : {kFieldRegion2, kFieldPlace, kFieldCountryCode})
            m_catalogue.GetMetadataFieldDefs().Add(MetadataFieldDef{field});
        m_handle = MakeFakeEntry(1, &m_catalogue, &m_entry);
    }

    CDataManager m_catalogue;
    FakeDirEntry* m_entry = nullptr;
    DirEntryRefCountPtr m_handle;
    std::vector<int> m_changed{17};
};

TEST_F(StoreLookupFieldTest, WritesAKnownFieldAndNotesIt)
{
    StoreLookupField(m_handle, kFieldPlace, u"Z\u00fcrich", m_changed);
    StoreLookupField(m_handle, kFieldCountryCode, u"CH", m_changed);
    EXPECT_EQ(m_entry->GetText(kFieldPlace), CString(u"Z\u00fcrich"));
    EXPECT_EQ(m_entry->GetText(kFieldCountryCode), CString(u"CH"));
    EXPECT_EQ(m_changed, (std::vector<int>{17, kFieldPlace, kFieldCountryCode}));
}

TEST_F(StoreLookupFieldTest, WritesNothingForAnEmptyTextOrAnUnknownField)
{
    StoreLookupField(m_handle, kFieldPlace, CString(), m_changed);
    StoreLookupField(m_handle, kFieldCountry, u"Schweiz", m_changed); // not defined in this catalogue
    StoreLookupField(DirEntryRefCountPtr(), kFieldPlace, u"Bern", m_changed);
    const DirEntryRefCountPtr homeless = MakeFakeEntry(2); // belongs to no catalogue
    StoreLookupField(homeless, kFieldPlace, u"Bern", m_changed);

    EXPECT_EQ(m_entry->GetWriteCount(), 0);
    EXPECT_EQ(m_entry->GetText(kFieldCountry), std::nullopt);
    EXPECT_EQ(m_changed, (std::vector<int>{17}));
}

} // namespace
