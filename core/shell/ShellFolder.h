#pragma once
// A folder of the shell's namespace as the folder trees and dialogs see it:
// it turns names typed or stored as text into item id lists below it, binds
// to its sub-folders and names its items. Every folder is a real folder on
// disk; the desktop, the top of the namespace, is "/".
//
// Names come from outside (typed paths, settings): parsing never yields a
// list outside the folder it was asked of, and only for an item that exists.

#include "core/shell/ItemIdList.h"
#include "platform/types/WinTypes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Attributes asked for on input and answered on output: the answer holds the
// asked attributes that the item has and no others.
inline constexpr ULONG SFGAO_LINK = 0x00010000;
inline constexpr ULONG SFGAO_READONLY = 0x00040000;
inline constexpr ULONG SFGAO_HIDDEN = 0x00080000;
inline constexpr ULONG SFGAO_FILESYSANCESTOR = 0x10000000;
inline constexpr ULONG SFGAO_FOLDER = 0x20000000;
inline constexpr ULONG SFGAO_FILESYSTEM = 0x40000000;
inline constexpr ULONG SFGAO_HASSUBFOLDER = 0x80000000;

// Display-name kinds: the item's own name unless a parsing name is asked for
// from outside the folder, which is the full path.
inline constexpr DWORD SHGDN_NORMAL = 0x0000;
inline constexpr DWORD SHGDN_INFOLDER = 0x0001;
inline constexpr DWORD SHGDN_FORPARSING = 0x8000;

class ShellFolder {
public:
    static ShellFolder Desktop();

    const std::filesystem::path& Path() const { return m_path; }

    // The list, relative to this folder, of an existing item named by a path
    // below it (a relative name) or inside it (an absolute one); the folder's
    // own name gives the empty list. Null for anything else, the attributes
    // then untouched; otherwise the asked ones are answered.
    PidlPtr ParseDisplayName(std::u16string_view name, ULONG* attributes = nullptr) const;
    // The sub-folder that a relative list names; nothing for the folder itself,
    // a file or a missing item.
    std::optional<ShellFolder> BindToObject(const BYTE* relative) const;
    // The name of the item that a relative list names (the folder's own for the
    // empty list); nothing for a malformed list.
    std::optional<std::u16string> GetDisplayNameOf(const BYTE* relative, DWORD flags) const;

private:
    explicit ShellFolder(std::filesystem::path path) : m_path(std::move(path)) {}

    std::filesystem::path m_path; // absolute and normal
};

// Parses on the folder. Paths have no length limit here: item id lists are
// never stored in fixed-size fields.
PidlPtr ParseDisplayNameToPidl(const ShellFolder& folder, std::u16string_view path, ULONG* attributes = nullptr);
// Parses on the desktop: the list of an existing path; a relative path counts from "/".
PidlPtr PathToPidl(const std::filesystem::path& path, ULONG* attributes = nullptr);
// The folder an absolute list names; the desktop for the desktop's list;
// nothing for a file, a missing folder or a malformed list.
std::optional<ShellFolder> BindToFolder(const BYTE* list);
std::optional<std::u16string> GetDisplayNameOfPidl(const ShellFolder& folder, const BYTE* relative, DWORD flags);
