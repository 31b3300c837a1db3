#pragma once
/// The host's static toolbox, shared by host code and scripts: files and folders, gzip and zip
/// archives, md5 digests, text in other encodings, and the leading-byte offset of bundle files
/// with the native payload transforms it rests on.
///
/// Everything runs on the main thread unless its comment says otherwise. Failures are exceptions
/// of core/error.h: Engine::IoError for the file system, Engine::DataError for data that does not
/// have its expected form, Engine::ArgumentError for a value the caller should not have passed.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace Korvane {

class Util {
public:
    Util() = delete;

    // Files and folders --------------------------------------------------------------------------

    /// Creates the folder that `path` lies in, with every missing level.
    static void EnsureHaveDir(const std::string& path);
    /// Writes `bytes`, gzip-compressed when `compress`, creating the folders and replacing any
    /// file at `path`. The data goes beside its place first and is renamed over it, so a kill
    /// leaves the old file or the new one, never half of it.
    static void WriteFile(const std::string& path, Engine::ByteSpan bytes, bool compress);
    /// Writes UTF-8 without a byte-order mark, or the gzip of that when `compress`.
    static void WriteTextFile(const std::string& path, std::string_view content, bool compress);
    /// The whole file as UTF-8 text. A UTF-8, UTF-16 or UTF-32 byte-order mark selects that
    /// encoding and is dropped; without one the file is UTF-8. Invalid sequences become U+FFFD.
    static std::string GetFileText(const std::string& path);
    /// Length in bytes.
    static int64_t fileSize(const std::string& file);
    /// Does nothing when there is no file at `path`.
    static void DeleteFile(const std::string& path);
    /// Deletes the folder with everything below it; does nothing when there is none.
    static void DeleteDir(const std::string& path);
    /// Copies a folder tree, entries in name order. A file whose name contains one of `ignores`
    /// is left out; folders are always entered. With `addMD5Extension` each copy is named
    /// "<name>.<md5 of the content>" and written only when that file is missing or differs, so a
    /// second run over an unchanged tree writes nothing.
    static void DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName,
                              const std::vector<std::string>& ignores = {}, bool addMD5Extension = false);
    /// Whether PackZip leaves the file out: development and editor files, and hidden ones.
    static bool IsIgnoreFile(const std::string& path);
    /// Copies from the current position of `src` to its end, 4096 bytes at a time.
    static void CopyTo(std::istream& src, std::ostream& dest);

    // Compression --------------------------------------------------------------------------------
    // gzip is one member at deflate level 6. Reading accepts members back to back and raises
    // Engine::DataError for anything that is not complete gzip data, including an empty buffer.

    static Engine::Bytes Zip(std::string_view str);
    static Engine::Bytes Zip(Engine::ByteSpan bytes);
    /// The decompressed bytes as UTF-8 text; a leading byte-order mark stays as U+FEFF.
    static std::string Unzip(Engine::ByteSpan bytes);
    /// Safe on any thread: the socket's receive threads call it.
    static Engine::Bytes UnzipBytes(Engine::ByteSpan bytes);
    /// Archives every file below `targetDir` (level 6), entries named by their path below it.
    /// Files whose path contains "release.zip" or "develop.zip" are left out, so an archive of
    /// that name written into the folder itself does not end up in the next one.
    static void ZipFolder(const std::string& targetDir, const std::string& zipFile);
    /// Archives every file below `source` that IsIgnoreFile keeps, entries named by their path
    /// below it with "/" between folders.
    static void PackZip(const std::string& source, const std::string& target);

    // Device -------------------------------------------------------------------------------------

    /// The device's system language as the engine names it ("English", "ChineseSimplified",
    /// "Unknown" ...).
    static std::string GetLocalLanguage();

    // Hashing ------------------------------------------------------------------------------------
    // An md5 text is the digest as 32 lower-case hexadecimal digits.

    /// md5 of the UTF-8 bytes of `source`.
    static std::string md5(std::string_view source);
    static std::string md5ForBytes(Engine::ByteSpan data);
    /// Raises Engine::IoError "md5file() fail, error:<reason>" when the file cannot be read.
    static std::string md5file(const std::string& file);
    /// md5(source), computed once per text for the life of the process. Main thread only: the
    /// cache has no lock.
    static std::string MD5Path(const std::string& source);
    /// The text that MD5Path turned into `md5`, or `md5` itself when it produced none. Main
    /// thread only.
    static std::string MD5ToPath(const std::string& md5);

    // Encoded text -------------------------------------------------------------------------------
    // GBK counts ASCII as 1 byte and Chinese as 2; a character it lacks counts as one "?".

    static int32_t GetGBLength(std::string_view utf8String);
    /// The leading part of the text that fits in `limit` GBK bytes; a character cut in half is
    /// dropped. A negative limit raises Engine::ArgumentError.
    static std::string GetStringByLimit(std::string_view utf8String, int32_t limit);
    /// "a.b" of "a.b.c"; a text without "." raises Engine::ArgumentError.
    static std::string GetBaseVersion(std::string_view version);
    /// What follows the last "_"; the whole text when it has none.
    static std::string Uid(std::string_view uid);
    /// Standard Base64 with "=" padding; whitespace is skipped. Anything else raises
    /// Engine::DataError.
    static Engine::Bytes FromBase64String(std::string_view str);

    // Bundle offset and payload transforms -------------------------------------------------------
    // A bundle's file name is the text behind the last "/" without its last extension, as ASCII
    // with "?" for every other character. Its offset is computed from its escaped form (see
    // framework/name_offset.h); it is 0 for an empty name, otherwise below the escaped length.

    /// Number of leading bytes in front of the data of the bundle file `name` (a name or a path).
    static int32_t Offset(std::string_view name);
    /// The leading Offset(name) bytes of the escaped file name.
    static Engine::Bytes NameBytes(std::string_view name);
    static int32_t ComputeHash(Engine::ByteSpan data);
    /// The payload transforms of the scripting library, resolved by name on first use; a missing
    /// entry raises Engine::Error. An empty buffer comes back as it is. Strip runs on the socket's
    /// receive threads too; Strip(Escape(x)) == x.
    static Engine::Bytes Escape(Engine::Bytes content);
    static Engine::Bytes Strip(Engine::Bytes content);
    /// The raw native entries for host code, under the native buffer contract of
    /// script/payload.h: the result is malloc'ed and the caller frees it.
    static unsigned char* escape(const unsigned char* content, int32_t len, int32_t* outlen);
    static unsigned char* strip(const unsigned char* content, int32_t len, int32_t* outlen);
};

}  // namespace Korvane
