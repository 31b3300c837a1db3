/*
 * Looks up scene objects by name in two ways: from a list that one component copies into a table
 * in Awake, and from a process-wide table that chat anchors enter and leave as they are enabled
 * and disabled.
 */
#include "presentation/ui/scene_registries.h"

#include "engine/scene/scene_object.h"

namespace Korvane {

void FindNodeByName::Awake() {
    // Later changes to nodeList stay unseen until Awake runs again.
    m_nodeDic.clear();
    for (const Entry& entry : nodeList)
        m_nodeDic[entry.name] = entry.node;
}

Engine::SceneObject* FindNodeByName::GetNode(const std::string& nodeName) const {
    const auto it = m_nodeDic.find(nodeName);
    return it == m_nodeDic.end() ? nullptr : it->second.Get();
}

void ChatObject::OnEnable() { ChatObjectManager::AddChatObj(chatKey, this); }

// Removal goes by key alone, so chatKey must stay unchanged while enabled and be unique among
// enabled anchors.
void ChatObject::OnDisable() { ChatObjectManager::RemoveChatObj(chatKey); }

absl::flat_hash_map<std::string, Engine::Ref<ChatObject>>& ChatObjectManager::m_chatObjList() {
    static absl::flat_hash_map<std::string, Engine::Ref<ChatObject>> list;
    return list;
}

void ChatObjectManager::AddChatObj(const std::string& key, ChatObject* obj) { m_chatObjList()[key] = obj; }

void ChatObjectManager::RemoveChatObj(const std::string& key) { m_chatObjList().erase(key); }

Engine::SceneObject* ChatObjectManager::GetChatObj(const std::string& key) {
    const auto it = m_chatObjList().find(key);
    // The stored reference can be empty even when the key is found.
    if (it == m_chatObjList().end() || !it->second) return nullptr;
    const ChatObject& anchor = *it->second;
    return anchor.node ? anchor.node.Get() : anchor.GetSceneObject();
}

}  // namespace Korvane
