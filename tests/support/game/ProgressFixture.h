#pragma once
// A fresh save with the game's canvases and alert layer (WindowFixture), the main screen as the scene holds
// it, readers of its strip, mark and name line and of the alert layer's boxes, and helpers that put tiers
// and daily tasks of a test's own in place of the game's configuration.
#include <memory>
#include <string>
#include <vector>

#include "Common/DataBase/ConfigData/BaseChengjiu/BaseChengjiuList.h"
#include "Common/DataBase/ConfigData/BaseRenwu/BaseRenwuList.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "engine/assets/InterfaceAsset.h"
#include "tests/support/game/WindowFixture.h"

namespace shell_test {

struct Tier {
    int32_t id, type, count;
    std::string jlgood;
    int32_t jlnum;
    std::string name;
};

struct Task {
    int32_t id, nednum;
    std::string jlgood;
    int32_t jlnum;
};

class ProgressFixture : public window_test::WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        engine::GameObject* scene = engine::LoadPrefab("Scene/MainScene");
        ASSERT_NE(scene, nullptr);
        engine::GameObject* canvas = h.Find("Canvas");
        main = engine::Object::Instantiate(scene->Find("Canvas/UIMainPanel"), canvas)
                   ->GetComponent<UIMainPanel>();
        ASSERT_NE(main, nullptr);
        main->gameObject()->SetAsFirstSibling();
        ClearStrip();
        ClearName();
    }
    void TearDown() override { WindowFixture::TearDown(); }

    // The message box as "text|title|button", "" while hidden; closing it as its button does.
    std::string Box() const { return window_test::MessageBox(h); }
    void CloseBox() {
        if (!Box().empty()) UIAlertPanel::Instance->OnTbBtn();
    }
    // The toasts on screen, oldest first.
    std::vector<std::string> Toasts() const { return window_test::Toasts(h); }
    // The typed dialog as "text|title|button", "" while hidden.
    std::string Dialog() const { return window_test::Dialog(h); }

    // The next lookups see only these tiers (the fixture reloads the game's own at the next test).
    static void UseTiers(const std::vector<Tier>& tiers) {
        BaseChengjiuList::_dataDic.emplace();
        for (const Tier& t : tiers) {
            auto row = std::make_shared<BaseChengjiuData>();
            row->id = t.id;
            row->type = t.type;
            row->count = t.count;
            row->jlgood = t.jlgood;
            row->jlnum = t.jlnum;
            row->typename_ = t.name;
            row->title = "{0}";
            BaseChengjiuList::_dataDic->Add(t.id, row);
        }
    }
    static void UseTasks(const std::vector<Task>& tasks) {
        BaseRenwuList::_dataDic.emplace();
        for (const Task& t : tasks) {
            auto row = std::make_shared<BaseRenwuData>();
            row->id = t.id;
            row->nednum = t.nednum;
            row->jlgood = t.jlgood;
            row->jlnum = t.jlnum;
            row->title = std::to_string(t.id);
            BaseRenwuList::_dataDic->Add(t.id, row);
        }
    }

    // The main screen's daily-task mark.
    bool MarkShown() const { return h.Find(kMain + "downMode/renwuBtn/tip")->activeSelf(); }
    // The daily-task strip and the name line are blanked with "?", so that a refresh shows.
    void ClearStrip() {
        h.Find(kMain + "downMode/renwuBtn/title")->GetComponent<engine::Text>()->SetText("?");
    }
    bool StripShown() const { return h.LabelText(kMain + "downMode/renwuBtn/title") != "?"; }
    void ClearName() {
        h.Find(kMain + "topMode/touxiang/nameLab")->GetComponent<engine::Text>()->SetText("?");
    }
    bool NameShown() const { return h.LabelText(kMain + "topMode/touxiang/nameLab") != "?"; }

    const std::string kMain = "Canvas/UIMainPanel/";
    UIMainPanel* main = nullptr;
};

}  // namespace shell_test
