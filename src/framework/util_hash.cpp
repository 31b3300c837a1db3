/*
 * Computes lower-case hexadecimal MD5 text for strings, byte spans and files, and keeps a two-way
 * table between paths and their digests. An Md5 object serves one digest: it is created, fed bytes
 * and read through Text() once. MD5Path fills both maps of the shared table, and MD5ToPath can
 * turn back just the digests that came through it.
 */
#include <openssl/evp.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <new>
#include <unordered_map>

#include "core/error.h"
#include "framework/util.h"

namespace Korvane {
namespace {

class Md5 {
public:
    Md5() : context_(EVP_MD_CTX_new()) {
        if (!context_) throw std::bad_alloc();
        if (EVP_DigestInit_ex(context_, EVP_md5(), nullptr) != 1) {
            // A constructor that throws gets no destructor call, so the context has to be freed
            // here.
            EVP_MD_CTX_free(context_);
            throw Engine::Error("The MD5 digest is not available");
        }
    }
    ~Md5() { EVP_MD_CTX_free(context_); }
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void Update(const void* data, size_t size) { EVP_DigestUpdate(context_, data, size); }

    /// Lower-case hexadecimal, most significant digit first.
    std::string Text() {
        // Finalising ends the digest, so Text() is called once, with no Update after it. MD5 gives
        // 16 bytes, hence 32 characters; a byte 0xAF adds 'a', then 'f'.
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
        unsigned int size = 0;
        EVP_DigestFinal_ex(context_, digest.data(), &size);
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string text;
        text.reserve(size_t{size} * 2);
        for (unsigned int i = 0; i < size; ++i) {
            text += kDigits[digest[i] >> 4];
            text += kDigits[digest[i] & 0x0F];
        }
        return text;
    }

private:
    EVP_MD_CTX* context_;
};

struct PathDigests {
    std::unordered_map<std::string, std::string> cachedMD5;
    std::unordered_map<std::string, std::string> md5ToPath;
};

// Never destroyed, so a call during exit still finds it.
PathDigests& Digests() {
    static auto* digests = new PathDigests;
    return *digests;
}

}  // namespace

std::string Util::md5(std::string_view source) { return md5ForBytes(Engine::AsBytes(source)); }

std::string Util::md5ForBytes(Engine::ByteSpan data) {
    Md5 digest;
    digest.Update(data.data(), data.size());
    return digest.Text();
}

std::string Util::md5file(const std::string& file) {
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw Engine::IoError("Could not open " + file + ": " + std::strerror(errno));
        Md5 digest;
        std::array<char, 65536> buffer;
        // The last, shorter read fails yet still delivers bytes, which gcount() reports: 70000
        // bytes arrive as 65536, then 4464 with the stream failed, then 0, which ends the loop.
        while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
            digest.Update(buffer.data(), static_cast<size_t>(in.gcount()));
        }
        // End of file fails the stream too; bad() singles out a real read error.
        if (in.bad()) throw Engine::IoError("Could not read " + file);
        return digest.Text();
    } catch (const std::exception& error) {
        throw Engine::IoError(std::string("md5file() fail, error:") + error.what());
    }
}

std::string Util::MD5Path(const std::string& source) {
    PathDigests& digests = Digests();
    if (const auto found = digests.cachedMD5.find(source); found != digests.cachedMD5.end()) return found->second;
    std::string digest = md5(source);
    digests.cachedMD5.emplace(source, digest);
    // emplace keeps an existing entry, so the first path stored under a digest stays.
    digests.md5ToPath.emplace(digest, source);
    return digest;
}

std::string Util::MD5ToPath(const std::string& md5) {
    const PathDigests& digests = Digests();
    const auto found = digests.md5ToPath.find(md5);
    // An unknown digest comes back unchanged, and the match is exact, so upper-case digits miss.
    return found != digests.md5ToPath.end() ? found->second : md5;
}

}  // namespace Korvane
