#pragma once
/// The bundle file format: a header, an index of entries, then the entry bytes, all little-endian.
/// A bundle may start at any byte offset of its file; everything below counts from that offset.
///
///     header (32 bytes)   "KVAB", version u32, flags u32, entry count u32, index size u32,
///                         index CRC-32 u32, data size u64
///     index               per entry: name length u16, name, type tag length u16, type tag,
///                         data offset u64, size u64, CRC-32 u32
///     data                the entries' bytes; an entry's offset counts from the start of data
///
/// The index CRC is the bundle's CRC: each entry carries its own, so it vouches for every byte.
/// Reading checks every size against the file before it allocates anything.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace Engine {

namespace BundleFormat {
inline constexpr char kMagic[4] = {'K', 'V', 'A', 'B'};
inline constexpr uint32_t kVersion = 1;
inline constexpr uint32_t kHeaderSize = 32;
/// The bundle holds scenes (entries tagged "scene") and no other assets.
inline constexpr uint32_t kStreamedScenes = 1u << 0;
/// Longest name or type tag, in bytes.
inline constexpr uint32_t kMaxNameLength = 4096;
}  // namespace BundleFormat

struct BundleEntry {
    std::string name;
    std::string type;
    uint64_t offset = 0;  // bytes from the start of the data area
    uint64_t size = 0;
    uint32_t crc = 0;
};

/// What opening a bundle reads: its header and index, never the entries' bytes.
struct BundleIndex {
    std::string path;        // the plain file path
    uint64_t dataStart = 0;  // absolute file position of the data area
    uint32_t flags = 0;
    uint32_t crc = 0;
    std::vector<BundleEntry> entries;
};

/// The index of the bundle at `offset` in the file, or the reason it cannot be read.
/// A non-zero `expectedCrc` must equal the bundle's CRC.
struct BundleIndexResult {
    std::optional<BundleIndex> index;
    std::string error;
};
BundleIndexResult ReadBundleIndex(const std::string& path, uint64_t offset, uint32_t expectedCrc);
/// The same over bytes in memory (the fuzzer's entry).
BundleIndexResult ParseBundleIndex(ByteSpan file, uint64_t offset, uint32_t expectedCrc);

/// An entry's bytes, checked against its CRC, or the reason they cannot be read.
struct BundleEntryResult {
    std::optional<Bytes> bytes;
    std::string error;
};
BundleEntryResult ReadBundleEntry(const BundleIndex& index, const BundleEntry& entry);

uint32_t Crc32(ByteSpan bytes);

/// Builds a bundle in memory. Entries keep the order in which they were added, so the same
/// entries give the same bytes.
class BundleWriter {
public:
    void SetFlags(uint32_t flags) { flags_ = flags; }
    void Add(std::string name, std::string type, Bytes bytes);
    /// The bundle's bytes, preceded by `leading` bytes that readers skip.
    Bytes Finish(ByteSpan leading = {}) const;
    /// The CRC of the bundle that `Finish` gives.
    uint32_t Crc() const;

private:
    Bytes Index() const;
    uint32_t flags_ = 0;
    std::vector<BundleEntry> entries_;
    Bytes data_;
};

}  // namespace Engine
