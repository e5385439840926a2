#pragma once
// RSA with PKCS#1 v1.5 blocks over inputs of any length, through OpenSSL. The
// host only ever turns certificate payloads and its exception list back into
// text with the public key; signing serves the certificate tool and the tests.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plugins::certificate {

// Result codes.
inline constexpr int kRsaOk = 0;
inline constexpr int kRsaBadData = 1025;
inline constexpr int kRsaBadLength = 1030;
inline constexpr int kRsaBadKeySize = 1031;
inline constexpr int kRsaMissing = 1039;

// The public key record: modulus length in bits, modulus and exponent
// big-endian, right-aligned in 128-byte fields.
#pragma pack(push, 1)
struct RsaPublicKeyRecord {
    std::uint16_t bits = 0;
    std::array<std::uint8_t, 128> modulus{};
    std::array<std::uint8_t, 128> exponent{};
};
#pragma pack(pop)
static_assert(sizeof(RsaPublicKeyRecord) == 258);

// The key the system checks certificates and its exception list with.
const RsaPublicKeyRecord& BuiltInPublicKey();

// Public transform of k-byte blocks, each a type-1 block checked and stripped.
int RsaPublicDecrypt(const RsaPublicKeyRecord& key, const std::vector<std::uint8_t>& input,
                     std::vector<std::uint8_t>& output);

// A private key for making certificates (never used by the programs themselves).
class RsaPrivateKey {
public:
    ~RsaPrivateKey();
    RsaPrivateKey(RsaPrivateKey&&) noexcept;
    // 508 to 1024 bits; null outside.
    static std::unique_ptr<RsaPrivateKey> Generate(int bits);
    // A key in PEM form; null when it does not read.
    static std::unique_ptr<RsaPrivateKey> FromPem(const std::string& pem);
    std::string ToPem() const;
    RsaPublicKeyRecord PublicRecord() const;
    // Pieces of at most k - 11 bytes as type-1 blocks through the private transform.
    int Encrypt(const std::vector<std::uint8_t>& input, std::vector<std::uint8_t>& output) const;

private:
    explicit RsaPrivateKey(void* key) : m_key(key) {}
    void* m_key;
};

} // namespace plugins::certificate
