// Writes the number of its arguments and each argument on a line of its own
// into "<first argument>.argv".
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    std::ofstream out(std::string(argv[1]) + ".argv");
    out << argc - 1 << '\n';
    for (int i = 1; i < argc; ++i)
        out << argv[i] << '\n';
    return out ? 0 : 1;
}
