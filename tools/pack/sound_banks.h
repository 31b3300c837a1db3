#pragma once
/// Writes sound banks and their sound-bank info from a readable description (the format is in
/// docs/content.md, "Sound banks"): one "<bank>.bnk" per bank, "Init.bnk" with the game
/// parameters, and "SoundbanksInfo.json" naming every event, switch, state and game parameter
/// with its id and bank.
#include <filesystem>
#include <map>
#include <string>

#include "core/bytes.h"

namespace Korvane::Pack {

inline constexpr const char* kSoundBanksInfoFile = "SoundbanksInfo.json";

/// The files of the banks by file name, the sound-bank info among them.
struct PackedSoundBanks {
    std::map<std::string, Engine::Bytes> files;
};

/// Sound files are found beside the description. Throws a PackError naming the file and member
/// at fault.
PackedSoundBanks PackSoundBanks(const std::filesystem::path& description);
/// The same, written into `output`.
void PackSoundBanks(const std::filesystem::path& description, const std::filesystem::path& output);

/// The description of a content source folder, when it has one.
inline std::filesystem::path SoundBanksDescriptionOf(const std::filesystem::path& source) {
    return source / "SoundBanks" / "banks.json";
}

}  // namespace Korvane::Pack
