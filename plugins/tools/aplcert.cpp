// aplcert: makes and shows the certificates that follow a plug-in module's ELF
// image. A certificate tells who certified a module and whether the file is the
// one certified; it proves nothing about the code.
//
//   aplcert keygen KEY.pem
//   aplcert sign --key KEY.pem --developer NAME --types ID,IE,AR,DC,CX,PX
//                [--verdict Certified|Uncertified] [--creator TEXT] FILE.apl
//   aplcert show [--key KEY.pem] FILE.apl     (without --key: the program's own key)
//   aplcert remove FILE.apl

#include "plugins/certificate/PicCertificate.h"

#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace plugins::certificate;

const std::map<std::string, std::uint32_t> kTypes = {{"AR", APL_KIND_ARCHIVE}, {"DC", APL_KIND_CAMERA},
                                                     {"ID", APL_KIND_DECODER}, {"IE", APL_KIND_ENCODER},
                                                     {"CX", APL_KIND_COMMAND}, {"PX", APL_KIND_PANE}};

int Usage()
{
    std::cerr << "usage: aplcert keygen KEY.pem | sign --key KEY.pem --developer NAME --types ID,IE,... "
                 "[--verdict Certified|Uncertified] [--creator TEXT] FILE | show [--key KEY.pem] FILE | remove FILE\n";
    return 2;
}

std::unique_ptr<RsaPrivateKey> ReadKey(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream pem;
    pem << file.rdbuf();
    return RsaPrivateKey::FromPem(pem.str());
}

int KeyGen(const std::string& path)
{
    const auto key = RsaPrivateKey::Generate(1024);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (!key || fd < 0) {
        std::cerr << "aplcert: cannot make " << path << "\n";
        return 1;
    }
    const std::string pem = key->ToPem();
    const bool written = ::write(fd, pem.data(), pem.size()) == static_cast<ssize_t>(pem.size());
    ::close(fd);
    return written ? 0 : 1;
}

int Sign(const std::map<std::string, std::string>& options, const std::string& file)
{
    const auto key = options.count("--key") ? ReadKey(options.at("--key")) : nullptr;
    if (!key || !options.count("--developer") || !options.count("--types"))
        return Usage();
    PicDocument document;
    document.version = "1.0.0.0";
    document.creator = options.count("--creator") ? options.at("--creator") : "aplcert";
    const std::time_t now = std::time(nullptr);
    const std::tm* today = std::gmtime(&now);
    document.year = today->tm_year + 1900;
    document.month = today->tm_mon + 1;
    document.day = today->tm_mday;
    document.developerName = options.at("--developer");
    std::stringstream types(options.at("--types"));
    for (std::string type; std::getline(types, type, ',');) {
        if (!kTypes.count(type))
            return Usage();
        document.types |= kTypes.at(type);
    }
    document.certification = options.count("--verdict") ? options.at("--verdict") : "Certified";
    const int result = CertifyFile(*key, document, file, true);
    if (result != kPicOk)
        std::cerr << "aplcert: cannot certify " << file << " (" << result << ")\n";
    return result == kPicOk ? 0 : 1;
}

int Show(const std::map<std::string, std::string>& options, const std::string& file)
{
    RsaPublicKeyRecord key = BuiltInPublicKey();
    if (options.count("--key")) {
        const auto privateKey = ReadKey(options.at("--key"));
        if (!privateKey)
            return Usage();
        key = privateKey->PublicRecord();
    }
    PicDocument document;
    if (const int result = LoadCertificate(key, file, document); result != kPicOk) {
        std::cout << "no readable certificate (" << result << ")\n";
        return 1;
    }
    std::cout << "plug-in: " << document.plugInName.value_or("") << "\n"
              << "developer: " << document.developerName.value_or("") << "\n"
              << "certification: " << document.certification.value_or("") << "\n"
              << "types:";
    for (const auto& [name, bit] : kTypes)
        if (document.types & bit)
            std::cout << " " << name;
    const int checksum = CheckChecksum(document, file);
    std::cout << "\nchecksum: " << (checksum == kPicOk ? "matches" : "differs") << "\n";
    return checksum == kPicOk ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    const std::string command = argv[1];
    std::map<std::string, std::string> options;
    int position = 2;
    for (; position + 1 < argc && std::string(argv[position]).starts_with("--"); position += 2)
        options[argv[position]] = argv[position + 1];
    if (position != argc - 1)
        return Usage();
    const std::string file = argv[position];
    if (command == "keygen")
        return KeyGen(file);
    if (command == "sign")
        return Sign(options, file);
    if (command == "show")
        return Show(options, file);
    if (command == "remove")
        return RemoveCertificate(file) == kPicOk ? 0 : 1;
    return Usage();
}
