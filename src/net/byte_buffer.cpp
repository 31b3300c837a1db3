/*
 * Encodes and decodes binary fields at one shared position of a byte array. Numbers funnel through
 * WriteBig and ReadBig, which turn them into big-endian bytes and back, while strings and byte
 * runs add a count in front. All access passes through Stream(), so a closed buffer raises an
 * error before any byte moves. Number reads demand their full width, whereas string and byte-run
 * reads settle for what is left.
 */
#include "net/byte_buffer.h"

#include <bit>
#include <cstring>

#include "core/error.h"
#include "core/text.h"

namespace Korvane {

// The position may go past the end; nothing is resized until a write happens there.
void MemoryStream::SetPosition(int64_t position) {
    if (position < 0) throw Engine::ArgumentError("MemoryStream: negative position");
    position_ = position;
}

void MemoryStream::SetLength(int64_t length) {
    if (length < 0) throw Engine::ArgumentError("MemoryStream: negative length");
    // A fixed stream accepts its present length, which changes nothing, and refuses any other.
    if (fixed_ && length != Length())
        throw Engine::NotSupportedError("MemoryStream: the stream cannot change its length");
    data_.resize(static_cast<size_t>(length));
    if (position_ > length) position_ = length;
}

void MemoryStream::Write(Engine::ByteSpan bytes) {
    const int64_t end = position_ + static_cast<int64_t>(bytes.size());
    // With 4 bytes held and the position at 6, writing 2 bytes gives end 8: the array grows to 8
    // and bytes 4 and 5 become 0. The fixed test comes before both resize and copy, so a refused
    // write leaves bytes and position as they were.
    if (end > Length()) {
        if (fixed_) throw Engine::IoError("MemoryStream: the stream cannot grow");
        data_.resize(static_cast<size_t>(end));
    }
    if (!bytes.empty()) std::memcpy(data_.data() + position_, bytes.data(), bytes.size());
    position_ = end;
}

// Returns a view into data_, not a copy. A later write or SetLength that resizes the array can
// leave the view dangling, so callers copy or decode it first.
Engine::ByteSpan MemoryStream::ReadSome(int64_t count) {
    const int64_t n = count < Remaining() ? count : Remaining();
    if (n <= 0) return {};  // the position may lie behind the end
    Engine::ByteSpan out(data_.data() + position_, static_cast<size_t>(n));
    position_ += static_cast<int64_t>(out.size());
    return out;
}

// The check precedes the read, so a failure leaves the position where it was.
Engine::ByteSpan MemoryStream::ReadExactly(int64_t count) {
    if (count > Remaining()) throw Engine::DataError("Unable to read beyond the end of the stream.");
    return ReadSome(count);
}

MemoryStream& ByteBuffer::Stream() const {
    if (!stream) throw Engine::InvalidOperationError("ByteBuffer: the buffer is closed");
    return *stream;
}

// Emits the highest byte first, whatever the machine's own byte order. For the 16-bit value 0x1234
// the shifts are 8 and then 0, giving 0x12, 0x34.
template <class U>
void ByteBuffer::WriteBig(U bits) {
    uint8_t bytes[sizeof(U)];
    for (size_t i = 0; i < sizeof(U); ++i)
        bytes[i] = static_cast<uint8_t>(bits >> (8 * (sizeof(U) - 1 - i)));
    Stream().Write(bytes);
}

template <class U>
U ByteBuffer::ReadBig() {
    Engine::ByteSpan bytes = Stream().ReadExactly(sizeof(U));
    U bits = 0;
    // Each byte pushes the earlier ones up by 8 bits: 0x12, 0x34 becomes 0x12 and then 0x1234. U
    // must be unsigned so that signed and floating types are converted only after assembly.
    for (uint8_t b : bytes)
        bits = static_cast<U>((bits << 8) | b);
    return bits;
}

void ByteBuffer::WriteByte(uint8_t v) { WriteBig<uint8_t>(v); }
void ByteBuffer::WriteShort(int16_t v) { WriteBig(static_cast<uint16_t>(v)); }
void ByteBuffer::WriteUShort(uint16_t v) { WriteBig(v); }
void ByteBuffer::WriteInt(int32_t v) { WriteBig(static_cast<uint32_t>(v)); }
void ByteBuffer::WriteUInt(uint32_t v) { WriteBig(v); }
void ByteBuffer::WriteLong(int64_t v) { WriteBig(static_cast<uint64_t>(v)); }
// The bit pattern is kept, not the numeric value: 1.0f travels as 3F 80 00 00.
void ByteBuffer::WriteFloat(float v) { WriteBig(std::bit_cast<uint32_t>(v)); }
void ByteBuffer::WriteDouble(double v) { WriteBig(std::bit_cast<uint64_t>(v)); }

void ByteBuffer::WriteString(std::string_view v) {
    if (v.size() > kMaxStringBytes) {
        throw Engine::ArgumentError("ByteBuffer.WriteString: " + std::to_string(v.size()) +
                                    " bytes do not fit a 16-bit count");
    }
    MemoryStream& s = Stream();
    // Tests count and text together. Otherwise a fixed stream with 3 bytes left would take the
    // count of a 5-byte text and then fail, leaving half a field behind.
    if (!s.CanGrow() && s.Remaining() < static_cast<int64_t>(2 + v.size()))
        throw Engine::IoError("MemoryStream: the stream cannot grow");
    WriteUShort(static_cast<uint16_t>(v.size()));
    s.Write(Engine::AsBytes(v));
}

void ByteBuffer::WriteBytes(Engine::ByteSpan v) {
    MemoryStream& s = Stream();
    // The same all-or-nothing test as in WriteString, here with a 4-byte count.
    if (!s.CanGrow() && s.Remaining() < static_cast<int64_t>(4 + v.size()))
        throw Engine::IoError("MemoryStream: the stream cannot grow");
    WriteUInt(static_cast<uint32_t>(v.size()));
    s.Write(v);
}

void ByteBuffer::WriteRawBytes(Engine::ByteSpan v) { Stream().Write(v); }

uint8_t ByteBuffer::ReadByte() { return ReadBig<uint8_t>(); }
int16_t ByteBuffer::ReadShort() { return static_cast<int16_t>(ReadBig<uint16_t>()); }
uint16_t ByteBuffer::ReadUShort() { return ReadBig<uint16_t>(); }
int32_t ByteBuffer::ReadInt32() { return static_cast<int32_t>(ReadBig<uint32_t>()); }
int64_t ByteBuffer::ReadLong() { return static_cast<int64_t>(ReadBig<uint64_t>()); }
float ByteBuffer::ReadFloat() { return std::bit_cast<float>(ReadBig<uint32_t>()); }
double ByteBuffer::ReadDouble() { return std::bit_cast<double>(ReadBig<uint64_t>()); }

std::string ByteBuffer::ReadString() {
    const uint16_t count = ReadUShort();
    // A count of 10 with 6 bytes left yields those 6 and no error.
    return Engine::Text::SanitizeUtf8(Engine::AsText(Stream().ReadSome(count)));
}

Engine::Bytes ByteBuffer::ReadBytes() {
    const int32_t count = ReadInt32();
    // The count came from the data, hence DataError; the overload below blames its caller with
    // ArgumentError. The 4 count bytes are already consumed at this point.
    if (count < 0) throw Engine::DataError("ByteBuffer.ReadBytes: negative count " + std::to_string(count));
    Engine::ByteSpan bytes = Stream().ReadSome(count);
    return Engine::Bytes(bytes.begin(), bytes.end());
}

Engine::Bytes ByteBuffer::ReadBytes(int32_t count) {
    if (count < 0) throw Engine::ArgumentError("ByteBuffer.ReadBytes: negative count " + std::to_string(count));
    Engine::ByteSpan bytes = Stream().ReadSome(count);
    return Engine::Bytes(bytes.begin(), bytes.end());
}

Engine::Bytes ByteBuffer::ToBytes() const { return Stream().Data(); }

}  // namespace Korvane
