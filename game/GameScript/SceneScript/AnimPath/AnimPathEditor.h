#pragma once
// A walking path of the town: its waypoints are the path object's descendants in hierarchy order (the
// path object itself left out), read once when the path is loaded. Figures follow it with an
// AnimPathFollow.
#include <vector>

#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class AnimPathEditor : public engine::Component, public engine::SerializedComponent {
  public:
    AnimPathEditor() = default;
    ENGINE_CLONE(AnimPathEditor)

    engine::Color rayColor = engine::Color::white();
    // The waypoints, first to last.
    std::vector<engine::Ref<engine::Transform>> path_objs;
    // The path object and its descendants, as read.
    std::vector<engine::Ref<engine::Transform>> theArray;

    // Reads the waypoints from the descendants as they stand now.
    void FillPath();

    void Awake() override { FillPath(); }
    void LoadProperties(const engine::Props& props) override;

  protected:
    AnimPathEditor(const AnimPathEditor& o) : Component(o), SerializedComponent(o), rayColor(o.rayColor) {}
};
