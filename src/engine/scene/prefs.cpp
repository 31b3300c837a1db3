/*
 * Keeps key-value preferences in memory and mirrors them to one JSON file. The setters go through
 * Put and the typed getters through Read; both take the store's mutex and then call Loaded, which
 * reads the file on first access. Changes stay in memory, marked by the dirty flag, until Save
 * writes them out. Reload resets the flags, so that the next access reads the file again.
 */
#include "engine/scene/prefs.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "core/json.h"
#include "engine/device/device.h"
#include "engine/scene/log.h"

namespace Engine {

namespace {

struct Store {
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    Json values = Json::MakeObject();
    std::string path;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string PrefsPath() { return Device::Info().persistentDataPath + "/playerprefs.json"; }

// The caller must hold the store's mutex. It is not recursive, so this function cannot take it
// itself.
Store& Loaded() {
    Store& s = TheStore();
    if (s.loaded) return s;
    // Set before reading, so a missing or broken file gives an empty store once instead of a new
    // attempt at every access.
    s.loaded = true;
    s.path = PrefsPath();
    s.values = Json::MakeObject();
    std::ifstream in(s.path, std::ios::binary);
    if (!in) return s;
    std::stringstream text;
    text << in.rdbuf();
    try {
        Json parsed = Json::Parse(text.str());
        // Valid JSON of another kind, such as an array, is dropped, so `values` stays an object.
        if (parsed.IsObject()) s.values = std::move(parsed);
    } catch (const std::exception& e) {
        Debug::LogWarning("Player preferences could not be read, starting empty: " + std::string(e.what()));
    }
    return s;
}

void Put(std::string_view key, Json value) {
    std::lock_guard lock(TheStore().mutex);
    Store& s = Loaded();
    s.values.Set(key, std::move(value));
    s.dirty = true;
}

Json Read(std::string_view key) {
    std::lock_guard lock(TheStore().mutex);
    const Json* found = Loaded().values.Find(key);
    // Returns a copy, since a pointer into the store could dangle once the lock is released. A
    // missing key gives a default Json, which HasKey sees as null.
    return found ? *found : Json();
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Put(key, Json(static_cast<int64_t>(value))); }
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t fallback) {
    const Json v = Read(key);
    // A value of another kind is not converted; the caller gets the fallback.
    return v.IsInt() ? static_cast<int32_t>(v.AsInt()) : fallback;
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, Json(static_cast<double>(value))); }
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    const Json v = Read(key);
    return v.GetType() == Json::Type::Double ? static_cast<float>(v.AsDouble()) : fallback;
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, Json(value)); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    const Json v = Read(key);
    return v.IsString() ? v.AsString() : std::string(fallback);
}
bool PlayerPrefs::HasKey(std::string_view key) { return !Read(key).IsNull(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(TheStore().mutex);
    Store& s = Loaded();
    if (s.values.Erase(key)) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(TheStore().mutex);
    Store& s = Loaded();
    s.values = Json::MakeObject();
    s.dirty = true;
}

void PlayerPrefs::Save() {
    std::lock_guard lock(TheStore().mutex);
    Store& s = Loaded();
    if (!s.dirty) return;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(fs::path(s.path).parent_path(), error);
    const std::string temporary = s.path + ".tmp";
    {
        // The inner block closes the stream before the rename, which some platforms refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << s.values.Dump(1);
        if (!out.flush()) {
            Debug::LogError("Player preferences could not be written to " + temporary);
            return;
        }
    }
    // Success clears `error`, so a failure left from creating the directories is not reported
    // here.
    fs::rename(temporary, s.path, error);
    if (error) {
        Debug::LogError("Player preferences could not be saved: " + error.message());
        return;
    }
    // The earlier returns leave the flag set, so the next Save tries again.
    s.dirty = false;
}

void PlayerPrefs::Reload() {
    std::lock_guard lock(TheStore().mutex);
    TheStore().loaded = false;
    TheStore().dirty = false;
}

}  // namespace Engine
