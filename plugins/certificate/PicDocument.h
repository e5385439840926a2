#pragma once
// The document inside a plug-in certificate: a small XML subset with a fixed
// element order. Reading follows its grammar to the byte and stops at the first
// error; writing gives the text that is signed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plugins::certificate {

// Kind bits of TYPES, as the host's kind bits.
inline constexpr std::uint32_t kTypeArchive = 0x01;
inline constexpr std::uint32_t kTypeCamera = 0x02;
inline constexpr std::uint32_t kTypeDecoder = 0x04;
inline constexpr std::uint32_t kTypeEncoder = 0x08;
inline constexpr std::uint32_t kTypeCommand = 0x10;
inline constexpr std::uint32_t kTypePane = 0x20;

struct PicSupport {
    std::optional<std::string> url;
    std::optional<std::string> email;
    std::optional<std::string> phone;
};

struct PicCategory {
    std::string name;
    std::uint32_t areas = 0; // acquire 1, manage 2, edit 4, print 8, create 16, share 32
};

struct PicHash {
    std::int64_t bytesHashed = 0;
    std::string type;
    std::optional<std::string> value;
};

struct PicDocument {
    std::string version;
    std::optional<std::string> creator;
    std::int32_t year = 0, month = 0, day = 0;
    std::optional<std::string> comment;
    std::optional<std::string> developerName;
    std::optional<PicSupport> support;
    std::optional<std::string> plugInName;
    std::uint32_t types = 0;
    std::optional<std::vector<PicCategory>> categories;
    std::optional<PicHash> hash;
    std::optional<std::string> certification;

    // Empty with the position and reason of the first error in `error`.
    static std::optional<PicDocument> Read(const std::string& text, std::string* error = nullptr);
    std::string Write() const;
};

} // namespace plugins::certificate
