#pragma once
// The document inside a plug-in certificate: a small XML subset with a fixed
// element order. Reading follows its grammar to the byte and stops at the first
// error; writing gives the text that is signed.

#include "plugins/host/contract/AplCommon.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plugins::certificate {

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
    std::uint32_t types = 0; // the host's kind bits (APL_KIND_*)
    std::optional<std::vector<PicCategory>> categories;
    std::optional<PicHash> hash;
    std::optional<std::string> certification;

    // Empty with the position and reason of the first error in `error`.
    static std::optional<PicDocument> Read(const std::string& text, std::string* error = nullptr);
    std::string Write() const;
};

} // namespace plugins::certificate
