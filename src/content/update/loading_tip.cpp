/*
 * Looks up the loading screen's texts in a two-level table, first by tip id and then by language
 * code. The first lookup with a non-empty id fills the table from a JSON list, and later lookups
 * only read it until a reset empties it. The language is chosen again at every lookup, so a
 * changed preference needs no reload.
 */
#include "content/update/hu_loading.h"
#include "core/error.h"
#include "core/json.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "framework/util.h"

namespace Korvane {

namespace {

constexpr const char* kTipsResource = "configI18nLoadingtips";

std::string TextOf(const Engine::Json& value) {
    if (value.IsString()) return value.AsString();
    if (value.IsBool()) return value.AsBool() ? "True" : "False";
    return value.Dump();
}

const std::string* Find(const std::map<std::string, std::string>& texts, const std::string& language) {
    auto it = texts.find(language);
    return it == texts.end() ? nullptr : &it->second;
}

}  // namespace

void LoadingTip::Load() {
    // Read once: a table that cannot be read stays empty, and lookups then fall back.
    loaded_ = true;
    // The lookup that starts a failing load passes the exception to its caller. The flag is
    // already set by then, so the next lookup does not try again.
    auto asset = Engine::Resources::Load<Engine::TextAsset>(kTipsResource);
    if (!asset) throw Engine::Error(std::string("LoadingTip: no text resource ") + kTipsResource);
    const Engine::Json doc = Engine::Json::Parse(asset->text());
    if (!doc.IsArray()) throw Engine::DataError(std::string(kTipsResource) + ": expects a list of tips");
    for (const Engine::Json& entry : doc.Items()) {
        if (!entry.IsObject()) continue;
        std::map<std::string, std::string> texts;
        std::string id;
        for (const auto& [key, value] : entry.Members()) {
            if (key == "id") {
                id = TextOf(value);
            } else {
                texts[key] = TextOf(value);
            }
        }
        // An entry with a repeated id replaces the earlier one whole; their languages are not
        // merged.
        _tipsData[id] = std::move(texts);
    }
}

std::string LoadingTip::GetTip(const std::string& tipId, const std::string& defaultText) {
    if (tipId.empty()) return "";
    if (!loaded_) Load();
    if (auto it = _tipsData.find(tipId); it != _tipsData.end()) {
        const auto& texts = it->second;
        const std::string saved = Util::GetPlayerData("Language");
        // A language without a text for this tip falls through to the next candidate: with texts
        // for "en" and "fr", a saved "de" and a device code "fr" give the "fr" text.
        if (const std::string* text = saved.empty() ? nullptr : Find(texts, saved)) return *text;
        if (auto device = Util::GetLanguageShortName(Util::GetLocalLanguage())) {
            if (const std::string* text = Find(texts, *device)) return *text;
        }
        if (const std::string* text = Find(texts, "en")) return *text;
    }
    return defaultText.empty() ? tipId : defaultText;
}

void LoadingTip::Reset() {
    _tipsData.clear();
    loaded_ = false;
}

}  // namespace Korvane
