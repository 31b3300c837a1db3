/*
 * Reads and writes the bundle file: a fixed header, an index of entries, then the data of all
 * entries in one block. Opening goes through one routine that checks header, sizes, checksum and
 * entries in that order; callers only supply a way to fetch the index bytes, from memory or from a
 * file. Entry data is read later, one entry at a time, and checked against its own checksum.
 * BundleWriter produces the same layout, so the two halves must change together. Read failures are
 * returned as error texts, not thrown.
 */
#include "engine/assets/bundle_format.h"

#include <zlib.h>

#include "core/error.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>

namespace Engine {

namespace {

using namespace BundleFormat;

/// Reads little-endian fields from a span, failing once a read would pass its end.
class Reader {
public:
    explicit Reader(ByteSpan bytes) : bytes_(bytes) {}
    bool Ok() const { return ok_; }
    // The lowest byte comes first: bytes 0x34 0x12 with width 2 give 0x34 | 0x12 << 8 = 0x1234.
    // Each byte is widened to 64 bits before the shift, which goes up to 56 for width 8. After a
    // failed read this gives 0.
    uint64_t Read(int width) {
        if (!Need(width)) return 0;
        uint64_t value = 0;
        for (int i = 0; i < width; ++i)
            value |= uint64_t{bytes_[pos_ + i]} << (8 * i);
        pos_ += width;
        return value;
    }
    std::string Text(uint64_t length) {
        if (length > kMaxNameLength || !Need(length)) return {};
        std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return text;
    }
    size_t Remaining() const { return bytes_.size() - pos_; }

private:
    // Failure sticks: once a read does not fit, all later ones are refused, so a caller can read a
    // whole record and ask Ok once. Comparing with the bytes left, instead of adding to `pos_`,
    // cannot overflow on a huge count.
    bool Need(uint64_t count) {
        if (ok_ && count <= bytes_.size() - pos_) return true;
        ok_ = false;
        return false;
    }
    ByteSpan bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// The reverse of Reader::Read: 0x1234 with width 2 is written as 0x34 0x12. Bits above the width
// are dropped.
void Put(Bytes& out, uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutText(Bytes& out, const std::string& text) {
    Put(out, text.size(), 2);
    out.insert(out.end(), text.begin(), text.end());
}

// The header fields that follow the version, in file order. `crc` covers the index bytes only.
struct Header {
    uint32_t flags = 0;
    uint32_t count = 0;
    uint32_t indexSize = 0;
    uint32_t crc = 0;
    uint64_t dataSize = 0;
};

// Returns the error text, empty on success. The version is checked before any other field is
// taken, as the layout after it depends on it.
std::string ParseHeader(ByteSpan bytes, Header& header) {
    if (bytes.size() < kHeaderSize) return "truncated header";
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return "not a bundle (wrong offset?)";
    Reader r(bytes.subspan(sizeof kMagic));
    if (r.Read(4) != kVersion) return "unknown format version";
    header.flags = static_cast<uint32_t>(r.Read(4));
    header.count = static_cast<uint32_t>(r.Read(4));
    header.indexSize = static_cast<uint32_t>(r.Read(4));
    header.crc = static_cast<uint32_t>(r.Read(4));
    header.dataSize = r.Read(8);
    return {};
}

/// The smallest index record: two empty texts and the three numbers.
constexpr uint32_t kMinEntrySize = 2 + 2 + 8 + 8 + 4;

std::string ParseEntries(ByteSpan indexBytes, const Header& header, std::vector<BundleEntry>& entries) {
    // The smallest record takes 24 bytes, so a 48-byte index can hold two entries at most.
    // Checking this first keeps a damaged count from reserving a huge amount of memory.
    if (header.count > indexBytes.size() / kMinEntrySize) return "entry count beyond the index";
    entries.reserve(header.count);
    Reader r(indexBytes);
    for (uint32_t i = 0; i < header.count; ++i) {
        BundleEntry& e = entries.emplace_back();
        e.name = r.Text(r.Read(2));
        e.type = r.Text(r.Read(2));
        e.offset = r.Read(8);
        e.size = r.Read(8);
        e.crc = static_cast<uint32_t>(r.Read(4));
        // Must come before the range check, because fields that could not be read are 0 and would
        // pass it.
        if (!r.Ok()) return "truncated index";
        // The offset is tested first so that the subtraction cannot wrap. With 100 bytes of data,
        // offset 90 and size 20, only 10 bytes remain and the entry is refused.
        if (e.offset > header.dataSize || e.size > header.dataSize - e.offset) {
            return "entry '" + e.name + "' lies beyond the data";
        }
    }
    if (r.Remaining() != 0) return "index longer than its entries";
    return {};
}

/// Checks what the header and index say against the bytes the file holds after `offset`.
BundleIndexResult Build(ByteSpan headerBytes, uint64_t available, const std::string& path, uint64_t offset,
                        uint32_t expectedCrc, const std::function<std::optional<Bytes>(uint32_t)>& readIndex) {
    BundleIndexResult result;
    Header header;
    result.error = ParseHeader(headerBytes, header);
    if (!result.error.empty()) return result;
    // Both callers have made sure that `available` is at least the header size, so this does not
    // wrap. The index size is tested the same way before it is subtracted, and before `readIndex`
    // allocates that much.
    const uint64_t body = available - kHeaderSize;
    if (header.indexSize > body || header.dataSize > body - header.indexSize) {
        result.error = "sizes beyond the end of the file (truncated?)";
        return result;
    }
    std::optional<Bytes> indexBytes = readIndex(header.indexSize);
    if (!indexBytes) {
        result.error = "cannot read the index";
        return result;
    }
    // The index is verified before it is parsed. The caller's CRC is compared only afterwards, so
    // damage and a wrong but intact bundle give different errors.
    if (Crc32(*indexBytes) != header.crc) {
        result.error = "corrupt index";
        return result;
    }
    if (expectedCrc != 0 && expectedCrc != header.crc) {
        result.error = "CRC mismatch";
        return result;
    }
    // The data start is a position in the whole file, including the offset of the bundle; entry
    // offsets are relative to it.
    BundleIndex index{path, offset + kHeaderSize + header.indexSize, header.flags, header.crc, {}};
    result.error = ParseEntries(*indexBytes, header, index.entries);
    if (result.error.empty()) result.index = std::move(index);
    return result;
}

}  // namespace

// zlib takes the length as an unsigned int, so longer spans are fed in pieces of at most 1 GiB:
// 2.5 GiB takes three calls. An empty span gives zlib's starting value, 0.
uint32_t Crc32(ByteSpan bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    size_t done = 0;
    while (done < bytes.size()) {
        const auto chunk = static_cast<uInt>(std::min<size_t>(bytes.size() - done, 1u << 30));
        crc = crc32(crc, bytes.data() + done, chunk);
        done += chunk;
    }
    return static_cast<uint32_t>(crc);
}

BundleIndexResult ParseBundleIndex(ByteSpan file, uint64_t offset, uint32_t expectedCrc) {
    if (offset > file.size() || file.size() - offset < kHeaderSize) {
        return {std::nullopt, offset > file.size() ? "offset beyond the end of the file" : "truncated header"};
    }
    ByteSpan rest = file.subspan(offset);
    return Build(rest.first(kHeaderSize), rest.size(), "", offset, expectedCrc,
                 [&](uint32_t size) -> std::optional<Bytes> {
                     // In range, because Build has compared the index size with the available
                     // bytes before calling this.
                     auto bytes = rest.subspan(kHeaderSize, size);
                     return Bytes(bytes.begin(), bytes.end());
                 });
}

BundleIndexResult ReadBundleIndex(const std::string& path, uint64_t offset, uint32_t expectedCrc) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {std::nullopt, "file not found"};
    // The file is opened at its end, so the position is its size.
    const auto fileSize = static_cast<uint64_t>(in.tellg());
    if (offset > fileSize) return {std::nullopt, "offset beyond the end of the file"};
    if (fileSize - offset < kHeaderSize) return {std::nullopt, "truncated header"};
    uint8_t header[kHeaderSize];
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(reinterpret_cast<char*>(header), kHeaderSize)) return {std::nullopt, "cannot read the header"};
    return Build(ByteSpan(header, kHeaderSize), fileSize - offset, path, offset, expectedCrc,
                 [&](uint32_t size) -> std::optional<Bytes> {
                     Bytes bytes(size);
                     // Reads without a seek: the stream stands right behind the header, where the
                     // index begins.
                     if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
                     return bytes;
                 });
}

// Opens the file for each call and keeps no stream between calls, so a worker needs nothing but
// its own copy of path and data start. Of `index`, only those two fields are used.
BundleEntryResult ReadBundleEntry(const BundleIndex& index, const BundleEntry& entry) {
    std::ifstream in(index.path, std::ios::binary | std::ios::ate);
    if (!in) return {std::nullopt, "file is gone"};
    const auto fileSize = static_cast<uint64_t>(in.tellg());
    // The file may have changed since the index was read.
    if (index.dataStart > fileSize || entry.offset > fileSize - index.dataStart ||
        entry.size > fileSize - index.dataStart - entry.offset) {
        return {std::nullopt, "entry '" + entry.name + "' lies beyond the end of the file"};
    }
    Bytes bytes(entry.size);
    in.seekg(static_cast<std::streamoff>(index.dataStart + entry.offset));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(entry.size))) {
        return {std::nullopt, "cannot read entry '" + entry.name + "'"};
    }
    // Catches content that changed while the sizes still fit.
    if (Crc32(bytes) != entry.crc) return {std::nullopt, "corrupt entry '" + entry.name + "'"};
    return {std::move(bytes), {}};
}

void BundleWriter::Add(std::string name, std::string type, Bytes bytes) {
    if (name.size() > kMaxNameLength || type.size() > kMaxNameLength) {
        throw ArgumentError("bundle entry name or type longer than " + std::to_string(kMaxNameLength) + " bytes");
    }
    // The current data size is the new entry's offset, so it is taken before the bytes are
    // appended: entries of 10 and 5 bytes get offsets 0 and 10. Names are not checked for repeats.
    BundleEntry entry{std::move(name), std::move(type), data_.size(), bytes.size(), Crc32(bytes)};
    entries_.push_back(std::move(entry));
    data_.insert(data_.end(), bytes.begin(), bytes.end());
}

// The field order and widths must match ParseEntries.
Bytes BundleWriter::Index() const {
    Bytes index;
    for (const BundleEntry& e : entries_) {
        PutText(index, e.name);
        PutText(index, e.type);
        Put(index, e.offset, 8);
        Put(index, e.size, 8);
        Put(index, e.crc, 4);
    }
    return index;
}

// The value a reader may pass as the expected CRC. It covers the index only, but the index holds
// each entry's checksum, so changed data normally changes it as well.
uint32_t BundleWriter::Crc() const { return Crc32(Index()); }

// Puts `leading` in front of the bundle; a reader then has to pass its length as the offset. Entry
// offsets count from the data start, so they do not depend on it. The writer is left unchanged and
// can take more entries afterwards.
Bytes BundleWriter::Finish(ByteSpan leading) const {
    const Bytes index = Index();
    Bytes out(leading.begin(), leading.end());
    out.insert(out.end(), std::begin(kMagic), std::end(kMagic));
    Put(out, kVersion, 4);
    Put(out, flags_, 4);
    Put(out, entries_.size(), 4);
    Put(out, index.size(), 4);
    Put(out, Crc32(index), 4);
    Put(out, data_.size(), 8);
    out.insert(out.end(), index.begin(), index.end());
    out.insert(out.end(), data_.begin(), data_.end());
    return out;
}

}  // namespace Engine
