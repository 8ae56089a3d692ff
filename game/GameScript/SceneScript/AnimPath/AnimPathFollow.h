#pragma once
// Walks its object along a path, waypoint after waypoint and round again, after a short pause at the
// start; the figure faces the way it walks by the sign of its x scale. A path may also be named
// (PathName): the walker takes the scene object of that name as its path.
#include <cstdint>
#include <string>

#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class AnimPathEditor;

class AnimPathFollow : public engine::Component, public engine::SerializedComponent {
  public:
    AnimPathFollow() = default;
    ENGINE_CLONE(AnimPathFollow)

    bool StartFollow = false;
    engine::Ref<AnimPathEditor> PathToFollow;
    int32_t CurrentWayPointID = 0;
    float Speed = 0;  // units per second
    float reachDistance = 0;
    std::string PathName;
    std::string LastName;
    bool ChangePath = true;
    float intime = 1;  // seconds of the start pause
    bool inPause = true;

    void Start() override;
    void Update() override;
    void LoadProperties(const engine::Props& props) override;

  protected:
    AnimPathFollow(const AnimPathFollow& o)
        : Component(o),
          SerializedComponent(o),
          StartFollow(o.StartFollow),
          PathToFollow(o.PathToFollow),
          CurrentWayPointID(o.CurrentWayPointID),
          Speed(o.Speed),
          reachDistance(o.reachDistance),
          PathName(o.PathName),
          LastName(o.LastName),
          ChangePath(o.ChangePath),
          intime(o.intime),
          inPause(o.inPause) {}

  private:
    engine::Routine IEInPause(float seconds);
};
