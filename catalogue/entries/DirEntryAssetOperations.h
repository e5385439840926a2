#pragma once
// The entry operations that the asset answers, in the order of the entry's
// operation table. Each row is
//   X(rule, return type, operation, the asset's operation, (parameters), (arguments))
// where rule is Link when a shortcut answers with its target's asset (an
// unresolved shortcut with its own) and Own when every entry answers with its
// own asset. CDirEntry declares and defines one virtual operation per row;
// entries that wrap another entry forward the same rows to it.

#define KORVANE_DIRENTRY_ASSET_OPERATIONS(X)                                                                   \
    X(Link, bool, IsPluginFlagged, IsPluginFlagged, (), ())                                                     \
    X(Own, bool, GetSortOrder, GetSortOrder, (LONG * order, int mode), (order, mode))                           \
    X(Own, LONG, GetCategoryPosition, GetCategoryPosition, (), ())                                              \
    X(Own, bool, GetModifiedTimeUTC, GetModifiedTimeUTC, (FILETIME * time), (time))                             \
    X(Own, bool, GetModifiedTime, GetModifiedTime, (FILETIME * time, int mode), (time, mode))                   \
    X(Own, bool, GetCreatedTime, GetCreatedTime, (FILETIME * time, int mode), (time, mode))                     \
    X(Own, bool, GetAccessedTime, GetAccessedTime, (FILETIME * time, int mode), (time, mode))                   \
    X(Link, bool, GetCatalogDate, GetCatalogDate, (FILETIME * date, int mode), (date, mode))                    \
    X(Link, bool, GetExifDate, GetExifDate, (FILETIME * date, int mode), (date, mode))                          \
    X(Own, bool, GetLastScanTime, GetLastScanTime, (FILETIME * time), (time))                                   \
    X(Link, bool, GetWidth, GetWidth, (LONG * width, int mode), (width, mode))                                  \
    X(Link, bool, GetHeight, GetHeight, (LONG * height, int mode), (height, mode))                              \
    X(Link, bool, GetBitDepth, GetBitDepth, (LONG * bits, int mode), (bits, mode))                              \
    X(Link, bool, GetPageCount, GetPageCount, (LONG * pages, int mode), (pages, mode))                          \
    X(Link, bool, GetImageTypeCode, GetImageTypeCode, (LONG * code, int mode), (code, mode))                    \
    X(Link, bool, GetAttributes, GetAttributes, (DWORD * attributes, int mode), (attributes, mode))             \
    X(Link, bool, GetCaption, GetCaption, (CString * text, int mode), (text, mode))                             \
    X(Link, bool, GetAuthor, GetAuthor, (CString * text, int mode), (text, mode))                               \
    X(Link, bool, GetNotes, GetNotes, (CString * text, int mode), (text, mode))                                 \
    X(Link, bool, GetRating, GetRating, (LONG * rating, int mode), (rating, mode))                              \
    X(Link, bool, HasRating, HasRating, (int mode), (mode))                                                     \
    X(Link, LONG, GetCategoryCount, GetCategoryCount, (bool cachedOnly, bool refresh), (cachedOnly, refresh))   \
    X(Link, LONG, GetKeywordCount, GetKeywordCount, (bool cachedOnly, bool refresh), (cachedOnly, refresh))     \
    X(Link, bool, HasCatalogMetadata, HasCatalogMetadata, (bool cachedOnly), (cachedOnly))                      \
    X(Link, bool, GetDimensionsText, GetDimensionsText, (CString * text, int mode), (text, mode))               \
    X(Link, bool, GetOrientationText, GetOrientationText, (CString * text, int mode), (text, mode))             \
    X(Link, bool, GetSizeText, GetSizeText, (CString * text, int mode), (text, mode))                           \
    X(Own, bool, GetFileSizeText, GetFileSizeText, (CString * text, int mode), (text, mode))                    \
    X(Link, bool, GetFormatColor, GetFormatColor, (int* colour), (colour))                                      \
    X(Own, bool, GetTypeName, GetTypeName, (CString * text), (text))                                            \
    X(Link, bool, GetUncompressedSizeText, GetUncompressedSizeText, (CString * text, int mode), (text, mode))   \
    X(Link, bool, GetSnapshotsText, GetSnapshots, (CString * text, int mode), (text, mode))                     \
    X(Link, bool, HasSnapshots, HasSnapshots, (int mode), (mode))                                               \
    X(Own, CDataManager*, GetDataManagerOfAsset, GetDataManager, (), ())                                        \
    X(Link, bool, CopyAudioNote, CopyAudioNote, (const CString& target), (target))                              \
    X(Link, bool, GetAudioNotePath, GetAudioNotePath, (CString * path), (path))                                 \
    X(Link, bool, HasAudioNote, HasAudioNote, (bool cachedOnly, bool refresh), (cachedOnly, refresh))           \
    X(Link, bool, HasEmbeddedAudio, HasEmbeddedAudio, (int mode), (mode))                                       \
    X(Link, bool, HasEmbeddedColorProfile, HasEmbeddedColorProfile, (), ())                                     \
    X(Own, bool, IsDriveRoot, IsDriveRoot, (), ())                                                              \
    X(Link, bool, IsNotFolder, IsNotFolder, (), ())                                                             \
    X(Link, bool, IsImage, IsImage, (), ())                                                                     \
    X(Link, bool, IsArchiveFile, IsArchive, (), ())                                                             \
    X(Own, bool, IsHidden, IsHidden, (int mode), (mode))                                                        \
    X(Own, bool, IsReadOnly, IsReadOnly, (int mode), (mode))                                                    \
    X(Link, bool, IsMediaFormat, IsMediaFormat, (), ())                                                         \
    X(Link, bool, HasFormatFlag4, HasFormatFlag4, (), ())                                                       \
    X(Link, bool, HasFormatFlag8, HasFormatFlag8, (), ())                                                       \
    X(Own, bool, IsParentOffline, IsParentOffline, (), ())                                                      \
    X(Link, bool, SupportsCommentMetadata, SupportsCommentMetadata, (bool* on, int mode), (on, mode))           \
    X(Link, bool, SupportsExifMetadata, SupportsExifMetadata, (bool* on, int mode), (on, mode))                 \
    X(Link, bool, SupportsIptcMetadata, SupportsIptcMetadata, (bool* on, int mode), (on, mode))                 \
    X(Link, bool, SupportsColorProfile, SupportsColorProfile, (bool* on, int mode), (on, mode))                 \
    X(Link, bool, SupportsAudioMetadata, SupportsAudioMetadata, (bool* on, int mode), (on, mode))               \
    X(Link, bool, SupportsMediaMetadata, SupportsMediaMetadata, (bool* on, int mode), (on, mode))               \
    X(Own, LONG, GetAssetUniqueID, GetSerial, (), ())                                                           \
    X(Link, LONG, GetFileTypeID, GetFileTypeID, (), ())                                                         \
    X(Own, void, SetSortOrder, SetSortOrder, (LONG order, int mode), (order, mode))                             \
    X(Own, bool, SetCategoryPosition, SetCategoryPosition, (LONG position, LONG categoryId, bool save),         \
      (position, categoryId, save))                                                                             \
    X(Own, LONG, GetCollectionPosition, GetCollectionPosition, (), ())                                          \
    X(Own, bool, SetCollectionPosition, SetCollectionPosition, (LONG position, LONG collectionId, bool save),   \
      (position, collectionId, save))                                                                           \
    X(Own, bool, SetReadOnly, SetReadOnly, (bool on, int mode), (on, mode))                                     \
    X(Own, bool, SetHidden, SetHidden, (bool on, int mode), (on, mode))                                         \
    X(Own, bool, SetModifiedTimeUTC, SetModifiedTimeUTC, (const FILETIME& time), (time))                        \
    X(Own, void, SetModifiedTime, SetModifiedTime, (const FILETIME& time, int mode), (time, mode))              \
    X(Own, void, SetCreatedTime, SetCreatedTime, (const FILETIME& time, int mode), (time, mode))                \
    X(Own, void, SetAccessedTime, SetAccessedTime, (const FILETIME& time, int mode), (time, mode))              \
    X(Link, bool, GetCatalogModifiedTime, GetCatalogModifiedTime, (SYSTEMTIME * time, int mode), (time, mode))  \
    X(Link, bool, SetCatalogDate, SetCatalogDate, (const FILETIME& date, int mode, bool noCompare),             \
      (date, mode, noCompare))                                                                                  \
    X(Link, bool, SetExifDate, SetExifDate, (const FILETIME& date, int mode), (date, mode))                     \
    X(Own, void, ResetLastScanTime, ResetLastScanTime, (), ())                                                  \
    X(Own, void, SetFileSize, SetFileSize, (double size, int mode), (size, mode))                               \
    X(Link, void, SetWidth, SetWidth, (LONG width, int mode), (width, mode))                                    \
    X(Link, void, SetHeight, SetHeight, (LONG height, int mode), (height, mode))                                \
    X(Link, void, SetBitDepth, SetBitDepth, (LONG bits, int mode), (bits, mode))                                \
    X(Link, void, SetPageCount, SetPageCount, (LONG pages, int mode), (pages, mode))                            \
    X(Link, bool, SetImageType, SetImageType, (LONG code, int mode), (code, mode))                              \
    X(Link, bool, SetAttributes, SetAttributes, (DWORD attributes, int mode), (attributes, mode))               \
    X(Link, bool, GetThumbnailRotated, GetThumbnailRotated, (bool* rotated, int mode), (rotated, mode))         \
    X(Link, void, SetThumbnailRotated, SetThumbnailRotated, (bool rotated, int mode), (rotated, mode))          \
    X(Link, bool, SetAuthor, SetAuthor, (const CString& text, int mode, bool noCompare), (text, mode, noCompare)) \
    X(Link, bool, SetNotes, SetNotes, (const CString& text, int mode, bool noCompare), (text, mode, noCompare))   \
    X(Link, bool, SetRating, SetRating, (LONG rating, int mode, bool noCompare), (rating, mode, noCompare))       \
    X(Link, bool, IsTagged, IsTagged, (int mode), (mode))                                                       \
    X(Link, bool, SetTagged, SetTagged, (bool on, int mode, bool mark), (on, mode, mark))                       \
    X(Link, bool, IsOrphan, IsOrphan, (int mode), (mode))                                                       \
    X(Link, void, SetOrphan, SetOrphan, (bool on, int mode), (on, mode))                                        \
    X(Link, bool, GetLabel, GetLabel, (CString * text, int mode), (text, mode))                                 \
    X(Link, bool, SetLabel, SetLabel, (const CString& text, int mode, bool noCompare), (text, mode, noCompare))   \
    X(Link, bool, HasLabel, HasLabel, (int mode), (mode))                                                       \
    X(Link, void, SetCategoryCount, SetCategoryCount, (LONG count), (count))                                    \
    X(Link, LONG, GetCollectionCount, GetCollectionCount, (bool cachedOnly, bool refresh), (cachedOnly, refresh)) \
    X(Link, void, SetCollectionCount, SetCollectionCount, (LONG count), (count))                                \
    X(Link, void, SetKeywordCount, SetKeywordCount, (LONG count), (count))                                      \
    X(Link, bool, IsEmbedPending, IsEmbedPending, (), ())                                                       \
    X(Link, void, SetEmbedPending, SetEmbedPending, (bool on, int mode), (on, mode))                            \
    X(Link, bool, IsImageEdited, IsImageEdited, (bool* edited, int mode), (edited, mode))                       \
    X(Link, bool, SetImageEdited, SetImageEdited, (bool edited, int mode), (edited, mode))                      \
    X(Link, bool, IsDeveloped, IsDeveloped, (bool* developed, int mode, bool force), (developed, mode, force))   \
    X(Link, bool, SetDeveloped, SetDeveloped, (bool developed, int mode), (developed, mode))                    \
    X(Link, bool, HasSidecar, HasSidecar, (bool refresh), (refresh))                                            \
    X(Link, CString, GetSidecarPath, GetSidecarPath, (), ())                                                    \
    X(Link, DirEntryRefCountPtr, GetSidecarEntry, GetSidecarEntry, (), ())                                      \
    X(Own, bool, IsSidecarFile, IsSidecarFile, (), ())                                                          \
    X(Own, bool, WriteMetadataToFile, WriteMetadataToFile, (const std::vector<int>& tags, bool refresh),        \
      (tags, refresh))                                                                                          \
    X(Link, std::unique_ptr<Image>, OpenImage, OpenImage, (int mode, bool withSettings), (mode, withSettings))  \
    X(Own, void, SetFileInfo, SetFileInfo, (const WIN32_FIND_DATAW& found), (found))                            \
    X(Own, void, MergeRecord, MergeRecord, (const CDBAssetRec& other), (other))                                 \
    X(Own, void, ClearLastScanTime, ClearLastScanTime, (), ())                                                  \
    X(Own, bool, RescanEmbeddedMetadata, RescanEmbeddedMetadata, (bool* failed), (failed))                      \
    X(Own, bool, HasExifScan, HasExifScan, (), ())                                                              \
    X(Own, void, SetHasExifScan, SetHasExifScan, (bool on), (on))                                               \
    X(Own, void, SetHasCatalogScan, SetHasCatalogScan, (bool on), (on))                                         \
    X(Own, void, SetGeoLookupPending, SetGeoLookupPending, (bool on), (on))                                     \
    X(Own, bool, GetSnapshotList, GetSnapshotList, (std::vector<CString> * names, int mode), (names, mode))      \
    X(Link, bool, SetSnapshotList, SetSnapshotList, (const std::vector<CString>& names, int mode), (names, mode)) \
    X(Link, bool, IsDevelopSettingsUsed, IsDevelopSettingsUsed, (bool* used, int mode), (used, mode))           \
    X(Link, bool, SetDevelopSettingsUsed, SetDevelopSettingsUsed, (bool used, int mode), (used, mode))          \
    X(Link, bool, GetRawDate, GetRawDate, (FILETIME * date, int mode), (date, mode))                            \
    X(Link, bool, SetRawDate, SetRawDate, (const FILETIME& date, int mode), (date, mode))                       \
    X(Link, bool, GetDevelopSettings, GetDevelopSettings, (CString * text, int mode), (text, mode))             \
    X(Link, bool, SetDevelopSettings, SetDevelopSettings,                                                      \
      (const CString& text, const DirEntryRefCountPtr& entry, CThumbnailCache* thumbnails, bool refresh),       \
      (text, entry, thumbnails, refresh))                                                                       \
    X(Link, bool, GetOriginalDevelopSettings, GetOriginalDevelopSettings, (CString * text), (text))             \
    X(Link, bool, DeleteAudioNote, DeleteAudioNote, (), ())                                                     \
    X(Link, bool, IsWritableFormat, IsWritableFormat, (), ())                                                   \
    X(Link, bool, IsRawFormat, IsRawLike, (), ())                                                               \
    X(Own, bool, IsUnmounted, IsUnmounted, (), ())                                                              \
    X(Link, bool, HasGpsPosition, HasGpsPosition, (bool cachedOnly), (cachedOnly))                              \
    X(Link, bool, RemoveGpsTags, RemoveGpsTags, (const std::vector<int>& tags, bool markFlag), (tags, markFlag)) \
    X(Own, void, ResetMetadataCache, ResetMetadataCache, (), ())                                                \
    X(Link, void, RefreshMetadataKinds, RefreshMetadataKinds, (), ())                                           \
    X(Link, bool, IsLinksFolder, IsLinksFolder, (), ())                                                         \
    X(Own, void, LockAssetObject, Lock, (), ())                                                                 \
    X(Own, void, UnlockAssetObject, Unlock, (), ())
