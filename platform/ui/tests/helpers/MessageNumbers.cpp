// Registers the names given on the command line, in that order, and prints
// "<name> <number>" per line: the second process of the registered-message tests.
#include "platform/ui/wnd/RegisteredMessages.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::u16string name = QString::fromUtf8(argv[i]).toStdU16String();
        std::printf("%s %u\n", argv[i], ui::RegisterWindowMessage(name));
    }
    return 0;
}
