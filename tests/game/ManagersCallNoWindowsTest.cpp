// Managers announce changes and windows listen: no manager or data file includes a window's header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kGame = fs::path(RIVERTOWN_SOURCE_DIR) / "game";

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Rel(const fs::path& file) {
    return fs::relative(file, kGame).generic_string();
}

// Every component of the interface folder is a window or a part of one (a row, a bubble), except the
// services that belong to no window: the opener managers call to open a window by name, the window
// declaration and the ads service.
std::set<std::string> WindowHeaders() {
    const std::set<std::string> services = {"GameScript/UI/UIManager.h", "GameScript/UI/UIWindow.h",
                                            "GameScript/UI/Ads/AdsTaptap.h"};
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(kGame / "GameScript/UI")) {
        if (e.path().extension() != ".h") continue;
        const std::string rel = Rel(e.path());
        if (!services.contains(rel) && Read(e.path()).find("public engine::Component") != std::string::npos)
            out.insert(rel);
    }
    return out;
}

// The managers (every file named like one) and the data layer; the opener is the one file whose work
// is the windows.
bool IsManagerOrData(const fs::path& file) {
    const std::string rel = Rel(file);
    if (rel.starts_with("GameScript/UI/UIManager.")) return false;
    return file.filename().string().find("Manage") != std::string::npos ||
           rel.starts_with("Common/DataBase/");
}

TEST(Layering, NoManagerOrDataFileIncludesAWindowHeader) {
    const std::set<std::string> windows = WindowHeaders();
    // The check would pass on an empty list: the screens the managers used to call are in it.
    for (const char* w : {"GameScript/UI/MainPanel/UIMainPanel.h", "GameScript/UI/UIAlertPanel.h",
                          "GameScript/UI/LoginPanel/UILoginPanel.h", "GameScript/UI/GuidePanel/GuidePanel.h",
                          "GameScript/UI/ShengchanPanel/UIShengchanPanel.h"})
        ASSERT_TRUE(windows.contains(w)) << w;

    const std::regex include(R"re(#include\s+"([^"]+)")re");
    std::vector<std::string> found;
    std::set<std::string> scanned;
    for (const auto& e : fs::recursive_directory_iterator(kGame)) {
        const fs::path& p = e.path();
        if ((p.extension() != ".cpp" && p.extension() != ".h") || !IsManagerOrData(p)) continue;
        scanned.insert(Rel(p));
        const std::string text = Read(p);
        for (std::sregex_iterator m(text.begin(), text.end(), include), end; m != end; ++m)
            if (windows.contains((*m)[1].str())) found.push_back(Rel(p) + " includes " + (*m)[1].str());
    }
    for (const char* m : {"GameScript/UI/PlayerManage.cpp", "Common/DataBase/ConfigDBManager.cpp",
                          "GameScript/SceneScript/Shengchan/JianzhuManage.cpp", "GameEngine/GameManage.cpp"})
        EXPECT_TRUE(scanned.contains(m)) << m;
    EXPECT_EQ(found, std::vector<std::string>{});
}

}  // namespace
