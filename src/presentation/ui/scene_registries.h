#pragma once
/// Name tables filled in the scenes: `FindNodeByName` maps names to scene objects of its own list,
/// and chat anchors register under their key while they are enabled.
#include <string>
#include <vector>

#include "absl/container/flat_hash_map.h"
#include "core/handle.h"
#include "engine/scene/component.h"

namespace Engine {
class SceneObject;
}

namespace Korvane {

class FindNodeByName : public Engine::Component {
public:
    struct Entry {
        std::string name;
        Engine::Ref<Engine::SceneObject> node;
    };

    /// Rebuilds the table from the list; a later entry of a name replaces an earlier one.
    void Awake() override;
    Engine::SceneObject* GetNode(const std::string& nodeName) const;

    std::vector<Entry> nodeList;

private:
    absl::flat_hash_map<std::string, Engine::Ref<Engine::SceneObject>> m_nodeDic;
};

class ChatObject : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    std::string chatKey;
    Engine::Ref<Engine::SceneObject> node;
};

class ChatObjectManager {
public:
    /// Replaces an earlier anchor of the key.
    static void AddChatObj(const std::string& key, ChatObject* obj);
    static void RemoveChatObj(const std::string& key);
    /// The anchor's node, else its own object; none for an unknown key.
    static Engine::SceneObject* GetChatObj(const std::string& key);

private:
    static absl::flat_hash_map<std::string, Engine::Ref<ChatObject>>& m_chatObjList();
};

}  // namespace Korvane
