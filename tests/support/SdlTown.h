#pragma once
// The game in the SDL backend's default window (dummy video driver, software renderer, no sound) on
// hand-driven clocks, in a temporary data folder: the login screen once it is ready, or the town after
// the login screen has handed over with all 52 plots producing. For the pixel tests and the frame
// benchmark, which must see the same screens.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "GameEngine/GameComponents.h"
#include "GameScript/SceneScript/SceneManage.h"
#include "GameScript/UI/LoginPanel/UILoginPanel.h"
#include "engine/app/Application.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "logger/Logger.h"

namespace sdltown {

class Screen {
  public:
    // scene false: the bare window, nothing in the tree.
    explicit Screen(bool scene = true) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string tmpl = (std::filesystem::temp_directory_path() / "rivertown-sdltown-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        engine::Application::SetPersistentDataPath((dir / "data").string());
        RegisterGameComponents();
        engine::sdl::WindowOptions wo;
        wo.audio = false;
        auto b = std::make_unique<engine::sdl::SdlBackend>(wo);
        backend = b.get();
        eng = std::make_unique<engine::Engine>(std::move(b), &clock);
        eng->SetTargetFrameRate(0);
        sceneLoaded = !scene || engine::LoadScene("Scene/MainScene");
        Logger::enableLog = false;
    }
    ~Screen() {
        eng.reset();
        GameDBManager::Instance().Disconnect();
        ConfigDBManager::Instance().Disconnect();
        engine::Application::SetPersistentDataPath("");
        Logger::enableLog = false;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Frames, 0.05 s apart, until done() holds (false after 30 s of real time).
    bool Until(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            clock.Advance(0.05);
            eng->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool LoginReady() {
        return sceneLoaded &&
               Until([] { return UILoginPanel::Instance && UILoginPanel::Instance->ConfigReady(); });
    }
    // The login screen hands over ("登录", then "开始" until it has), every plot produces, and 20 more
    // frames 0.05 s apart let the town settle.
    bool BusyTown() {
        if (!LoginReady()) return false;
        UILoginPanel::Instance->OnStarBtn();
        if (!Until([] { return UILoginPanel::Instance->LoggedIn(); })) return false;
        for (int press = 0; press < 2 && UILoginPanel::Instance; ++press) {
            UILoginPanel::Instance->LoadGamedbAndPlay();
            if (!Until([] { return !UILoginPanel::Instance || !UILoginPanel::Instance->LoadRuns(); }))
                return false;
        }
        if (UILoginPanel::Instance || !SceneManage::Instance) return false;
        const int32_t types[] = {125, 127, 123, 122};
        for (int32_t id = 1; id <= 52; ++id) {
            auto row = TableShengchanList::GetItemById(id);
            if (!row) {
                row = std::make_shared<TableShengchanData>();
                row->id = id;
            }
            row->tdlock = 2;
            row->type = types[id % 4];
            row->state = 1;
            row->level = 0;
            row->timestar = std::to_string(engine::Time::UnixNow());
            row->SaveData();
        }
        SceneManage::Instance->LoadData();
        for (int i = 0; i < 20; ++i) {
            clock.Advance(0.05);
            eng->Frame();
        }
        return true;
    }

    engine::ManualClock clock;
    engine::sdl::SdlBackend* backend = nullptr;
    std::unique_ptr<engine::Engine> eng;
    std::filesystem::path dir;
    bool sceneLoaded = false;
};

}  // namespace sdltown
