#pragma once
// A building slot of the town: a tree slot (below 800) or a landmark or river-dike slot, with the model
// of the building standing in it. A tap opens the build menu for the slot; a tree strikes a boar that
// runs into it and falls.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class DropMonster;

class JianzhuItem : public engine::Component, public engine::SerializedComponent {
  public:
    JianzhuItem() = default;
    ENGINE_CLONE(JianzhuItem)

    // A tap on the slot, with its slot id.
    using EventJz = std::function<void(int32_t jzid)>;

    // Set in the scene.
    int32_t jianzhuId = 0;
    bool isIngJz = false;
    bool isYao = false;
    // A tree's strike against a boar, 0 without a tree.
    int32_t hanghu = 0;
    engine::Vector3 posSt;
    EventJz eventjz;

    // Tree slots read the strike of their tree.
    void Init();
    // The empty tree slot again.
    void ReLoadTree();
    void SetEventJz(EventJz jz) { eventjz = std::move(jz); }

    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnTriggerEnter2D(const std::string& tag) override;
    void LoadProperties(const engine::Props& props) override;

  protected:
    JianzhuItem(const JianzhuItem& o)
        : Component(o), SerializedComponent(o), jianzhuId(o.jianzhuId), isIngJz(o.isIngJz), isYao(o.isYao) {}

  private:
    // The boar whose area overlaps the slot's now, if any.
    DropMonster* TouchingBoar() const;

    bool pressOnUI_ = false;
};
