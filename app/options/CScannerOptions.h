#pragma once
// The folders the indexer scans, each with its rescan and sub-folder
// switches, and the switches of the scan.

#include "app/options/COptionsTemplate.h"

class CScannerOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        ScannerBuildthumb,
        ScannerIncludearchives,
        ScannerImagesonly,
        ScannerImportorginfo,
        ScannerCreaterip,
        FieldCount
    };

    explicit CScannerOptions(std::u16string keyPath);
    // Values of one folder record.
    enum FolderValue : std::size_t { FolderList, IncludeSubfolders, Rescan };

    // Records of an item id list (a byte block) and two switches, in scan order.
    const std::vector<OptionRecord>& Folders() const { return m_folders.Records(); }
    void SetFolders(std::vector<OptionRecord> folders) { m_folders.SetRecords(std::move(folders)); }

private:
    OptionRecordList m_folders;
};
