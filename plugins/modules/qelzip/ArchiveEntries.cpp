// The archive entries (AMP_) of the ZIP module: listing and extracting,
// creating archives, adding and deleting members. Renaming is not offered
// yet; the host sees that entry missing.

#include "plugins/host/contract/AplArchive.h"
#include "plugins/host/contract/AplHostRecord.h"
#include "plugins/host/contract/AplVersionNote.h"
#include "plugins/modules/common/EntryGuard.h"
#include "plugins/modules/common/PlugInInfo.h"
#include "plugins/modules/qelzip/ArchiveReader.h"
#include "plugins/modules/qelzip/ArchiveRewrite.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <cstring>
#include <memory>

APL_VERSION_NOTE(1, 0, 0, 0, 1, 0, 0, 0,
                 "CompanyName=Qel Systems\0ProductName=Vantix Korvane\0FileDescription=ZIP archives\0"
                 "FileVersion=1.0.0.0\0");

namespace modules {

namespace {

using codecs::CodecError;
using codecs::CodecStatus;
using codecs::Require;

constexpr std::int32_t PasswordCapacity = 256;

AMP_FormatInfo Records[] = {
    {0, APL_FORMAT_ID('Z', 'I', 'P', 0), "ZIP archives", "ZIP", "zip\0", {}, 0xFFFFFFFFu, 0, nullptr},
};

APL_PlugInInfo& Info()
{
    static APL_PlugInInfo info = MakePlugInInfo("ZIP archives", 1, Records);
    return info;
}

// Extracting the smallest member tells whether the password opens the archive.
bool PasswordOpens(const ArchiveReader& archive)
{
    const auto& members = archive.Members();
    const auto smallest = std::min_element(members.begin(), members.end(),
                                           [](const AMP_FileInfo& a, const AMP_FileInfo& b) { return a.size < b.size; });
    if (smallest == members.end())
        return true;
    std::vector<std::uint8_t> bytes(std::max<std::uint32_t>(smallest->size, 1));
    try {
        archive.Extract(std::size_t(smallest - members.begin()), bytes.data());
        return true;
    } catch (const CodecError&) {
        return false;
    }
}

std::int32_t OpenArchive(const AMP_Open* open, void** handle)
{
    Require(open != nullptr && open->path != nullptr && handle != nullptr, CodecStatus::BadRequest);
    auto archive = std::make_unique<ArchiveReader>(open->path, std::string());
    if (archive->Encrypted()) {
        if (open->password == nullptr)
            return AMP_ERROR_PASSWORD;
        char password[PasswordCapacity] = {};
        if (open->password(open->context, AMP_PASSWORD_FOR_ARCHIVE, open->path, PasswordCapacity, password) != 0)
            return AMP_ERROR_NO_PASSWORD;
        password[PasswordCapacity - 1] = '\0';
        archive = std::make_unique<ArchiveReader>(open->path, password);
        if (!PasswordOpens(*archive))
            return AMP_ERROR_PASSWORD;
    }
    *handle = archive.release();
    return APL_OK;
}

// The position of the member in our list: the host passes its copy of our record.
std::size_t PositionOf(const ArchiveReader& archive, const AMP_FileInfo& member)
{
    const auto& members = archive.Members();
    for (std::size_t i = 0; i < members.size(); ++i)
        if (std::memcmp(members[i].facts4, member.facts4, sizeof member.facts4) == 0 &&
            std::strncmp(members[i].path, member.path, sizeof member.path) == 0)
            return i;
    throw CodecError(CodecStatus::BadRequest);
}

ArchiveReader& ArchiveOf(void* handle)
{
    Require(handle != nullptr, CodecStatus::BadRequest);
    return *static_cast<ArchiveReader*>(handle);
}

std::int32_t CreateArchive(const AMP_Create* create, void** handle)
{
    Require(create != nullptr && create->path != nullptr && handle != nullptr &&
                create->formatId == Records[0].formatId,
            CodecStatus::BadRequest);
    *handle = new ArchiveReader(ArchiveReader::New(create->path));
    return APL_OK;
}

// Writes the archive anew and lists it again.
void Rewrite(ArchiveReader& archive, const std::set<std::uint32_t>& dropped, const std::vector<NewMember>& added,
             const RewriteProgress& progress)
{
    RewriteArchive(archive.Path(), archive.Exists(), dropped, added, progress);
    archive = ArchiveReader(archive.Path(), std::string());
}

std::int32_t AddFiles(void* handle, const AMP_Add* add)
{
    ArchiveReader& archive = ArchiveOf(handle);
    Require(add != nullptr && add->paths != nullptr, CodecStatus::BadRequest);
    std::vector<NewMember> added;
    for (std::size_t i = 0; add->paths[i] != nullptr; ++i) {
        const char* name = add->names != nullptr ? add->names[i] : nullptr;
        added.push_back({add->paths[i], name != nullptr ? name : std::filesystem::path(add->paths[i]).filename().string()});
    }
    RewriteProgress progress;
    if (add->progress != nullptr)
        progress = [add](std::int32_t done, std::uint32_t total) { return add->progress(add->context, done, total) != 0; };
    Rewrite(archive, {}, added, progress);
    return APL_OK;
}

std::int32_t DeleteFiles(void* handle, const AMP_Delete* request)
{
    ArchiveReader& archive = ArchiveOf(handle);
    Require(request != nullptr && (request->members != nullptr || request->count == 0), CodecStatus::BadRequest);
    std::set<std::uint32_t> dropped;
    for (std::uint32_t i = 0; i < request->count; ++i) {
        Require(request->members[i] != nullptr, CodecStatus::BadRequest);
        dropped.insert(archive.HeaderIndex(PositionOf(archive, *request->members[i])));
    }
    Rewrite(archive, dropped, {}, {});
    return APL_OK;
}

} // namespace

} // namespace modules

using namespace modules;

APL_ENTRY int32_t AMP_Init(const APL_HostRecord*)
{
    return APL_OK;
}

APL_ENTRY int32_t AMP_Free()
{
    return APL_OK;
}

APL_ENTRY int32_t AMP_GetPlugInInfo(void** info)
{
    return Guarded([&] { return HandOutInfo(info, Info()); });
}

APL_ENTRY int32_t AMP_GetError(int32_t code, char* text, int32_t capacity)
{
    return ErrorText(code, text, capacity);
}

APL_ENTRY int32_t AMP_OpenArchive(const AMP_Open* open, void** handle)
{
    return Guarded([&] { return OpenArchive(open, handle); });
}

APL_ENTRY int32_t AMP_CloseArchive(void* handle, void*)
{
    delete static_cast<ArchiveReader*>(handle);
    return APL_OK;
}

APL_ENTRY int32_t AMP_GetArchiveInfo(void* handle, AMP_ArchiveInfo* info)
{
    return Guarded([&] {
        Require(handle != nullptr && info != nullptr, CodecStatus::BadRequest);
        const auto& members = static_cast<ArchiveReader*>(handle)->Members();
        info->count = std::uint32_t(members.size());
        info->members = const_cast<AMP_FileInfo*>(members.data());
        return APL_OK;
    });
}

APL_ENTRY int32_t AMP_FileDecode(void* handle, const AMP_FileInfo* member, AMP_Output* output)
{
    return Guarded([&] {
        Require(handle != nullptr && member != nullptr && output != nullptr, CodecStatus::BadRequest);
        const auto& archive = *static_cast<ArchiveReader*>(handle);
        archive.Extract(PositionOf(archive, *member), output->destination);
        return APL_OK;
    });
}

APL_ENTRY int32_t AMP_CreateArchive(const AMP_Create* create, void** handle)
{
    return Guarded([&] { return CreateArchive(create, handle); });
}

APL_ENTRY int32_t AMP_AddFiles(void* handle, const void*, const AMP_Add* add, uint64_t*)
{
    return Guarded([&] { return AddFiles(handle, add); });
}

APL_ENTRY int32_t AMP_DeleteFiles(void* handle, const AMP_Delete* request)
{
    return Guarded([&] { return DeleteFiles(handle, request); });
}
