#pragma once
// A fresh save (ShellFixture) with the main screen and the alert layer present, their calls recorded,
// and helpers that put tiers and daily tasks of a test's own in place of the game's configuration.
#include <memory>
#include <string>
#include <vector>

#include "Common/DataBase/ConfigData/BaseChengjiu/BaseChengjiuList.h"
#include "Common/DataBase/ConfigData/BaseRenwu/BaseRenwuList.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "tests/support/game/ShellFixture.h"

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

class ProgressFixture : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        UIMainPanel::Instance = &main;
        UIMainPanel::TipRenwuStub = [this](bool on) { marks.push_back(on); };
        UIMainPanel::RenwuConStub = [this] { ++strips; };
        UIMainPanel::PlaynameUpdateStub = [this] { ++names; };
        UIAlertPanel::Instance = &alert;
        UIAlertPanel::ShowTipsStub = [this](const std::string& t) { toasts.push_back(t); };
        UIAlertPanel::ShowTipsBtnStub = [this](const std::string& t, const std::string& title,
                                               const std::string& b) {
            boxes.push_back(t + "|" + title + "|" + b);
        };
        UIAlertPanel::ShowDlgStub = [this](const std::string& t, AlertDlgType type, const std::string& title,
                                           const std::string& b) {
            dialogs.push_back(t + "|" + std::to_string(static_cast<int>(type)) + "|" + title + "|" + b);
        };
    }
    void TearDown() override {
        UIMainPanel::Instance = nullptr;
        UIMainPanel::TipRenwuStub = nullptr;
        UIMainPanel::RenwuConStub = nullptr;
        UIMainPanel::PlaynameUpdateStub = nullptr;
        UIAlertPanel::Instance = nullptr;
        UIAlertPanel::ShowTipsStub = nullptr;
        UIAlertPanel::ShowTipsBtnStub = nullptr;
        UIAlertPanel::ShowDlgStub = nullptr;
        ShengchanManage::IsGoodHaveScTypeStub = nullptr;
        ShellFixture::TearDown();
    }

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

    UIMainPanel main;
    UIAlertPanel alert;
    std::vector<bool> marks;
    int strips = 0;
    int names = 0;
    std::vector<std::string> toasts, boxes, dialogs;
};

}  // namespace shell_test
