// Stands in for the desktop's opener in tests: writes each argument it got on
// a line of its own into the file named by KORVANE_OPEN_RECORD.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const char* record = std::getenv("KORVANE_OPEN_RECORD");
    if (record == nullptr)
        return 2;
    std::FILE* f = std::fopen(record, "a");
    if (f == nullptr)
        return 3;
    for (int i = 1; i < argc; ++i)
        std::fprintf(f, "%s\n", argv[i]);
    std::fclose(f);
    return 0;
}
