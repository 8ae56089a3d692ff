/*
 * Gives each object a fresh id and alive flag, and passes destruction requests to the engine's
 * queue instead of deleting at once.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
int64_t g_nextId = 1;
}

Object::Object() : control_(std::make_shared<detail::ControlBlock>()), id_(g_nextId++) {}
// Takes nothing from the source: with a shared control block, the death of either object would
// empty the handles to both.
Object::Object(const Object&) : Object() {}
Object::~Object() {
    control_->alive = false;
}

void Object::Destroy(Object* obj) {
    if (!obj || !obj->control_->alive) return;
    if (Engine* e = Engine::TryInstance()) e->QueueDestroy(obj);
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj || !obj->control_->alive) return;
    if (Engine* e = Engine::TryInstance()) e->QueueDestroy(obj, delaySeconds);
}

GameObject* Object::Instantiate(const GameObject* original, GameObject* parent) {
    return detail::InstantiateTree(original, parent, nullptr);
}

}  // namespace engine
