/*
 * Hooks sound decoding into the asset loaders: the whole file is decoded at load, and a
 * SoundDecodeError leaves the loader as a FormatError with the same text.
 */
#include "engine/audio/audio_clip.h"

#include "core/error.h"
#include "engine/assets/asset_loaders.h"

namespace Engine {

void RegisterAudioAssets() {
    AssetLoaders::Register("audio", [](ByteSpan bytes, const AssetLoadContext&) -> std::shared_ptr<Asset> {
        try {
            return std::make_shared<AudioClip>(DecodeSound(bytes));
        } catch (const SoundDecodeError& error) {
            throw FormatError(error.what());
        }
    });
    AssetLoaders::RegisterExtension(".wav", "audio");
    AssetLoaders::RegisterExtension(".ogg", "audio");
}

}  // namespace Engine
