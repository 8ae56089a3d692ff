#pragma once
// The picture of a rewarded video while it shows: a root canvas above every other canvas, covering
// the screen (it takes every tap), with the "video", a countdown to the reward, a details button (the
// ad's click) and a close button. Built from engine widgets; it raises no app pause or resume.
//
// Children: "bg", "video/label", "title", "countdown", "detailBtn/Text", "closeBtn/Text".
#include <string>

#include "engine/core/Component.h"

namespace platform {

class RewardVideo;

class VideoOverlay : public engine::Component {
  public:
    static constexpr const char* kName = "PlatformRewardVideo";
    static constexpr int kSortingOrder = 30000;

    // A new overlay for the video, counting down `seconds` of real time from now.
    static VideoOverlay* Create(RewardVideo* video, double seconds);

    void Start() override;
    void Update() override;

    // The video lets go of its overlay (dispose): no more calls into it.
    void Detach() { video_ = nullptr; }
    bool completed() const { return completed_; }
    // "5 秒后可领取奖励" while counting, then the text of a finished video.
    static std::string CountdownText(double remaining);

  private:
    void OnClose();
    void OnDetail();
    void ShowRemaining();

    RewardVideo* video_ = nullptr;
    double end_ = 0;
    bool completed_ = false;
    bool shown_ = false;
};

}  // namespace platform
