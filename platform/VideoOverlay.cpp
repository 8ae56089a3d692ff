/*
 * Builds the screen of a rewarded video from widgets and runs its countdown against real time.
 * Create lays out the nodes, adds the component, then gives it the video and the end time. From
 * there Start reports the showing, Update rewrites the text until the end time and then reports
 * completion, and the two buttons lead to OnClose and OnDetail. The video pointer is the link
 * between all of these: once it is null, through Detach or a close, the overlay makes no more
 * calls into the video.
 */
#include "platform/VideoOverlay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "platform/Ads.h"

namespace platform {
namespace {
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Both anchors get the same point, so the size delta is the node's whole size and `pos` is its
// offset from that point of the parent.
GameObject* Node(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
}

engine::Text* Label(GameObject* go, const std::string& text, int size, Color color) {
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Labels let taps through, so a tap on a button's text still reaches the button.
    t->SetRaycastTarget(false);
    return t;
}

engine::Button* ButtonNode(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                           const std::string& text, Color color) {
    GameObject* go = Node(name, parent, anchor, pos, size);
    go->AddComponent<engine::Image>()->SetColor(color);
    auto* b = go->AddComponent<engine::Button>();
    GameObject* label = Node("Text", go, {0.5f, 0.5f}, {0, 0}, size);
    Label(label, text, 34, Color::white());
    return b;
}

const Color kGold{1.0f, 0.82f, 0.35f, 1};
}  // namespace

VideoOverlay* VideoOverlay::Create(RewardVideo* video, double seconds) {
    GameObject* root = GameObject::Create<RectTransform>(kName);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // Sized now, so the children are placed on the screen's canvas from the start.
    if (engine::Engine* e = engine::Engine::TryInstance())
        canvas->FitScreen(e->backend().screenWidth(), e->backend().screenHeight());

    GameObject* bg = GameObject::Create<RectTransform>("bg", root);
    auto* bgRt = static_cast<RectTransform*>(bg->transform());
    // Anchors on opposite corners with a zero size delta make the background follow the parent's
    // full size.
    bgRt->SetAnchorMin({0, 0});
    bgRt->SetAnchorMax({1, 1});
    bgRt->SetSizeDelta({0, 0});
    bgRt->SetAnchoredPosition({0, 0});
    bg->AddComponent<engine::Image>()->SetColor({0.04f, 0.05f, 0.07f, 1});  // takes every tap

    Label(Node("title", root, {0, 1}, {170, -90}, {300, 72}), "激励视频", 36, Color::white());

    GameObject* screen = Node("video", root, {0.5f, 0.5f}, {0, 140}, {660, 372});
    auto* screenImg = screen->AddComponent<engine::Image>();
    screenImg->SetColor({0.16f, 0.22f, 0.3f, 1});
    screenImg->SetRaycastTarget(false);
    Label(Node("label", screen, {0.5f, 0.5f}, {0, 0}, {600, 120}), "广告视频播放中", 44,
          {0.85f, 0.9f, 1.0f, 1});

    Label(Node("countdown", root, {0.5f, 0.5f}, {0, -130}, {660, 80}), CountdownText(seconds), 40, kGold);

    auto* detail = ButtonNode("detailBtn", root, {0.5f, 0.5f}, {0, -290}, {320, 96}, "了解详情",
                              {0.2f, 0.55f, 0.95f, 1});
    auto* close = ButtonNode("closeBtn", root, {1, 1}, {-100, -90}, {150, 72}, "关闭", {1, 1, 1, 0.22f});

    auto* self = root->AddComponent<VideoOverlay>();
    self->video_ = video;
    // Kept as an absolute time, so the countdown does not depend on adding up frame times.
    self->end_ = engine::Time::realtimeAsDouble() + seconds;
    engine::Ref<VideoOverlay> ref(self);
    // The listeners hold a Ref and test it before each call instead of keeping a raw pointer to
    // the component.
    close->onClick.AddListener([ref] {
        if (ref) ref->OnClose();
    });
    detail->onClick.AddListener([ref] {
        if (ref) ref->OnDetail();
    });
    return self;
}

std::string VideoOverlay::CountdownText(double remaining) {
    if (remaining <= 0) return "奖励已发放，可以关闭";
    // Rounds up: 4.2 seconds left show as 5 and 0.1 as 1, so the text never says 0 while time
    // remains.
    return std::to_string(static_cast<long long>(std::ceil(remaining))) + " 秒后可领取奖励";
}

void VideoOverlay::Start() {
    if (shown_ || !video_) return;
    shown_ = true;
    if (auto& fn = video_->interaction_.onShow) fn();
}

void VideoOverlay::ShowRemaining() {
    if (GameObject* c = gameObject()->Find("countdown"))
        if (auto* t = c->GetComponent<engine::Text>())
            t->SetText(CountdownText(end_ - engine::Time::realtimeAsDouble()));
}

void VideoOverlay::Update() {
    if (completed_) return;
    ShowRemaining();
    if (engine::Time::realtimeAsDouble() < end_) return;
    // Set before the call, so completion is reported once and a close made from inside the
    // callback already counts as completed.
    completed_ = true;
    if (video_) video_->OverlayCompleted();
}

// Clears the pointer before anything else, so a second click or a late update no longer reaches
// the video. The video is told last, with false when the close came before the countdown ended.
void VideoOverlay::OnClose() {
    RewardVideo* v = video_;
    video_ = nullptr;
    engine::Object::Destroy(gameObject());
    if (v) v->OverlayFinished(completed_);
}

void VideoOverlay::OnDetail() {
    if (!video_) return;
    if (auto& fn = video_->interaction_.onClick) fn();
}

}  // namespace platform
