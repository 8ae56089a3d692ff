/*
 * Copies the shared confirm dialog into an owner window and checks that its OK button runs the
 * owner's operation once per showing, while the close button runs nothing. The owner registers the
 * operation with SetEventDlg, and ShowInfo then fills in the texts and opens the dialog. A counter
 * in the fixture records how often the operation ran.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "GameScript/UI/TYDlgPanel.h"
#include "tests/support/game/WindowFixture.h"

namespace window_test {
namespace {

// A window that owns a confirm dialog, copied into it on first need.
class ConfirmDialog : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        auto* owner = engine::GameObject::Create<engine::RectTransform>("UIOwnerPanel", h.Find("Canvas"));
        auto* rt = static_cast<engine::RectTransform*>(owner->transform());
        // Stretches the owner over the whole canvas with no margin, so the dialog inside it can be
        // checked against the full 720 by 1280.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        dlg = CopyWindowInto<TYDlgPanel>(owner);
        ASSERT_NE(dlg, nullptr);
        // Registered once; later ShowInfo calls reuse it.
        dlg->SetEventDlg([this] { ++confirmed; });
        h.RunFrames(1);
    }
    bool Open() const { return h.Find(kDlg + "DlgMode")->activeInHierarchy(); }

    const std::string kDlg = "Canvas/UIOwnerPanel/TYDlgPanel/";
    TYDlgPanel* dlg = nullptr;
    int confirmed = 0;
};

TEST_F(ConfirmDialog, ShowsItsTextsAndOnlyTheOkButtonRunsTheOwnersOperation) {
    EXPECT_FALSE(Open());  // hidden until shown
    EXPECT_EQ(static_cast<engine::RectTransform*>(dlg->transform())->WorldRect(),
              (engine::Rect{0, 0, 720, 1280}));
    dlg->ShowInfo("确定要支付吗？", "支付", "支付");
    EXPECT_EQ(h.LabelText(kDlg + "DlgMode/desc"), "确定要支付吗？");
    EXPECT_EQ(h.LabelText(kDlg + "DlgMode/title"), "支付");
    EXPECT_EQ(h.LabelText(kDlg + "DlgMode/okBtn/okLab"), "支付");
    EXPECT_TRUE(h.Tap(kDlg + "DlgMode/bg/closeBtn")) << h.TapMiss();
    EXPECT_FALSE(Open());
    EXPECT_EQ(confirmed, 0);

    dlg->ShowInfo("再确认一次", "", "确定");
    EXPECT_TRUE(h.Tap(kDlg + "DlgMode/okBtn")) << h.TapMiss();
    EXPECT_FALSE(Open());
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(h.Tap(kDlg + "DlgMode/okBtn"));  // hidden: nothing more
    dlg->OnOkBtn();                               // nor a press queued behind the one that closed it
    EXPECT_EQ(confirmed, 1);
}

// The dialog must hide before it runs the operation. In the opposite order, hiding would also
// close the second step that the operation has just shown.
TEST_F(ConfirmDialog, AnOperationThatShowsTheDialogAgainLeavesItOpen) {
    dlg->SetEventDlg([this] {
        ++confirmed;
        dlg->ShowInfo("第二步", "", "确定");
    });
    dlg->ShowInfo("第一步", "", "确定");
    EXPECT_TRUE(h.Tap(kDlg + "DlgMode/okBtn")) << h.TapMiss();
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(Open());
    EXPECT_EQ(h.LabelText(kDlg + "DlgMode/desc"), "第二步");
}

}  // namespace
}  // namespace window_test
