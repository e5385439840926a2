#pragma once
// Plug-in files that are registered as uncertified without any check: a list
// signed by the maker, kept in the settings store as "EL" (RSA blocks that the
// public key turns into NUL-separated file names ended by an empty name).

#include "plugins/certificate/RsaKeys.h"

#include <string>
#include <vector>

class RegSettings;

namespace plugins {

class ExceptionList {
public:
    // False when the value is missing or does not decode; the list then stays as it was.
    bool Load(const RegSettings& settings, const certificate::RsaPublicKeyRecord& key);
    // Whether the file name of `path` is listed, without regard to case.
    bool Contains(const std::string& path) const;

private:
    std::vector<std::string> m_names;
};

} // namespace plugins
