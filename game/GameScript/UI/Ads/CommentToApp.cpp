/*
 * Forwards the rating request to GameManage::Haopin and adds nothing itself.
 */
#include "GameScript/UI/Ads/CommentToApp.h"

#include "GameEngine/GameManage.h"

void CommentToApp::AppHaopin() {
    GameManage::Haopin();
}
