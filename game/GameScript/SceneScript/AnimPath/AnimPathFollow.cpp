/*
 * Walks a figure along the waypoints of an AnimPathEditor in an endless loop. Start begins a
 * random wait, and Update moves the figure once inPause is cleared and StartFollow is set.
 */
#include "GameScript/SceneScript/AnimPath/AnimPathFollow.h"

#include "GameScript/SceneScript/AnimPath/AnimPathEditor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {

engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float step) {
    const engine::Vector3 d = to - from;
    const float len = d.magnitude();
    // Returning the target itself prevents overshooting, and the zero test avoids a division by
    // zero. With 10 to go and a step of 2, the figure covers a fifth of the way.
    if (len <= step || len == 0) return to;
    return from + d * (step / len);
}

}  // namespace

void AnimPathFollow::LoadProperties(const engine::Props& props) {
    StartFollow = props.Bool("StartFollow", StartFollow);
    Speed = props.Float("Speed", Speed);
    reachDistance = props.Float("reachDistance", reachDistance);
    PathName = props.String("PathName", PathName);
}

void AnimPathFollow::Start() {
    // Whole seconds from 1 to 4, so figures that appear together set off apart.
    intime = static_cast<float>(engine::Random::Range(1, 5));
    StartCoroutine(IEInPause(intime));
}

engine::Routine AnimPathFollow::IEInPause(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    inPause = false;
}

void AnimPathFollow::Update() {
    if (!StartFollow || inPause) return;
    // With an empty PathName there is no lookup, so a path assigned from outside stays.
    if (ChangePath && !PathName.empty()) {
        engine::GameObject* named = engine::GameObject::FindObject(PathName);
        PathToFollow = named ? named->GetComponent<AnimPathEditor>() : nullptr;
        ChangePath = false;
    }
    // A changed name is noticed here and looked up on the next Update.
    if (LastName != PathName) ChangePath = true;
    LastName = PathName;

    AnimPathEditor* path = PathToFollow.get();
    if (!path || path->path_objs.empty()) return;  // nothing to walk: the figure stands
    const int32_t count = static_cast<int32_t>(path->path_objs.size());
    // The path may have changed under an index of the old one.
    if (CurrentWayPointID < 0 || CurrentWayPointID >= count) CurrentWayPointID = 0;
    engine::Transform* waypoint = path->path_objs[static_cast<size_t>(CurrentWayPointID)].get();
    if (!waypoint) return;
    const engine::Vector3 target = waypoint->position();
    engine::Transform* self = transform();
    const engine::Vector3 at = self->position();
    const float distance = engine::Vector3::Distance(target, at);
    const engine::Vector3 moved = MoveTowards(at, target, Speed * engine::Time::deltaTime());
    self->SetPosition(moved);
    // Uses the distance from before this frame's move. With 3 waypoints, index 2 becomes 3 and
    // wraps to 0.
    if (distance <= reachDistance && ++CurrentWayPointID >= count) CurrentWayPointID = 0;
    // Mirrors the figure by the side its target lies on; directly above or below, it keeps its
    // facing.
    const float ahead = target.x - moved.x;
    if (ahead > 0)
        self->SetLocalScale({-1, 1, 1});
    else if (ahead < 0)
        self->SetLocalScale({1, 1, 1});
}
