/// Loading of descriptor sets into a Lua state's pool, and type look-up by name.
#include "script/pb_schema.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <unordered_map>
#include <vector>

#include "core/error.h"
#include "core/format.h"

namespace Engine::Script::Pb {

namespace gp = google::protobuf;
using gp::internal::WireFormatLite;

/// The files of one descriptor set, in the order of the set, with what building them reached.
struct PendingSet {
    enum class State { Waiting, Building, Done };
    struct File {
        gp::FileDescriptorProto proto;
        size_t position = 0;
        State state = State::Waiting;
    };
    std::vector<File> files;
    std::unordered_map<std::string, size_t> byName;
};

namespace {

/// Keeps the first error of a build; the pool reports each one with its element.
class FirstError : public gp::DescriptorPool::ErrorCollector {
public:
    void AddError(const std::string& filename, const std::string& element, const gp::Message*, ErrorLocation,
                  const std::string& message) override {
        if (text.empty()) text = Format("{0}: {1}: {2}", filename, element, message);
    }
    std::string text;
};

/// Splits a FileDescriptorSet into its files, each with the position of its record. Fields other
/// than `file` are skipped.
bool ReadSet(std::string_view bytes, PendingSet& set, LoadResult& result) {
    gp::io::CodedInputStream in(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    constexpr uint32_t kFileTag = WireFormatLite::MakeTag(1, WireFormatLite::WIRETYPE_LENGTH_DELIMITED);
    for (;;) {
        const size_t start = static_cast<size_t>(in.CurrentPosition());
        if (start == bytes.size()) return true;
        const uint32_t tag = in.ReadTag();
        std::string record;
        uint32_t length = 0;
        bool ok = tag != 0;
        if (ok && tag == kFileTag) {
            PendingSet::File file;
            ok = in.ReadVarint32(&length) && in.ReadString(&record, static_cast<int>(length)) &&
                 file.proto.ParsePartialFromString(record);
            file.position = start + 1;
            if (ok) set.files.push_back(std::move(file));
        } else if (ok) {
            ok = WireFormatLite::SkipField(&in, tag);
        }
        if (!ok) {
            result = {false, Format("malformed descriptor set at byte {0}", start + 1), start + 1};
            return false;
        }
    }
}

std::string_view WithoutDot(std::string_view name) {
    if (!name.empty() && name.front() == '.') name.remove_prefix(1);
    return name;
}

}  // namespace

Schema::Schema() { Clear(); }

void Schema::Clear() {
    if (users_ > 0) throw InvalidOperationError("cannot clear the types while an encode or decode is running");
    factory_.reset();
    pool_ = std::make_unique<gp::DescriptorPool>();
    factory_ = std::make_unique<gp::DynamicMessageFactory>(pool_.get());
}

LoadResult Schema::Load(std::string_view bytes) {
    PendingSet set;
    LoadResult result;
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return {false, "descriptor set too large", 1};
    if (!ReadSet(bytes, set, result)) return result;
    for (size_t i = 0; i < set.files.size(); ++i)
        set.byName.emplace(set.files[i].proto.name(), i);
    for (size_t i = 0; i < set.files.size(); ++i) {
        if (!BuildFile(i, set, result)) return result;
    }
    return result;
}

/// Builds the files of the set that this one imports first, so that the set's order does not
/// matter. An import cycle is left to the pool to report.
bool Schema::BuildFile(size_t index, PendingSet& set, LoadResult& result) {
    PendingSet::File& file = set.files[index];
    if (file.state != PendingSet::State::Waiting) return true;
    file.state = PendingSet::State::Building;
    if (pool_->FindFileByName(file.proto.name()) == nullptr) {
        for (const std::string& dependency : file.proto.dependency()) {
            const auto found = set.byName.find(dependency);
            if (found != set.byName.end() && !BuildFile(found->second, set, result)) return false;
        }
        FirstError errors;
        if (pool_->BuildFileCollectingErrors(file.proto, &errors) == nullptr) {
            result = {false, errors.text, file.position};
            return false;
        }
    }
    file.state = PendingSet::State::Done;
    return true;
}

const gp::Descriptor* Schema::FindMessage(std::string_view name) const {
    return pool_->FindMessageTypeByName(std::string(WithoutDot(name)));
}

const gp::EnumDescriptor* Schema::FindEnum(std::string_view name) const {
    return pool_->FindEnumTypeByName(std::string(WithoutDot(name)));
}

const gp::Descriptor* Schema::RequireMessage(std::string_view name) const {
    const gp::Descriptor* type = FindMessage(name);
    if (type == nullptr) throw ArgumentError(Format("unknown message type '{0}'", name));
    return type;
}

std::unique_ptr<gp::Message> Schema::NewMessage(const gp::Descriptor* type) {
    return std::unique_ptr<gp::Message>(factory_->GetPrototype(type)->New());
}

}  // namespace Engine::Script::Pb
