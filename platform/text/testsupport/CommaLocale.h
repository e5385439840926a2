#pragma once
// A comma-decimal C locale for tests that prove our number texts ignore the
// user's locale. Debian installs no such locale by default, so one is compiled
// once into a cache folder of the build tree and shared by every test process.

#include <string>

namespace text::testsupport {

// Installs or finds the locale and points the C library at it; false when no
// comma-decimal locale can be had on this machine.
bool PrepareCommaLocale();

// The locale name to hand to setlocale once PrepareCommaLocale succeeded.
const char* CommaLocaleName();

// Switches LC_ALL to the comma locale for the life of the object and back to
// "C" afterwards.
class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // True while the C library writes "1,5" for 1.5.
    static bool Active();
};

} // namespace text::testsupport
