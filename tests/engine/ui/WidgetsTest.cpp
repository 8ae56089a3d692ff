/*
 * Drives the UI widgets the way a player does: tests build elements on a canvas, push pointer,
 * wheel, text and key events into the engine, run a frame, and then look at listener calls,
 * rectangles and focus. Pushed events are checked only after a frame has run, so a RunFrames
 * stands between input and expectation. Values set straight from code reach their listeners at
 * once and need no frame. The prefab test at the end builds its own harness and asset folder
 * instead of using the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/InterfaceAsset.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// A screen canvas of 720 x 1280 and helpers to place elements and press on them.
class Ui : public ::testing::Test {
  protected:
    void SetUp() override {
        h.backend().SetScreenSize(720, 1280);
        // The screen size is set before the canvas exists, and one frame runs before any test adds
        // an element to it.
        canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        h.RunFrames(1);
    }
    // An element of size w x h whose centre sits at (x, y) on the screen.
    GameObject* Element(const char* name, GameObject* parent, float x, float y, float w, float hgt) {
        // A null parent means the canvas, so top-level elements pass nullptr.
        GameObject* go = GameObject::Create<RectTransform>(name, parent ? parent : canvas);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetSizeDelta({w, hgt});
        // This is the position on the screen, not an offset from the parent: a button at (360,
        // 640) inside a panel at (360, 640) sits at the panel's centre.
        rt->SetPosition({x, y, 0});
        // The Image is what pointer raycasts hit, so even an element without a widget can catch a
        // press.
        go->AddComponent<Image>();
        return go;
    }
    void Press(Vector2 p) { h.engine().PushEvent(PointerEvent{PointerEvent::Kind::Down, p, 0}); }
    void Move(Vector2 p) { h.engine().PushEvent(PointerEvent{PointerEvent::Kind::Move, p, 0}); }
    void Release(Vector2 p) { h.engine().PushEvent(PointerEvent{PointerEvent::Kind::Up, p, 0}); }
    // Press and release are both queued before the one frame runs, so a whole click is handled by
    // the time this returns. Press, Move and Release alone leave running the frame to the caller.
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
        h.RunFrames(1);
    }

    // As a fixture member the harness outlives the locals of a test body, so a listener that
    // captures those locals must not be called during tear-down.
    testsupport::TestHarness h;
    GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(Ui, ToggleAndSliderSetFromCodeFireOncePerChange) {
    auto* t = Element("tog", nullptr, 100, 100, 50, 50)->AddComponent<Toggle>();
    auto* s = Element("sld", nullptr, 300, 100, 200, 20)->AddComponent<Slider>();
    std::vector<bool> toggles;
    std::vector<float> values;
    t->onValueChanged.AddListener([&](bool v) { toggles.push_back(v); });
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    t->SetIsOn(true);
    t->SetIsOn(true);  // same value: nothing
    // The silent change puts the toggle back to off, so the next SetIsOn(true) is a real change
    // and gives the second true in the list.
    t->SetIsOnWithoutNotify(false);
    t->SetIsOn(true);
    s->SetValue(0.3f);
    s->SetValue(0.3f);
    s->SetValue(7);  // clamped to 1
    // The clamped 7 already left the value at 1, so this call changes nothing and the list ends
    // with a single 1.
    s->SetValue(1);
    EXPECT_EQ(toggles, (std::vector<bool>{true, true}));
    EXPECT_EQ(values, (std::vector<float>{0.3f, 1.0f}));
}

TEST_F(Ui, ToggleGroupActsAsTabs) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    auto* a = Element("a", nullptr, 100, 100, 80, 40)->AddComponent<Toggle>();
    auto* b = Element("b", nullptr, 200, 100, 80, 40)->AddComponent<Toggle>();
    a->SetGroup(group);
    b->SetGroup(group);
    std::vector<std::string> log;
    a->onValueChanged.AddListener([&](bool v) { log.push_back(std::string("a") + (v ? "1" : "0")); });
    b->onValueChanged.AddListener([&](bool v) { log.push_back(std::string("b") + (v ? "1" : "0")); });
    a->SetIsOn(true);
    Tap({200, 100});  // b turns on, a off
    Tap({200, 100});  // a tab that is on stays on
    // The order matters: the group turns the old tab off, and its listener hears that, before the
    // new tab's listener hears its own change. The second tap adds no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a0", "b1"}));
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
}

TEST_F(Ui, ButtonMayDestroyItsOwnPanelWhileHandlingTheClick) {
    GameObject* panel = Element("Panel", nullptr, 360, 640, 720, 1280);
    auto* btn = Element("closeBtn", panel, 360, 640, 100, 60)->AddComponent<Button>();
    int clicks = 0;
    // The Ref turns false once the object is destroyed, which the raw panel pointer could not
    // show.
    Ref<GameObject> ref(panel);
    btn->onClick.AddListener([&] {
        ++clicks;
        // This destroys the button's own parent while the button is still calling its listeners,
        // so the listener list has to survive until the second one has run.
        Object::Destroy(panel);
    });
    btn->onClick.AddListener([&] { ++clicks; });  // the rest of this click still runs
    Tap({360, 640});
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(ref);
    Tap({360, 640});  // nothing left to click
    EXPECT_EQ(clicks, 2);
}

TEST_F(Ui, PressGoesToTheFrontMostElementAndNotThroughIt) {
    auto* back = Element("back", nullptr, 360, 640, 400, 400)->AddComponent<Button>();
    GameObject* cover = Element("cover", nullptr, 360, 640, 200, 200);  // drawn later: in front
    int backClicks = 0;
    back->onClick.AddListener([&] { ++backClicks; });
    Tap({360, 640});
    EXPECT_EQ(backClicks, 0);
    // The back button spans x 160 to 560 and y 440 to 840, the cover x 260 to 460 and y 540 to
    // 740, so this point hits only the button. The cover has no widget of its own, yet it stopped
    // the tap before.
    Tap({200, 500});  // outside the cover
    EXPECT_EQ(backClicks, 1);
    cover->GetComponent<Image>()->SetRaycastTarget(false);
    Tap({360, 640});
    EXPECT_EQ(backClicks, 2);
    back->SetInteractable(false);
    Tap({200, 500});
    EXPECT_EQ(backClicks, 2);
    // A button that is not interactable ignores clicks but still counts as UI under the pointer.
    EXPECT_TRUE(EventSystem::IsPointerOverUI({200, 500}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI({10, 10}));
}

TEST_F(Ui, ScrolledListIsLaidOutClippedAndDragsInsteadOfClicking) {
    GameObject* view = Element("Scroll View", nullptr, 360, 640, 400, 300);
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* viewport = Element("Viewport", view, 360, 640, 400, 300);
    viewport->AddComponent<Mask>();
    GameObject* content = GameObject::Create<RectTransform>("Content", viewport);
    auto* crt = static_cast<RectTransform*>(content->transform());
    // Both anchors lie on the viewport's top edge and the pivot is at the content's top, so the
    // content takes the viewport's width and grows downward as rows are added.
    crt->SetAnchorMin({0, 1});
    crt->SetAnchorMax({1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 0});
    crt->SetAnchoredPosition({0, 0});
    content->AddComponent<VerticalLayoutGroup>()->spacing = 10;
    // The fitter takes its height from what the layout group asks for; without it the content
    // would keep the zero height set above and there would be nothing to scroll.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    scroll->SetContent(crt);
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        GameObject* row = Element(("row" + std::to_string(i)).c_str(), content, 0, 0, 400, 50);
        row->transform()->SetLocalPosition(Vector3::zero());  // the layout places rows
        row->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    }
    h.RunFrames(1);
    // Ten rows and the nine gaps between them: 590, against a viewport 300 high, which leaves 290
    // to scroll.
    EXPECT_FLOAT_EQ(crt->size().y, 10 * 50 + 9 * 10);
    auto rowTop = [&](int i) {
        return static_cast<RectTransform*>(content->GetChild(i)->transform())->WorldRect().yMax();
    };
    EXPECT_FLOAT_EQ(rowTop(0), 790);  // the viewport's top
    // Each row starts 50 + 10 below the one before, so row 6 has its top at 430, under the
    // viewport's bottom at 490.
    EXPECT_FLOAT_EQ(rowTop(1), 730);
    // row 6 lies below the viewport: clipped, so neither drawn nor pressable
    EXPECT_TRUE(EventSystem::RaycastAll({360, rowTop(6) - 25}).empty() ||
                EventSystem::RaycastAll({360, rowTop(6) - 25}).front()->gameObject()->name() != "row6");
    // a drag upward scrolls and does not click
    Press({360, 700});
    // The press landed on row 1, which spans 680 to 730, so a click would have been possible had
    // the pointer not moved.
    Move({360, 760});
    Move({360, 900});
    Release({360, 900});
    h.RunFrames(1);
    EXPECT_EQ(clicks, 0);
    // The pointer moved up by 200, less than the 290 available, so the list follows it exactly:
    // 790 + 200.
    EXPECT_FLOAT_EQ(rowTop(0), 990);
    // dragging far keeps the list inside the viewport: the last row's bottom at the viewport's bottom
    Press({360, 600});
    Move({360, 2000});
    Release({360, 2000});
    h.RunFrames(1);
    // The drag asks for 1400 more, but the scroll stops at 290 in all: 790 + 290 - 590 = 490. A
    // normalized position of 0 is the bottom end.
    EXPECT_NEAR(static_cast<RectTransform*>(content->GetChild(9)->transform())->WorldRect().y, 490, 0.01);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 0.001);
    // the wheel scrolls back up, clamped at the top
    h.engine().PushEvent(WheelEvent{{360, 640}, 0, 100});
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(rowTop(0), 790);
    // The middle of row 0, which spans 740 to 790 again. A plain tap still clicks after all the
    // scrolling.
    Tap({360, 765});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Ui, InputFieldTakesTypedAndImeTextUpToItsLimit) {
    GameObject* go = Element("input", nullptr, 360, 640, 300, 60);
    GameObject* label = GameObject::Create<RectTransform>("Text", go);
    auto* text = label->AddComponent<Text>();
    auto* field = go->AddComponent<InputField>();
    // The field is set up from JSON as an asset would do it, with its label named by child path.
    nlohmann::json j{{"textComponent", "Text"}, {"characterLimit", 4}};
    Props props(j, go, go, nullptr);
    field->LoadProperties(props);
    std::vector<std::string> ends;
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    Tap({360, 640});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(h.backend().textInputActive());
    h.engine().PushEvent(TextEditingEvent{"ni", 2});
    h.RunFrames(1);
    // Text still being composed is shown in the label but not kept: "ni" is absent from the
    // field's text below.
    EXPECT_EQ(text->text(), "ni");
    h.engine().PushEvent(TextInputEvent{"你好"});
    h.engine().PushEvent(TextInputEvent{"<b>世界"});
    h.RunFrames(1);
    // The limit counts characters, not bytes: the first two leave room for two more, so "<b" gets
    // in and the rest of the second event is dropped.
    EXPECT_EQ(field->text(), "你好<b");
    EXPECT_EQ(text::PlainText(text->text()), "你好<b");  // shown as typed
    h.engine().PushEvent(KeyEvent{Key::Backspace});
    h.engine().PushEvent(KeyEvent{Key::Enter});
    h.RunFrames(1);
    // Backspace took the "b", then Enter ended the edit, told the listener once and closed text
    // input.
    EXPECT_EQ(ends, (std::vector<std::string>{"你好<"}));
    EXPECT_FALSE(h.backend().textInputActive());
    field->SetReadOnly(true);
    Tap({360, 640});
    h.engine().PushEvent(TextInputEvent{"x"});
    h.RunFrames(1);
    EXPECT_EQ(field->text(), "你好<");
    field->onEndEdit.RemoveAllListeners();  // `ends` goes before the engine does
}

TEST(Prefabs, CopiesKeepTheirReferencesAndAsyncLoadsCompleteLater) {
    testsupport::TestHarness h;
    auto root = h.dataDir() / "assets";
    std::filesystem::create_directories(root / "Scene");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before anything loads it.
    std::ofstream(root / "Scene/Row.json") << R"({"name": "Row", "rect": {},
        "components": [{"type": "Toggle", "graphic": "check", "isOn": true}],
        "children": [{"name": "check", "components": [{"type": "Image"}]}]})";
    Resources::SetAssetFolder(root.string());
    auto req = LoadPrefabAsync("Scene/Row");
    auto missing = LoadPrefabAsync("Scene/None");
    EXPECT_FALSE(req->isDone());
    h.RunFrames(1);
    ASSERT_TRUE(req->ok());
    EXPECT_FALSE(missing->ok());
    GameObject* a = Object::Instantiate(req->prefab());
    GameObject* b = Object::Instantiate(req->prefab());
    // Each copy's graphic must point at the check mark inside that copy; a reference still aimed
    // at the template would leave this one showing.
    a->GetComponent<Toggle>()->SetIsOn(false);  // hides a's own check mark, not b's
    EXPECT_FALSE(a->Find("check")->activeSelf());
    EXPECT_TRUE(b->Find("check")->activeSelf());
    EXPECT_FALSE(req->prefab()->activeInHierarchy());  // the template itself never wakes
    // The folder is set by a static call, not through the harness, so it has to be reset here for
    // the tests that follow.
    Resources::SetAssetFolder("");
}
