#pragma once
// Metadata readers and writers that log what they were asked, fail on
// request, and "read" from files the values a test put there.

#include "catalogue/assets/Asset.h"
#include "catalogue/data/MetadataFieldDefs.h"
#include "catalogue/data/MetadataLibWrapper.h"
#include "catalogue/entries/DirEntry.h"

#include <map>
#include <string>
#include <vector>

namespace cataloguetest {

class FakeMetadataLibWrapper final : public CMetadataLibWrapper {
public:
    bool ReadTags(Image&, int tag, CDirEntry& entry) override
    {
        ++reads;
        if (tag == -1) {
            for (const auto& [fileTag, payload] : inFile) {
                MetadataValue value;
                value.SetValue(MetadataFieldDef{fileTag}, payload);
                entry.GetAsset()->SetMetadataValue(fileTag, value, 2, false, true);
            }
            return failing != "read";
        }
        const auto found = inFile.find(tag);
        if (found == inFile.end())
            return false;
        MetadataValue value;
        value.SetValue(MetadataFieldDef{tag}, found->second);
        return entry.GetAsset()->SetMetadataValue(tag, value, 2, false, true);
    }
    bool ReadSidecarTag(const CString& sidecarPath, int tag, CDirEntry& entry) override
    {
        ++reads;
        const auto found = inSidecars.find({std::u16string(sidecarPath.AsView()), tag});
        if (found == inSidecars.end())
            return false;
        MetadataValue value;
        value.SetValue(MetadataFieldDef{tag}, found->second);
        return entry.GetAsset()->SetMetadataValue(tag, value, 2, false, true);
    }
    bool WriteOwnTags(const CString& path, const std::vector<MetadataValue>& values, bool, bool) override
    {
        lastOwnPath = path;
        return Log("own", values);
    }
    bool WriteExifTag(const CString&, const MetadataValue& value) override { return Log("exif", {value}); }
    bool WriteIptcTag(const CString&, const MetadataValue& value) override { return Log("iptc", {value}); }
    bool WriteComment(const CString&, const MetadataValue& value) override { return Log("comment", {value}); }
    bool SetIPTCAndEXIFMetadata(const CString&, const std::vector<MetadataValue>& values) override
    {
        return Log("iptc+exif", values);
    }
    bool DeleteGpsTags(const CString&, const std::vector<int>& tags) override
    {
        std::vector<MetadataValue> values(tags.size());
        for (std::size_t i = 0; i < tags.size(); ++i)
            values[i].SetString(MetadataFieldDef{tags[i]}, u"");
        return Log("delete-gps", values);
    }

    // One line per call: the writer and the tags it got, e.g. "own 19 21".
    std::vector<std::string> calls;
    std::map<int, MetadataValue> lastWritten;
    std::string failing; // the writer that fails
    std::map<int, MetadataValue::Payload> inFile;
    std::map<std::pair<std::u16string, int>, MetadataValue::Payload> inSidecars;
    int reads = 0;
    CString lastOwnPath;

private:
    bool Log(const std::string& writer, const std::vector<MetadataValue>& values)
    {
        std::string line = writer;
        for (const MetadataValue& value : values) {
            line += " " + std::to_string(value.GetFieldNumber());
            lastWritten[value.GetFieldNumber()] = value;
        }
        calls.push_back(line);
        return writer != failing;
    }
};

} // namespace cataloguetest
