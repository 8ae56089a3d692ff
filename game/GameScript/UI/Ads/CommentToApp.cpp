#include "GameScript/UI/Ads/CommentToApp.h"

#include "GameEngine/GameManage.h"

void CommentToApp::AppHaopin() {
    if (GameManage::Instance != nullptr) GameManage::Instance->Haopin();
}
