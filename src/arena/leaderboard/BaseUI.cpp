#include "arena/leaderboard/BaseUI.h"

#include "arena/UIManager.h"
#include "engine/SceneObject.h"
#include "framework/ui/SceneObjectHelper.h"

namespace MyLeaderboard {

void BaseUI::Display() {
    Owner()->SetActive(true);
}

void BaseUI::Hiding() {
    Owner()->SetActive(false);
}

void BaseUI::Remove() {
    engine::Destroy(Owner());
}

void BaseUI::CloseUIForm(bool isDestory) {
    UIManager::GetInstance()->CloseUI(uiName, isDestory);
}

engine::SceneObject* BaseUI::FindSelfChildNode(std::string_view name) const {
    return FindTheChildNode(Owner(), name);
}

engine::SceneObject* BaseUI::FindTheChildNode(const engine::SceneObject* parent,
                                              std::string_view name) {
    return GameFrameWork::SceneObjectHelper::FindTheChildNode(parent, name);
}

}  // namespace MyLeaderboard
