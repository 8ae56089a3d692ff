#pragma once
// Windows on a 720 x 1280 screen: the two canvases with the panel manager, as the town's scene has them,
// and the layers that the game opens at start (the alert layer and the guide), over a fresh save with the
// game's configuration rows. A window is driven through the window driver (WindowDriver.h); the alert
// layer's box, dialog and toasts are read by the helpers below.
//
//   TEST_F(WindowFixture, ...) {
//       UIAlertPanel::Instance->ShowTipsBtn("text", "title", "知道了");
//       EXPECT_EQ(MessageBox(h), "text|title|知道了");
//       window_test::Window<UIAlertPanel> alert(h);
//       alert.Tap("tipsBtnMode/tbbtn");
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "GameEngine/GameComponents.h"
#include "GameScript/UI/GuidePanel/GuidePanel.h"
#include "GameScript/UI/LoginPanel/UILoginPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/UIManager.h"
#include "tests/support/game/ShellFixture.h"
#include "tests/support/Harness.h"

namespace window_test {

inline const std::string kAlert = "CanvasTop/AlertPanel/";
inline const std::string kGuide = "CanvasTop/UIGuidePanel/";

// The canvases and the panel manager, then the alert layer and the guide as the game's start opens
// them; after it both layers have started.
inline void OpenGameCanvases(testsupport::TestHarness& h) {
    h.backend().SetScreenSize(720, 1280);
    RegisterGameComponents();
    engine::GameObject::Create<engine::RectTransform>("CanvasTop")
        ->AddComponent<engine::Canvas>()
        ->sortingOrder = 1;
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<UIManager>();
    UIManager::Instance->OnAlertPanel();
    UIManager::Instance->OnGuidePanel();
    h.RunFrames(1);
}

// The login screen that the game's start opens covers the layers below it until its hand-over; tests of
// those layers in a started game take it away first.
inline void CloseLoginScreen(testsupport::TestHarness& h) {
    h.RunFrames(1);  // a game manager added meanwhile starts
    if (UILoginPanel::Instance) engine::Object::Destroy(UILoginPanel::Instance->gameObject());
    h.RunFrames(1);
}

// The message box as "text|title|button", or "" while it is hidden.
inline std::string MessageBox(const testsupport::TestHarness& h) {
    engine::GameObject* box = h.Find(kAlert + "tipsBtnMode");
    if (!box || !box->activeInHierarchy()) return "";
    return h.LabelText(kAlert + "tipsBtnMode/tbdesc") + "|" + h.LabelText(kAlert + "tipsBtnMode/title") +
           "|" + h.LabelText(kAlert + "tipsBtnMode/tbbtn/Text");
}

// The alert layer's typed dialog as "text|title|button", or "" while it is hidden.
inline std::string Dialog(const testsupport::TestHarness& h) {
    engine::GameObject* dlg = h.Find(kAlert + "dlgMode");
    if (!dlg || !dlg->activeInHierarchy()) return "";
    return h.LabelText(kAlert + "dlgMode/dlgLab") + "|" + h.LabelText(kAlert + "dlgMode/dlgtit") + "|" +
           h.LabelText(kAlert + "dlgMode/dlgBtn/Text");
}

// The texts of the toasts on screen, oldest first.
inline std::vector<std::string> Toasts(const testsupport::TestHarness& h) {
    std::vector<std::string> out;
    engine::GameObject* layer = h.Find("CanvasTop/AlertPanel");
    for (int i = 0; layer && i < layer->childCount(); ++i) {
        engine::GameObject* c = layer->GetChild(i);
        if (c->name() == "tipsModel" && c->activeSelf() && !c->IsBeingDestroyed())
            out.push_back(c->Find("Text")->GetComponent<engine::Text>()->text());
    }
    return out;
}

class WindowFixture : public shell_test::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        OpenGameCanvases(h);
        ASSERT_TRUE(UIAlertPanel::Instance);
        ASSERT_TRUE(GuidePanel::Instance);
    }
    void TearDown() override {
        PlayerManage::GuideIs = false;
        ShellFixture::TearDown();
    }
};

}  // namespace window_test
