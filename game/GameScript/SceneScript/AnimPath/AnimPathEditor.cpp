/*
 * Collects the transforms under a path object into the waypoint list that AnimPathFollow walks,
 * and reads the path's colour from the properties.
 */
#include "GameScript/SceneScript/AnimPath/AnimPathEditor.h"

#include "engine/core/GameObject.h"

void AnimPathEditor::FillPath() {
    // Clearing first keeps a repeated call from doubling the waypoints.
    theArray.clear();
    path_objs.clear();
    for (engine::Transform* t : gameObject()->GetComponentsInChildren<engine::Transform>()) {
        theArray.emplace_back(t);
        if (t != transform()) path_objs.emplace_back(t);
    }
}

void AnimPathEditor::LoadProperties(const engine::Props& props) {
    rayColor = props.ColorValue("rayColor", rayColor);
}
