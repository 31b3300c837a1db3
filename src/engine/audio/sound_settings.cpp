/*
 * Registers the loader for `.soundsettings` assets, which refuses malformed input with a
 * `FormatError`, whether the text fails to parse or holds the wrong kind of value.
 */
#include "engine/audio/sound_settings.h"

#include "core/error.h"
#include "core/json.h"
#include "engine/assets/asset_loaders.h"

namespace Engine {

void RegisterSoundSettingsAssets() {
    AssetLoaders::Register("soundsettings", [](ByteSpan bytes, const AssetLoadContext&) -> std::shared_ptr<Asset> {
        Json document;
        try {
            document = Json::Parse(AsText(bytes));
        } catch (const std::exception& error) {
            throw FormatError(std::string("sound settings are not JSON: ") + error.what());
        }
        // Valid JSON is not enough: a list such as [1, 2] parses but is refused here.
        if (!document.IsObject()) throw FormatError("sound settings are not a JSON object");
        return std::make_shared<SoundSettings>();
    });
    AssetLoaders::RegisterExtension(".soundsettings", "soundsettings");
}

}  // namespace Engine
