#pragma once
// The entry operations that a burn-basket file entry answers by asking the
// file's ordinary entry, in the order of the entry's operation table. Each
// row is X(return type, operation, (parameters), (arguments)).

#define KORVANE_BURN_FILE_FORWARDED_OPERATIONS(X)                                                               \
    X(int, GetTag, (), ())                                                                                     \
    X(bool, IsPluginFlagged, (), ())                                                                           \
    X(bool, CopyAudioNote, (const CString& target), (target))                                                  \
    X(bool, GetAudioNotePath, (CString * path), (path))                                                        \
    X(bool, HasEmbeddedColorProfile, (), ())                                                                   \
    X(bool, IsDriveRoot, (), ())                                                                               \
    X(BOOL, IsLink, (), ())                                                                                    \
    X(BOOL, IsContainer, (), ())                                                                               \
    X(bool, IsImage, (), ())                                                                                   \
    X(bool, IsHidden, (int mode), (mode))                                                                      \
    X(bool, IsReadOnly, (int mode), (mode))                                                                    \
    X(bool, IsMediaFormat, (), ())                                                                             \
    X(bool, HasFormatFlag4, (), ())                                                                            \
    X(bool, HasFormatFlag8, (), ())                                                                            \
    X(BOOL, IsCatalogDisabled, (int mode, BOOL resolve), (mode, resolve))                                      \
    X(bool, IsParentOffline, (), ())                                                                           \
    X(BOOL, IsSpecialRoot, (), ())                                                                             \
    X(BOOL, IsUnderRootKind1, (), ())                                                                          \
    X(BOOL, IsUnderRootKind7, (), ())                                                                          \
    X(BOOL, IsUnderRootKind2, (), ())                                                                          \
    X(BOOL, IsUnderRootKind3, (), ())                                                                          \
    X(BOOL, IsRootKind1, (), ())                                                                               \
    X(BOOL, IsRootKind7, (), ())                                                                               \
    X(BOOL, IsRootKind2, (), ())                                                                               \
    X(BOOL, IsRootKind3, (), ())                                                                               \
    X(BOOL, IsRootKind9, (), ())                                                                               \
    X(BOOL, IsRootKind10, (), ())                                                                              \
    X(BOOL, IsRootKind4, (), ())                                                                               \
    X(BOOL, IsRootKind5, (), ())                                                                               \
    X(BOOL, IsRootKind6, (), ())                                                                               \
    X(BOOL, IsRootKind8, (), ())                                                                               \
    X(BOOL, IsRootKind16, (), ())                                                                              \
    X(BOOL, IsShellLibrary, (), ())                                                                            \
    X(LONG, GetAssetUniqueID, (), ())                                                                          \
    X(BOOL, FolderPathExists, (const CString& path), (path))                                                   \
    X(bool, DeleteAudioNote, (), ())                                                                           \
    X(bool, IsWritableFormat, (), ())                                                                          \
    X(bool, IsRawFormat, (), ())                                                                               \
    X(bool, IsUnmounted, (), ())                                                                               \
    X(bool, HasGpsPosition, (bool cachedOnly), (cachedOnly))                                                   \
    X(void, GetRootPath, (CString * path), (path))                                                             \
    X(void, LockAssetObject, (), ())                                                                           \
    X(void, UnlockAssetObject, (), ())                                                                         \
    X(BOOL, HasFolder, (), ())                                                                                 \
    X(BOOL, IsNonRootFolder, (), ())                                                                           \
    X(std::optional<ShellFolder>, GetShellFolder, (), ())                                                      \
    X(int, FolderOption, (), ())                                                                               \
    X(LONG, GetFolderIDValue, (), ())                                                                          \
    X(BOOL, HasNoFolder, (), ())
