#pragma once
/// The protocol-buffer schemas that one Lua state has loaded, the message factory built on them and
/// the options that shape decoding. Each Lua state owns one Schema, so environments never share
/// types or options.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Engine::Script::Pb {

/// Set by pb.option; pb.clear keeps them.
struct Options {
    bool enumAsName = true;   // decode enums to value names (numbers when false)
    bool useDefaults = true;  // decode absent scalars to their defaults (nil when false)
};

/// Outcome of loading one descriptor set.
struct LoadResult {
    bool ok = true;
    std::string message;
    size_t position = 0;  // 1-based index in the set of the file record that failed
};

struct PendingSet;

class Schema {
public:
    Schema();

    /// Adds the files of a binary FileDescriptorSet. Files already in the pool are skipped, and a
    /// file may come before the files it imports. Files built before a failure stay loaded.
    LoadResult Load(std::string_view bytes);

    /// Forgets every type. Refused while an encode or decode of this schema is running, since a
    /// finalizer or metamethod could otherwise pull the descriptors from under it.
    void Clear();

    /// Look-ups by full name, with or without the leading dot; null when unknown.
    const google::protobuf::Descriptor* FindMessage(std::string_view name) const;
    const google::protobuf::EnumDescriptor* FindEnum(std::string_view name) const;

    /// Like FindMessage, but an unknown name is an ArgumentError that names it.
    const google::protobuf::Descriptor* RequireMessage(std::string_view name) const;

    /// A new, empty message of the type; it must die before the schema is cleared.
    std::unique_ptr<google::protobuf::Message> NewMessage(const google::protobuf::Descriptor* type);

    Options options;

    /// Marks a running encode or decode for as long as it lives.
    class Use {
    public:
        explicit Use(Schema& schema) : schema_(schema) { ++schema_.users_; }
        ~Use() { --schema_.users_; }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        Schema& schema_;
    };

private:
    bool BuildFile(size_t index, PendingSet& set, LoadResult& result);

    // The factory's prototypes point into the pool: it is declared after it, so it dies first.
    std::unique_ptr<google::protobuf::DescriptorPool> pool_;
    std::unique_ptr<google::protobuf::DynamicMessageFactory> factory_;
    int users_ = 0;
};

}  // namespace Engine::Script::Pb
