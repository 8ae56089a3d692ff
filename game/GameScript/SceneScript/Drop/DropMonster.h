#pragma once
// A wild boar of a raid. It walks its raid path (AnimPathFollow), shows its health bar once hurt, and
// dies by the player's taps or by the trees it runs into: the kill puts its good into the warehouse.
// A killed boar leaves the plots under it with the killed tag, so they are not spoilt.
#include <cstdint>
#include <string>

#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class AnimPathFollow;
namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

class DropMonster : public engine::Component, public engine::SerializedComponent {
  public:
    DropMonster() = default;
    ENGINE_CLONE(DropMonster)

    engine::Ref<AnimPathFollow> _pathFollow;
    engine::Ref<engine::GameObject> canvasObj;
    engine::Ref<engine::Image> hp;
    int32_t hpMax = 100;
    int32_t hpNow = 100;
    float speed = 1;
    int32_t attack = 10;
    int32_t goodId = 1111;
    engine::Vector3 pos;
    engine::Ref<engine::SpriteRenderer> picLayer;
    engine::Vector3 posSt;

    // Takes damage from the boar's health (taps and trees); at 0 the kill.
    void MonsterHpAdd(int32_t damage);
    // The kill: its good into the warehouse and the drop achievement. Once only; the boar leaves the
    // scene in its next frame.
    void DropToGood();
    bool IsDead() const { return dead_; }

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnTriggerEnter2D(const std::string& tag) override;
    void LoadProperties(const engine::Props& props) override;
    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    DropMonster(const DropMonster& o)
        : Component(o),
          SerializedComponent(o),
          hpMax(o.hpMax),
          hpNow(o.hpNow),
          speed(o.speed),
          attack(o.attack),
          goodId(o.goodId),
          picLayer(o.picLayer) {}

  private:
    bool dead_ = false;
};
