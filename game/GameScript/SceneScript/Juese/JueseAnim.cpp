/*
 * Shows goods on the slot renderers of a figure and can put back the look each slot had at first.
 * The bound renderers are looked up by slot number, and KeepLooks stores their sprite, order and
 * visibility once. ChangeZhuangbei and the Reload methods then overwrite these, and ResetZb
 * restores them from the store. So the looks must be kept before the first change, which is why
 * each of these paths calls KeepLooks itself.
 */
#include "GameScript/SceneScript/Juese/JueseAnim.h"

#include <string>

#include "ConstSystem/UITools.h"
#include "GameScript/UI/JuesePanel/JueseRules.h"

void JueseAnim::Awake() {
    KeepLooks();
}

void JueseAnim::LoadProperties(const engine::Props& props) {
    // A key absent from the properties leaves its field as it was.
    auto bind = [&](const char* key, engine::Ref<engine::SpriteRenderer>& field) {
        if (props.Has(key)) field = props.ChildComponent<engine::SpriteRenderer>(key);
    };
    bind("zbHuzi", zbHuzi);
    bind("zbMaozi", zbMaozi);
    bind("zbXianglian", zbXianglian);
    bind("zbWuqi", zbWuqi);
    bind("zbJiezhi", zbJiezhi);
    bind("zbYaodai", zbYaodai);
    bind("zbYupei", zbYupei);
    bind("zbHead", zbHead);
}

void JueseAnim::RemapReferences(const engine::CloneMap& map) {
    for (auto* r : {&zbHuzi, &zbMaozi, &zbXianglian, &zbWuqi, &zbJiezhi, &zbYaodai, &zbYupei, &zbHead})
        map.Remap(*r);
}

// The slot numbers are the ones the callers and the looks_ array use; 8 falls to the default, so
// callers must expect nullptr.
engine::SpriteRenderer* JueseAnim::Renderer(int32_t slot) const {
    switch (slot) {
        case 1:
            return zbMaozi;
        case 2:
            return zbHuzi;
        case 3:
            return zbYaodai;
        case 4:
            return zbWuqi;
        case 5:
            return zbJiezhi;
        case 6:
            return zbXianglian;
        case 7:
            return zbYupei;
        case 9:
            return zbHead;
        default:
            return nullptr;
    }
}

engine::SpriteRenderer* JueseAnim::Back() const {
    engine::GameObject* back = zbHuzi ? UITools::GetChildObject("back", zbHuzi->gameObject()) : nullptr;
    return back ? back->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// A missing renderer gives an empty look, which is harmless because Put skips a missing renderer
// too.
JueseAnim::Look JueseAnim::LookOf(const engine::SpriteRenderer* r) {
    if (!r) return {};
    return {r->sprite(), r->gameObject()->activeSelf(), r->sortingOrder};
}

void JueseAnim::Put(engine::SpriteRenderer* r, const Look& look) {
    if (!r) return;
    r->SetSprite(look.sprite);
    r->sortingOrder = look.order;
    r->gameObject()->SetActive(look.active);
}

// Runs once: a later call would store a worn good as the slot's own look, and ResetZb could no
// longer take it off. Entries 0 and 8 of looks_ stay empty.
void JueseAnim::KeepLooks() {
    if (kept_) return;
    kept_ = true;
    for (int32_t slot = 1; slot <= 9; ++slot) looks_[slot] = LookOf(Renderer(slot));
    backLook_ = LookOf(Back());
}

void JueseAnim::ResetZb(int32_t slot) {
    KeepLooks();
    if (slot < 1 || slot > 9 || slot == 8) return;
    Put(Renderer(slot), looks_[slot]);
    // The beard is drawn by two renderers, so its back part must be restored with it or a long
    // beard's back would stay behind.
    if (slot == 2) Put(Back(), backLook_);
}

void JueseAnim::ChangeZhuangbei(int32_t slot, int32_t goodid) {
    if (goodid == 0 || slot == 8 || slot < 1 || slot > 9) return;
    KeepLooks();
    if (slot == 2) {
        ReloadZbOther(zbHuzi, goodid, JueseRules::ZbLayer(2), JueseRules::HasBack(goodid));
        return;
    }
    ReloadZb(Renderer(slot), goodid, JueseRules::ZbLayer(slot));
}

// Takes the id as it comes: the check for 0 is made in ChangeZhuangbei, so direct callers must
// rule out 0 themselves.
void JueseAnim::ReloadZb(engine::SpriteRenderer* renderer, int32_t goodid, int32_t layer) {
    if (!renderer) return;
    KeepLooks();
    renderer->gameObject()->SetActive(true);
    renderer->SetSprite(UITools::SceneIconLoad(IconPath::zhuangbei, std::to_string(goodid)));
    renderer->sortingOrder = layer;
}

void JueseAnim::ReloadZbOther(engine::SpriteRenderer* renderer, int32_t goodid, int32_t layer, bool isBack) {
    ReloadZb(renderer, goodid, layer);
    engine::GameObject* b = renderer ? UITools::GetChildObject("back", renderer->gameObject()) : nullptr;
    auto* back = b ? b->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!back) return;
    if (isBack) {
        back->gameObject()->SetActive(true);
        back->SetSprite(UITools::SceneIconLoad(IconPath::zhuangbei, std::to_string(goodid) + "a"));
        // Five orders below the front part, so the back is drawn behind it: layer 12 would give 7.
        back->sortingOrder = layer - 5;
    } else {
        // The renderer may still show the back of the beard worn before, so a beard without one
        // must hide it.
        back->gameObject()->SetActive(false);
    }
}
