#include "plugins/certificate/CertificateTable.h"
#include "plugins/certificate/CrcRegister.h"
#include "plugins/certificate/PicCertificate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace plugins::certificate;

TEST(CrcRegister, IsCrc32Mpeg2)
{
    CrcRegister crc;
    crc.Add("abc", 3);
    EXPECT_EQ(crc.Value(), 0x9B73448Cu);
    EXPECT_EQ(crc.Text(), "9B73448C");
    EXPECT_EQ(CrcRegister::FromText("9B73448C"), 0x9B73448Cu);
    EXPECT_FALSE(CrcRegister::FromText("not hex"));
}

TEST(RsaKeys, BlocksAreCutAndPaddedAsPkcs1Type1)
{
    const auto key = RsaPrivateKey::Generate(512);
    ASSERT_TRUE(key);
    EXPECT_FALSE(RsaPrivateKey::Generate(507));
    EXPECT_FALSE(RsaPrivateKey::Generate(1025));
    const std::vector<std::uint8_t> text(54, 'x');
    std::vector<std::uint8_t> blocks;
    ASSERT_EQ(key->Encrypt(text, blocks), kRsaOk);
    EXPECT_EQ(blocks.size(), 128u); // 53 + 1 bytes need two 64-byte blocks
    std::vector<std::uint8_t> plain;
    ASSERT_EQ(RsaPublicDecrypt(key->PublicRecord(), blocks, plain), kRsaOk);
    EXPECT_EQ(plain, text);
    const auto other = RsaPrivateKey::Generate(512);
    EXPECT_EQ(RsaPublicDecrypt(other->PublicRecord(), blocks, plain), kRsaBadData);
    blocks.pop_back();
    EXPECT_EQ(RsaPublicDecrypt(key->PublicRecord(), blocks, plain), kRsaBadLength);
    EXPECT_EQ(BuiltInPublicKey().bits, 1024);
}

class CertificateFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/korvane-certificate-XXXXXX";
        ASSERT_TRUE(::mkdtemp(folder));
        m_folder = folder;
        m_path = m_folder + "/module.apl";
        std::filesystem::copy_file("/proc/self/exe", m_path);
        m_key = RsaPrivateKey::Generate(1024);
        m_document.version = "1.0.0.0";
        m_document.creator = "Tests";
        m_document.developerName = "Korvane";
        m_document.types = APL_KIND_DECODER;
        m_document.certification = "Certified";
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string m_folder;
    std::string m_path;
    std::unique_ptr<RsaPrivateKey> m_key;
    PicDocument m_document;
};

TEST_F(CertificateFile, ACertifiedFileLoadsAndMatchesItsChecksum)
{
    std::uint32_t crcBefore = 0;
    std::uint64_t bytesBefore = 0;
    ASSERT_EQ(ComputeFileCrc(m_path, crcBefore, bytesBefore), kPicOk);
    ASSERT_EQ(CertifyFile(*m_key, m_document, m_path, true), kPicOk);
    ASSERT_EQ(CertifyFile(*m_key, m_document, m_path, true), kPicOk);
    EXPECT_EQ(CertificateTable::Read(m_path)->Entries().size(), 1u);

    PicDocument loaded;
    ASSERT_EQ(LoadCertificate(m_key->PublicRecord(), m_path, loaded), kPicOk);
    EXPECT_EQ(loaded.plugInName, "module.apl");
    EXPECT_EQ(loaded.hash->type, "CRC32");
    EXPECT_EQ(CheckChecksum(loaded, m_path), kPicOk);
    std::uint32_t crc = 0;
    std::uint64_t bytes = 0;
    ASSERT_EQ(ComputeFileCrc(m_path, crc, bytes), kPicOk);
    EXPECT_EQ(crc, crcBefore);
    EXPECT_EQ(bytes, bytesBefore);

    EXPECT_EQ(LoadCertificate(RsaPrivateKey::Generate(1024)->PublicRecord(), m_path, loaded), kPicCannotDecode);
    PicDocument altered = loaded;
    altered.hash->bytesHashed += 1;
    EXPECT_EQ(CheckChecksum(altered, m_path), kPicByteCountDiffers);
    altered.hash.reset();
    EXPECT_EQ(CheckChecksum(altered, m_path), kPicChecksumDiffers);

    ASSERT_EQ(RemoveCertificate(m_path), kPicOk);
    EXPECT_EQ(LoadCertificate(m_key->PublicRecord(), m_path, loaded), kPicNoCertificate);
    ASSERT_EQ(ComputeFileCrc(m_path, crc, bytes), kPicOk);
    EXPECT_EQ(crc, crcBefore);
    EXPECT_EQ(std::filesystem::file_size(m_path), bytesBefore);
    EXPECT_EQ(LoadCertificate(m_key->PublicRecord(), m_folder + "/absent.apl", loaded), kPicCannotOpen);
}

TEST_F(CertificateFile, AChangedImageNoLongerMatches)
{
    ASSERT_EQ(CertifyFile(*m_key, m_document, m_path, true), kPicOk);
    {
        std::fstream file(m_path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(100);
        file.put('\x7F');
    }
    PicDocument loaded;
    ASSERT_EQ(LoadCertificate(m_key->PublicRecord(), m_path, loaded), kPicOk);
    EXPECT_EQ(CheckChecksum(loaded, m_path), kPicChecksumDiffers);
}

TEST_F(CertificateFile, OtherEntriesArePassedOverAndKept)
{
    std::optional<CertificateTable> table = CertificateTable::Read(m_path);
    CertificateEntry signature;
    signature.tag = 0x1234;
    signature.payload = {1, 2, 3};
    table->Add(signature);
    ASSERT_TRUE(table->Write(m_path));
    PicDocument loaded;
    EXPECT_EQ(LoadCertificate(m_key->PublicRecord(), m_path, loaded), kPicNoCertificate);
    ASSERT_EQ(CertifyFile(*m_key, m_document, m_path, false), kPicOk);
    EXPECT_EQ(LoadCertificate(m_key->PublicRecord(), m_path, loaded), kPicOk);
    EXPECT_FALSE(loaded.hash);
    table = CertificateTable::Read(m_path);
    ASSERT_EQ(table->Entries().size(), 2u);
    EXPECT_EQ(table->Entries()[0].payload, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ((std::filesystem::status(m_path).permissions() & std::filesystem::perms::owner_exec),
              std::filesystem::perms::owner_exec);
}

} // namespace
