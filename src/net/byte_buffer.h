#pragma once
/// The codec of the game server protocol's fields and of the scripts' own binary messages:
/// big-endian numbers, strings with a 16-bit byte count, and byte runs, read and written at one
/// shared position of an in-memory stream.
///
/// A buffer is either growable (made empty) or fixed (made over given bytes: it can be read and
/// overwritten in place, never extended). Not synchronised: one thread uses a buffer at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/bytes.h"

namespace Korvane {

/// The bytes of a buffer with its one position. Reads and writes of the owning buffer advance it.
class MemoryStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(Engine::Bytes bytes) : data_(std::move(bytes)), fixed_(true) {}

    int64_t Length() const { return static_cast<int64_t>(data_.size()); }
    int64_t Position() const { return position_; }
    /// Any position from 0 up; a write past the end of a growable stream fills the gap with 0.
    void SetPosition(int64_t position);
    /// Truncates or extends (with 0); the position is kept inside the new length.
    void SetLength(int64_t length);
    bool CanGrow() const { return !fixed_; }

    /// Writes at the position and advances it. A fixed stream raises Engine::IoError when the
    /// bytes do not fit, and then writes nothing.
    void Write(Engine::ByteSpan bytes);
    /// Up to `count` bytes from the position, fewer when fewer remain.
    Engine::ByteSpan ReadSome(int64_t count);
    /// Exactly `count` bytes, or Engine::DataError "end of data" with nothing consumed.
    Engine::ByteSpan ReadExactly(int64_t count);
    int64_t Remaining() const { return position_ < Length() ? Length() - position_ : 0; }

    const Engine::Bytes& Data() const { return data_; }

private:
    Engine::Bytes data_;
    int64_t position_ = 0;
    bool fixed_ = false;
};

class ByteBuffer {
public:
    /// The longest string that WriteString takes: its count is 16 bits.
    static constexpr size_t kMaxStringBytes = 65535;

    ByteBuffer() : stream(std::make_shared<MemoryStream>()) {}
    explicit ByteBuffer(Engine::Bytes bytes) : stream(std::make_shared<MemoryStream>(std::move(bytes))) {}
    static std::shared_ptr<ByteBuffer> Create() { return std::make_shared<ByteBuffer>(); }

    void WriteByte(uint8_t v);
    void WriteShort(int16_t v);
    void WriteUShort(uint16_t v);
    void WriteInt(int32_t v);
    void WriteUInt(uint32_t v);
    void WriteLong(int64_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    /// A 16-bit byte count, then the UTF-8 bytes. A text above kMaxStringBytes raises
    /// Engine::ArgumentError and writes nothing.
    void WriteString(std::string_view v);
    /// A 32-bit byte count, then the bytes.
    void WriteBytes(Engine::ByteSpan v);
    void WriteRawBytes(Engine::ByteSpan v);

    uint8_t ReadByte();
    int16_t ReadShort();
    uint16_t ReadUShort();
    int32_t ReadInt32();
    int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    /// The count, then up to that many bytes (fewer when the stream ends), invalid UTF-8 replaced.
    std::string ReadString();
    /// A signed 32-bit count, then up to that many bytes; a negative count is Engine::DataError.
    Engine::Bytes ReadBytes();
    /// Up to `count` bytes; a negative count raises Engine::ArgumentError.
    Engine::Bytes ReadBytes(int32_t count);

    /// A copy of the whole stream, whatever its position.
    Engine::Bytes ToBytes() const;
    /// The stream holds every byte at once; kept for scripts that flush before reading back.
    void Flush() const {}
    /// Drops the stream: any later use raises Engine::InvalidOperationError.
    void Close() { stream.reset(); }

    /// Shared with the scripts, which may replace it.
    std::shared_ptr<MemoryStream> stream;

private:
    MemoryStream& Stream() const;
    template <class U>
    void WriteBig(U bits);
    template <class U>
    U ReadBig();
};

}  // namespace Korvane
