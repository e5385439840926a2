#include "plugins/modules/qelzip/ArchiveRewrite.h"

#include "plugins/modules/codecs/CodecError.h"
#include "plugins/modules/common/AtomicFile.h"
#include "plugins/modules/qelzip/ArchiveReader.h"

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

namespace modules {

namespace {

using codecs::CodecError;
using codecs::CodecStatus;
using codecs::Require;

struct ReaderDeleter {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
struct WriterDeleter {
    void operator()(archive* writer) const { archive_write_free(writer); }
};
struct EntryDeleter {
    void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};

la_ssize_t Append(archive*, void* bytes, const void* data, size_t size)
{
    auto* output = static_cast<std::vector<std::uint8_t>*>(bytes);
    output->insert(output->end(), static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size);
    return la_ssize_t(size);
}

void Written(int status)
{
    Require(status >= ARCHIVE_WARN, CodecStatus::WriteFailed);
}

void CopyKept(archive* writer, const std::string& path, const std::set<std::uint32_t>& dropped)
{
    const std::unique_ptr<archive, ReaderDeleter> reader(archive_read_new());
    Require(reader != nullptr, CodecStatus::OutOfMemory);
    archive_read_support_format_zip(reader.get());
    Require(archive_read_open_filename(reader.get(), path.c_str(), 64 * 1024) == ARCHIVE_OK, CodecStatus::Corrupt);
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    for (std::uint32_t index = 0; (status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK; ++index) {
        if (dropped.count(index) != 0)
            continue;
        // Members are copied as they are; encrypted ones cannot be re-encrypted without the password.
        Require(archive_entry_is_encrypted(entry) == 0, CodecStatus::Unsupported);
        Written(archive_write_header(writer, entry));
        char block[64 * 1024];
        for (la_ssize_t read; (read = archive_read_data(reader.get(), block, sizeof block)) != 0;) {
            Require(read > 0, CodecStatus::Corrupt);
            Written(int(archive_write_data(writer, block, std::size_t(read))));
        }
    }
    Require(status == ARCHIVE_EOF, CodecStatus::Corrupt);
}

void AddMember(archive* writer, const NewMember& member)
{
    std::string name = member.name;
    std::replace(name.begin(), name.end(), '\\', '/');
    Require(!MemberPath(name).empty(), CodecStatus::BadRequest);
    struct stat facts;
    Require(stat(member.source.c_str(), &facts) == 0 && S_ISREG(facts.st_mode), CodecStatus::BadRequest);
    std::ifstream in(member.source, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Require(bool(in) || in.eof(), CodecStatus::BadRequest);
    const std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
    archive_entry_set_pathname_utf8(entry.get(), name.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), la_int64_t(bytes.size()));
    archive_entry_set_mtime(entry.get(), facts.st_mtime, 0);
    Written(archive_write_header(writer, entry.get()));
    Written(int(archive_write_data(writer, bytes.data(), bytes.size())));
}

} // namespace

void RewriteArchive(const std::string& path, bool existing, const std::set<std::uint32_t>& dropped,
                    const std::vector<NewMember>& added, const RewriteProgress& progress)
{
    std::vector<std::uint8_t> output;
    {
        const std::unique_ptr<archive, WriterDeleter> writer(archive_write_new());
        Require(writer != nullptr, CodecStatus::OutOfMemory);
        Written(archive_write_set_format_zip(writer.get()));
        Written(archive_write_open2(writer.get(), &output, nullptr, Append, nullptr, nullptr));
        if (existing)
            CopyKept(writer.get(), path, dropped);
        for (std::size_t i = 0; i < added.size(); ++i) {
            if (progress && !progress(std::int32_t(i), std::uint32_t(added.size())))
                throw CodecError(CodecStatus::Cancelled);
            AddMember(writer.get(), added[i]);
        }
        Written(archive_write_close(writer.get()));
    }
    WriteFileAtomically(path, output);
}

} // namespace modules
