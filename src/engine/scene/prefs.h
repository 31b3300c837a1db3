#pragma once
/// Player preferences: integers, floats and strings by key, kept in one JSON file of the persistent
/// data folder. `Save` writes beside the file and renames, so a kill never leaves half a file;
/// the player also saves when it quits.
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t fallback = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float fallback = 0);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the preferences when they changed since the last save.
    static void Save();
    /// Forgets what was read, so that the next access reads the file of the current data folder.
    static void Reload();
};

}  // namespace Engine
