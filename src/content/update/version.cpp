/*
 * Turns dotted version text into three numbers and passes the steps of the boot funnel to
 * tracking. The constructor takes any text and puts 0 for a part it cannot read, while the strict
 * parse checks the parts first and then uses that same constructor.
 */
#include "content/update/version.h"

#include "content/resources/res_mgr.h"
#include "core/bytes.h"
#include "core/text.h"
#include "sdk/init_sdk.h"

namespace Korvane {

std::optional<int64_t> ParseVersionNumber(std::string_view text) {
    text = Engine::Text::Trim(text);
    if (text.empty()) return 0;
    int64_t value = 0;
    if (!Engine::Text::ParseInt(text, value)) return std::nullopt;
    return value;
}

namespace {

// The range is checked before the cast, so a number too large for 32 bits becomes 0 and not a
// truncated value. "1.4" gives 1, 4, 0.
int32_t PartOf(const std::vector<std::string>& parts, size_t i) {
    if (i >= parts.size()) return 0;
    const auto value = ParseVersionNumber(parts[i]);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return 0;
    return static_cast<int32_t>(*value);
}

std::string TextOf(const std::optional<Engine::Bytes>& bytes) {
    return bytes ? std::string(Engine::AsText(*bytes)) : std::string();
}

}  // namespace

Version::Version(const std::string& version) : String(Engine::Text::Trim(version)) {
    // The split uses the untrimmed text, which does no harm because each part is trimmed when
    // parsed: "1.4.7" with a line break after it still ends in 7. Parts after the third remain
    // only in `String`.
    const auto parts = Engine::Text::Split(version, '.');
    Main = PartOf(parts, 0);
    Sub = PartOf(parts, 1);
    Fix = PartOf(parts, 2);
}

std::optional<Version> Version::ParseStrict(const std::string& version) {
    const auto parts = Engine::Text::Split(Engine::Text::Trim(version), '.');
    if (parts.size() != 3) return std::nullopt;
    for (const auto& part : parts) {
        int64_t value = 0;
        if (part.empty() || !Engine::Text::ParseInt(part, value) || value < 0 || value > INT32_MAX) return std::nullopt;
    }
    return Version(version);
}

// When no bytes are loaded the text is empty, which gives 0.0.0.
Version Version::GetLocalVersion() { return Version(TextOf(ResMgr::LoadFileBytes(VersionFileName, false))); }

Version Version::GetInAppVersion() {
    return Version(std::string(Engine::AsText(ResMgr::LoadInAppFileBytes(VersionFileName))));
}

void LossTrack::Add(LossReason reason, const std::string& value) {
    const auto name = Engine::EnumName(reason);
    InitSdk::TrackGameEvent(EventName, name, value, "", "");
    InitSdk::AFTrackCommonEvent(name, value);
}

void LossTrack::AddCustomReason(const std::string& reason, const std::string& value) {
    InitSdk::TrackGameEvent(EventName, reason, value, "", "");
    InitSdk::AFTrackGameEvent(EventName, reason, value);
}

}  // namespace Korvane
