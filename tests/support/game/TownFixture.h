#pragma once
// The town as the game runs it: the main scene (camera with the game manager and its timer service,
// the canvases, the scene root with the plot manager and its 52 anchors) on a fresh save, with the
// alert layer the game opens at its start, the floating tips of the plot overlay recorded, and taps on
// scene objects.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "GameEngine/GameComponents.h"
#include "GameEngine/GameManage.h"
#include "GameScript/SceneScript/SceneManage.h"
#include "GameScript/SceneScript/Shengchan/Shengchan.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/ShengchanPanel/UIShengchanPanel.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/core/Events.h"
#include "engine/scene/Scene.h"
#include "tests/support/game/ShellFixture.h"
#include "tests/support/game/WindowDriver.h"
#include "tests/support/game/WindowFixture.h"

namespace town_test {

class TownFixture : public shell_test::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        h.backend().SetScreenSize(720, 1280);  // 100 pixels per world unit
        RegisterGameComponents();
        ASSERT_TRUE(engine::LoadScene("Scene/MainScene"));
        h.RunFrames(2);  // the game manager opens the alert layer, which starts a frame later
        window_test::CloseLoginScreen(h);  // the town's tests start past the login screen
        ASSERT_TRUE(UIAlertPanel::Instance);
        ASSERT_TRUE(UIShengchanPanel::Instance);
    }
    void TearDown() override {
        ShengchanManage::TiandiBuyid = 0;
        PlayerManage::GuideIs = false;
        ShellFixture::TearDown();
    }

    // What the alert layer shows now: its toasts, the message box ("text|title|button", "" when hidden)
    // and the typed dialog ("text|title|button").
    std::vector<std::string> Toasts() const { return window_test::Toasts(h); }
    std::string Box() const { return window_test::MessageBox(h); }
    std::string Dialog() const { return window_test::Dialog(h); }
    // The floating tips the overlay has shown over the town since the last ClearFloats, oldest first
    // (each lives a second; every helper that runs frames looks for new ones).
    const std::vector<std::string>& Floats() {
        WatchFloats();
        return floats_;
    }
    void ClearFloats() {
        WatchFloats();
        floats_.clear();
    }
    void WatchFloats() {
        engine::GameObject* layer = h.Find(kOverlay);
        for (int i = 0; layer && i < layer->childCount(); ++i) {
            engine::GameObject* c = layer->GetChild(i);
            if (c->name() != "tipTemp" || !c->activeSelf() || !seen_.insert(c->GetInstanceID()).second)
                continue;
            engine::GameObject* label = c->Find("Text");
            floats_.push_back(label ? label->GetComponent<engine::Text>()->text() : std::string());
        }
    }
    // The player, as saved, then the guide off (its steps are the guide's own tests).
    void LoadPlayer() {
        PlayerManage::InitData();
        PlayerManage::GuideIs = false;
    }

    ShengchanManage& Town() { return *ShengchanManage::Instance; }
    Shengchan& Plot(int32_t id) { return *Town().Plot(id); }
    std::shared_ptr<TableShengchanData> Row(int32_t id) { return TableShengchanList::GetItemById(id); }

    // A plot row as given (owned plots with an industry by default).
    void SetPlot(int32_t id, int32_t type, int32_t state = 0, int64_t startedAgo = 0, int32_t level = 0,
                 int32_t tdlock = 2) {
        auto row = TableShengchanList::GetItemById(id);
        if (!row) {
            row = std::make_shared<TableShengchanData>();
            row->id = id;
        }
        row->tdlock = tdlock;
        row->type = type;
        row->state = state;
        row->level = level;
        row->timestar = std::to_string(Now() - startedAgo);
        row->SaveData();
    }
    // Every plot row of a new game, then the town built from them, and one frame for the trigger areas.
    void NewTown() {
        ShengchanManage::CreatShengchanData();
        LoadPlayer();
        Reload();
    }
    // The post-load step's rebuild of the town, then a frame.
    void Reload() {
        SceneManage::Instance->LoadData();
        WatchFloats();
        h.RunFrames(1);
        WatchFloats();
    }
    // Money and reputation, the player read again from the save, the guide off.
    void SetMoney(int32_t qian, int32_t shengwang = 0) {
        window_test::SetMoney(qian);
        PlayerManage::GuideIs = false;
        window_test::SetReputation(shengwang);
    }
    void Stock(int32_t goodid, int32_t count) { window_test::SetStock(goodid, count); }
    void Hire(int32_t rowId, int32_t renid, int32_t work) {
        auto row = std::make_shared<TableLaoliData>();
        row->id = rowId;
        row->renid = renid;
        row->work = work;
        row->SaveData();
    }

    // A press and a release on the scene point of a world position, a frame each.
    void TapWorld(engine::Vector3 world) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        h.engine().PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Down, {s.x, s.y}, 0});
        h.RunFrames(1);
        h.engine().PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Up, {s.x, s.y}, 0});
        h.RunFrames(1);
        WatchFloats();
    }
    // Taps the plot; the camera first moves over it when it lies off screen.
    void TapPlot(int32_t id) {
        engine::Vector3 p = Plot(id).transform()->position();
        engine::Transform* cam = engine::Camera::main()->transform();
        cam->SetPosition({p.x, 0, -10});
        TapWorld(p);
    }
    // Passes game seconds a second at a time, as the ticks see them.
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) {
            h.Step(1.0);
            WatchFloats();
        }
    }
    bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

    static inline const std::string kOverlay = "Canvas/UIShengchanPanel";

  private:
    std::vector<std::string> floats_;
    std::set<int64_t> seen_;
};

}  // namespace town_test
