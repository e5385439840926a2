#pragma once
// Failure of the XMP toolkit where the mappings treat it as fatal for the
// document at hand (malformed text, a value that cannot be stored).

#include <stdexcept>
#include <string>

namespace metadata {

class XmpError : public std::runtime_error {
public:
    XmpError(const std::string& what, int code) : std::runtime_error(what), m_code(code) {}
    int Code() const { return m_code; }

private:
    int m_code;
};

} // namespace metadata
