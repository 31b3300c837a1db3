#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <ctime>
#include <new>

#include "core/error.h"
#include "core/text.h"
#include "framework/util.h"
#include "framework/util_detail.h"

namespace fs = std::filesystem;

namespace Korvane {
namespace {

// gzip framing around deflate, with zlib's largest window.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kGzipLevel = 6;
constexpr zip_uint32_t kArchiveLevel = 6;
constexpr int kMemoryLevel = 8;
constexpr size_t kWorkingBuffer = 512;

class Deflater {
public:
    Deflater() {
        if (deflateInit2(&stream_, kGzipLevel, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw std::bad_alloc();
        }
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    Engine::Bytes Run(Engine::ByteSpan input) {
        Engine::Bytes out;
        std::array<Bytef, kWorkingBuffer> buffer;
        size_t fed = 0;
        int flush = Z_NO_FLUSH;
        while (flush != Z_FINISH) {
            const size_t chunk = std::min(kWorkingBuffer, input.size() - fed);
            stream_.next_in = const_cast<Bytef*>(input.data() + fed);
            stream_.avail_in = static_cast<uInt>(chunk);
            fed += chunk;
            flush = fed == input.size() ? Z_FINISH : Z_NO_FLUSH;
            do {
                stream_.next_out = buffer.data();
                stream_.avail_out = static_cast<uInt>(buffer.size());
                deflate(&stream_, flush);  // cannot fail with a valid stream and room to write
                out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - stream_.avail_out));
            } while (stream_.avail_out == 0);
        }
        return out;
    }

private:
    z_stream stream_{};
};

class Inflater {
public:
    Inflater() {
        if (inflateInit2(&stream_, kGzipWindowBits) != Z_OK) throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // The output grows only by what zlib actually produced; no size written in the data is trusted.
    Engine::Bytes Run(Engine::ByteSpan input) {
        if (input.empty()) throw Engine::DataError("The gzip data is empty");
        Engine::Bytes out;
        std::array<Bytef, kWorkingBuffer> buffer;
        size_t fed = 0;
        for (;;) {
            if (stream_.avail_in == 0 && fed < input.size()) {
                const size_t chunk = std::min<size_t>(UINT_MAX, input.size() - fed);
                stream_.next_in = const_cast<Bytef*>(input.data() + fed);
                stream_.avail_in = static_cast<uInt>(chunk);
                fed += chunk;
            }
            stream_.next_out = buffer.data();
            stream_.avail_out = static_cast<uInt>(buffer.size());
            const int result = inflate(&stream_, Z_NO_FLUSH);
            out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - stream_.avail_out));
            const bool inputLeft = stream_.avail_in > 0 || fed < input.size();
            if (result == Z_STREAM_END) {
                if (!inputLeft) return out;
                inflateReset(&stream_);  // another member follows
            } else if (result == Z_MEM_ERROR) {
                throw std::bad_alloc();
            } else if (result == Z_DATA_ERROR || result == Z_NEED_DICT || result == Z_STREAM_ERROR) {
                throw Engine::DataError(std::string("The gzip data is not valid: ") +
                                        (stream_.msg ? stream_.msg : "unexpected dictionary"));
            } else if (!inputLeft && stream_.avail_out > 0) {
                throw Engine::DataError("The gzip data ends before its last member is complete");
            }
        }
    }

private:
    z_stream stream_{};
};

}  // namespace

Engine::Bytes Util::Zip(std::string_view str) { return Zip(Engine::AsBytes(str)); }

Engine::Bytes Util::Zip(Engine::ByteSpan bytes) { return Deflater().Run(bytes); }

std::string Util::Unzip(Engine::ByteSpan bytes) {
    return Engine::Text::SanitizeUtf8(Engine::AsText(UnzipBytes(bytes)));
}

Engine::Bytes Util::UnzipBytes(Engine::ByteSpan bytes) { return Inflater().Run(bytes); }

namespace {

// libzip's default deflate level.
constexpr zip_uint32_t kDefaultLevel = 0;
// What a zip file with no entries consists of: its end record alone. libzip writes no file then.
constexpr std::array<uint8_t, 22> kEmptyArchive = {'P', 'K', 5, 6};

/// A zip archive being written; the entries are read from their files when it closes.
class ArchiveWriter {
public:
    explicit ArchiveWriter(const fs::path& file) : file_(file) {
        int code = 0;
        zip_ = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (!zip_) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            const std::string reason = zip_error_strerror(&error);
            zip_error_fini(&error);
            throw Engine::IoError("Could not create the archive " + file.string() + ": " + reason);
        }
    }
    ~ArchiveWriter() {
        if (zip_) zip_discard(zip_);
    }
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    void Add(const fs::path& file, const std::string& entryName, zip_uint32_t level) {
        zip_source_t* source = zip_source_file(zip_, file.c_str(), 0, -1);
        if (!source) Fail("Could not read " + file.string());
        const zip_int64_t index = zip_file_add(zip_, entryName.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            Fail("Could not add " + entryName);
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(zip_, at, ZIP_CM_DEFLATE, level) != 0 ||
            zip_file_set_mtime(zip_, at, std::time(nullptr), 0) != 0) {
            Fail("Could not set up the entry " + entryName);
        }
        ++entries_;
    }

    void Close() {
        if (zip_close(zip_) != 0) Fail("Could not write the archive " + file_.string());
        zip_ = nullptr;
        if (entries_ == 0) UtilDetail::ReplaceFile(file_, kEmptyArchive);
    }

private:
    [[noreturn]] void Fail(const std::string& what) { throw Engine::IoError(what + ": " + zip_strerror(zip_)); }

    fs::path file_;
    zip_t* zip_ = nullptr;
    size_t entries_ = 0;
};

// Removes a trailing separator, which would otherwise count as a path element of its own.
fs::path FolderPath(const std::string& folder) {
    fs::path path(folder);
    return path.has_filename() ? path : path.parent_path();
}

void WriteArchive(const std::string& folder, const std::string& archive, zip_uint32_t level,
                  const std::function<bool(const fs::path&)>& keep) {
    const fs::path root = FolderPath(folder);
    try {
        fs::remove(archive);
        ArchiveWriter writer(archive);
        UtilDetail::ForEachFile(root, [&](const fs::path& file) {
            if (keep(file)) writer.Add(file, file.lexically_relative(root).generic_string(), level);
        });
        writer.Close();
    } catch (const fs::filesystem_error& error) {
        UtilDetail::RaiseIo(error);
    }
}

}  // namespace

void Util::ZipFolder(const std::string& targetDir, const std::string& zipFile) {
    WriteArchive(targetDir, zipFile, kArchiveLevel, [](const fs::path& file) {
        const std::string path = file.string();
        return !Engine::Text::Contains(path, "release.zip") && !Engine::Text::Contains(path, "develop.zip");
    });
}

void Util::PackZip(const std::string& source, const std::string& target) {
    WriteArchive(source, target, kDefaultLevel, [](const fs::path& file) { return !IsIgnoreFile(file.string()); });
}

}  // namespace Korvane
