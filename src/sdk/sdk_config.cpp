/*
 * Decodes the package's configuration once, keeps the parsed object for the process and answers
 * lookups from it.
 */
#include "sdk/sdk_config.h"

#include <memory>

#include "core/json.h"
#include "engine/scene/log.h"
#include "framework/util.h"
#include "sdk/ports.h"

namespace Korvane {

namespace {
std::unique_ptr<Engine::Json>& Parsed() {
    static std::unique_ptr<Engine::Json> ins;
    return ins;
}

std::string Text(const Engine::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
}  // namespace

const Engine::Json& SdkConfig::LoadFromJson() {
    auto& ins = Parsed();
    if (!ins) {
        const std::string encoded = Text(SdkPort().loadInAppFileBytes(configFileName));
        auto json = std::make_unique<Engine::Json>(Engine::Json::Parse(Text(Util::FromBase64String(encoded))));
        Engine::Debug::Log(json->Dump());
        // Stored last, so a throw while reading, decoding or parsing leaves the cache empty.
        ins = std::move(json);
    }
    return *ins;
}

std::optional<std::string> SdkConfig::GetValue(const std::string& key) {
    const Engine::Json* member = LoadFromJson().Find(key);
    if (!member) return std::nullopt;
    // Strings come back without quotes, other values as JSON text: 12 gives "12", and a null
    // member gives "null" rather than none.
    return member->IsString() ? member->AsString() : member->Dump();
}

}  // namespace Korvane
