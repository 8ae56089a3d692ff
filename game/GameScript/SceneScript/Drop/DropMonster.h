#pragma once
// Stub awaiting its feature: only what the trees of the town call, with empty or default bodies.
#include <cstdint>

#include "engine/core/Component.h"

// A wild boar of a raid.
class DropMonster : public engine::Component {
  public:
    DropMonster() = default;
    ENGINE_CLONE(DropMonster)

    int32_t hpMax = 100;
    int32_t hpNow = 100;

    // Takes damage from the boar's health; the kill comes with the raids.
    void MonsterHpAdd(int32_t damage) { hpNow -= damage; }

  protected:
    DropMonster(const DropMonster&) = default;
};
