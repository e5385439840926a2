#include "plugins/certificate/RsaKeys.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <string>

namespace plugins::certificate {

namespace {

// The maker's key; its private half is kept by the maker, outside the sources.
constexpr std::uint8_t kBuiltInModulus[128] = {
    0xDB, 0x41, 0xBD, 0x94, 0x9C, 0x63, 0x2B, 0xF7, 0xA3, 0x15, 0x7F, 0x6E, 0x5A, 0x04, 0xFE, 0xCA,
    0x02, 0x6F, 0x1D, 0x49, 0xDF, 0xA9, 0xB9, 0x16, 0x0D, 0x46, 0x26, 0xDE, 0x02, 0x0A, 0xE1, 0x3D,
    0x38, 0x41, 0x13, 0xBF, 0x77, 0x04, 0xC3, 0xCB, 0xC1, 0xBA, 0x2F, 0x20, 0x2C, 0x9D, 0x3D, 0x92,
    0x82, 0x5B, 0x79, 0x10, 0x8B, 0x08, 0xFA, 0x0C, 0xC3, 0xA1, 0x64, 0xBC, 0x64, 0x30, 0x73, 0x94,
    0x4E, 0x91, 0x7C, 0x7C, 0x8E, 0x53, 0x26, 0x71, 0x44, 0x4B, 0x59, 0x03, 0x8B, 0x51, 0xF3, 0x6D,
    0xE3, 0x9C, 0x91, 0xA7, 0xF8, 0x06, 0xC9, 0x12, 0x03, 0x95, 0xBC, 0x08, 0x8B, 0xC0, 0xF5, 0xB8,
    0x1C, 0x40, 0xDA, 0x96, 0x21, 0x48, 0xB6, 0xA1, 0xC1, 0xD9, 0x60, 0x0B, 0x81, 0x10, 0xC6, 0x2A,
    0x33, 0x2D, 0xB4, 0xFA, 0xF2, 0x07, 0xF6, 0x78, 0x1F, 0xA8, 0x6D, 0xC3, 0xCD, 0xE8, 0x38, 0x71
};

constexpr std::size_t kPaddingBytes = 11;

struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using Context = std::unique_ptr<EVP_PKEY_CTX, ContextFree>;

std::size_t BytesOf(std::uint16_t bits)
{
    return (bits + 7u) / 8u;
}

Pkey PublicKeyOf(const RsaPublicKeyRecord& record)
{
    const std::size_t k = BytesOf(record.bits);
    if (k == 0 || k > record.modulus.size())
        return nullptr;
    BIGNUM* n = BN_bin2bn(record.modulus.data() + record.modulus.size() - k, static_cast<int>(k), nullptr);
    BIGNUM* e = BN_bin2bn(record.exponent.data(), static_cast<int>(record.exponent.size()), nullptr);
    OSSL_PARAM_BLD* builder = OSSL_PARAM_BLD_new();
    OSSL_PARAM* params = nullptr;
    EVP_PKEY* key = nullptr;
    if (n && e && builder && OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_N, n) &&
        OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_E, e) && (params = OSSL_PARAM_BLD_to_param(builder))) {
        Context context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
        if (context && EVP_PKEY_fromdata_init(context.get()) > 0)
            EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params);
    }
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(builder);
    BN_free(n);
    BN_free(e);
    return Pkey(key);
}

void PutRightAligned(const BIGNUM* number, std::array<std::uint8_t, 128>& field)
{
    field.fill(0);
    BN_bn2binpad(number, field.data(), static_cast<int>(field.size()));
}

} // namespace

const RsaPublicKeyRecord& BuiltInPublicKey()
{
    static const RsaPublicKeyRecord key = [] {
        RsaPublicKeyRecord record;
        record.bits = 1024;
        std::copy(std::begin(kBuiltInModulus), std::end(kBuiltInModulus), record.modulus.begin());
        record.exponent[125] = 0x01;
        record.exponent[127] = 0x01; // 65537
        return record;
    }();
    return key;
}

int RsaPublicDecrypt(const RsaPublicKeyRecord& record, const std::vector<std::uint8_t>& input,
                     std::vector<std::uint8_t>& output)
{
    output.clear();
    const Pkey key = PublicKeyOf(record);
    const std::size_t k = BytesOf(record.bits);
    if (!key || input.empty())
        return kRsaMissing;
    for (std::size_t position = 0; position < input.size(); position += k) {
        if (input.size() - position < k)
            return kRsaBadLength;
        Context context(EVP_PKEY_CTX_new(key.get(), nullptr));
        std::vector<std::uint8_t> piece(k);
        std::size_t length = piece.size();
        if (!context || EVP_PKEY_verify_recover_init(context.get()) <= 0 ||
            EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0 ||
            EVP_PKEY_verify_recover(context.get(), piece.data(), &length, input.data() + position, k) <= 0)
            return kRsaBadData;
        output.insert(output.end(), piece.begin(), piece.begin() + static_cast<long>(length));
    }
    return kRsaOk;
}

RsaPrivateKey::~RsaPrivateKey()
{
    EVP_PKEY_free(static_cast<EVP_PKEY*>(m_key));
}

RsaPrivateKey::RsaPrivateKey(RsaPrivateKey&& other) noexcept : m_key(other.m_key)
{
    other.m_key = nullptr;
}

std::unique_ptr<RsaPrivateKey> RsaPrivateKey::Generate(int bits)
{
    if (bits < 508 || bits > 1024)
        return nullptr;
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<std::size_t>(bits));
    return key ? std::unique_ptr<RsaPrivateKey>(new RsaPrivateKey(key)) : nullptr;
}

std::unique_ptr<RsaPrivateKey> RsaPrivateKey::FromPem(const std::string& pem)
{
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    return key ? std::unique_ptr<RsaPrivateKey>(new RsaPrivateKey(key)) : nullptr;
}

std::string RsaPrivateKey::ToPem() const
{
    BIO* bio = BIO_new(BIO_s_mem());
    std::string pem;
    if (bio && PEM_write_bio_PrivateKey(bio, static_cast<EVP_PKEY*>(m_key), nullptr, nullptr, 0, nullptr, nullptr)) {
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        pem.assign(data, static_cast<std::size_t>(length));
    }
    BIO_free(bio);
    return pem;
}

RsaPublicKeyRecord RsaPrivateKey::PublicRecord() const
{
    RsaPublicKeyRecord record;
    auto* key = static_cast<EVP_PKEY*>(m_key);
    BIGNUM* n = nullptr;
    BIGNUM* e = nullptr;
    if (EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_N, &n) && EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_E, &e)) {
        record.bits = static_cast<std::uint16_t>(BN_num_bits(n));
        PutRightAligned(n, record.modulus);
        PutRightAligned(e, record.exponent);
    }
    BN_free(n);
    BN_free(e);
    return record;
}

int RsaPrivateKey::Encrypt(const std::vector<std::uint8_t>& input, std::vector<std::uint8_t>& output) const
{
    output.clear();
    auto* key = static_cast<EVP_PKEY*>(m_key);
    const std::size_t k = static_cast<std::size_t>(EVP_PKEY_get_size(key));
    if (input.empty() || k <= kPaddingBytes)
        return kRsaMissing;
    for (std::size_t position = 0; position < input.size(); position += k - kPaddingBytes) {
        const std::size_t length = std::min(k - kPaddingBytes, input.size() - position);
        Context context(EVP_PKEY_CTX_new(key, nullptr));
        std::vector<std::uint8_t> block(k);
        std::size_t blockLength = block.size();
        if (!context || EVP_PKEY_sign_init(context.get()) <= 0 ||
            EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0 ||
            EVP_PKEY_sign(context.get(), block.data(), &blockLength, input.data() + position, length) <= 0 ||
            blockLength != k)
            return kRsaBadLength;
        output.insert(output.end(), block.begin(), block.end());
    }
    return kRsaOk;
}

} // namespace plugins::certificate
