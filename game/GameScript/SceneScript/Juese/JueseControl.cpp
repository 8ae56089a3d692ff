/*
 * Dresses a layered figure either from the saved equipment or from a ranking record. Both ways
 * turn goods ids into sprites through JueseAnim for the slots and through ChangeYifuType for the
 * clothes, which swap four body parts by label. Only the figure marked as the player registers as
 * Instance and listens for equipment changes. Those notices are used just to empty slots; putting
 * goods on goes through the loading and changing calls.
 */
#include "GameScript/SceneScript/Juese/JueseControl.h"

#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameScript/SceneScript/Juese/JueseAnim.h"
#include "GameScript/UI/JuesePanel/JueseRules.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UI/PaihangPanel/UIPaihangPanel.h"
#include "GameScript/UI/PaihangPanel/zbData.h"
#include "logger/Logger.h"

void JueseControl::LoadProperties(const engine::Props& props) {
    // Awake reads this flag to decide whether to register, so the properties have to be loaded
    // before it runs.
    player_ = props.Bool("player", false);
    auto bind = [&](const char* key, engine::Ref<engine::SpriteResolver>& field) {
        if (props.Has(key)) field = props.ChildComponent<engine::SpriteResolver>(key);
    };
    bind("srBody", srBody);
    bind("srWaitao", srWaitao);
    bind("srHandL", srHandL);
    bind("srHandR", srHandR);
}

void JueseControl::RemapReferences(const engine::CloneMap& map) {
    for (auto* r : {&srBody, &srWaitao, &srHandL, &srHandR}) map.Remap(*r);
    map.Remap(_jueseAnim);
}

void JueseControl::Awake() {
    if (!player_) return;
    Instance = this;
    ChangeNotes::Subscribe<EquipmentChanged>(this,
                                             [this](const EquipmentChanged& n) { OnSlotChanged(n.slot); });
}

void JueseControl::Start() {
    Anim();
}

void JueseControl::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Looks the component up again on each call until it is found, so callers may come before Start;
// they must still handle nullptr.
JueseAnim* JueseControl::Anim() {
    if (!_jueseAnim)
        if (engine::GameObject* base = UITools::GetChildObject("SZbase", gameObject()))
            _jueseAnim = base->GetComponent<JueseAnim>();
    return _jueseAnim;
}

void JueseControl::LoadMode() {
    LoadZbBase();
}

void JueseControl::DressSlot(int32_t slot, int32_t goodid) {
    JueseAnim* anim = Anim();
    if (!anim) return;
    if (goodid == 0) {
        anim->ResetZb(slot);
    } else if (slot == 2) {
        // The beard takes this way because ReloadZb alone would leave its back part unchanged.
        anim->ChangeZhuangbei(2, goodid);
    } else {
        anim->ReloadZb(anim->Renderer(slot), goodid, JueseRules::ZbLayer(slot));
    }
}

// Slot 8 goes through ChangeYifuType because JueseAnim has no renderer for the clothes. Slots 9
// and 2 read their ids from a different getter than the rest.
void JueseControl::LoadZbBase() {
    for (int32_t slot : {1, 3, 4, 5, 6, 7}) DressSlot(slot, UIJueseManage::ZbGetGoodid(slot));
    ChangeYifuType(UIJueseManage::ZbGetGoodid(8));
    DressSlot(9, UIJueseManage::ZbGetFeGoodid(9));
    DressSlot(2, UIJueseManage::ZbGetFeGoodid(2));
}

// Acts only when the slot's saved id is 0, so a notice for a slot that now holds a good changes
// nothing here. Slots 2 and 9 are passed over altogether.
void JueseControl::OnSlotChanged(int32_t slot) {
    if (slot == 8) {
        if (UIJueseManage::ZbGetGoodid(8) == 0) ChangeYifuType(0);
        return;
    }
    if (slot == 1 || (slot >= 3 && slot <= 7))
        if (UIJueseManage::ZbGetGoodid(slot) == 0) DressSlot(slot, 0);
}

void JueseControl::ChangeYifuType(int32_t goodid) {
    std::string label = JueseRules::YifuLabel(goodid);
    // Clothes the library has no sprites for would leave the figure without a body.
    const engine::SpriteLibrary* lib = nullptr;
    // The nearest library wins, searching from this object up through its parents. With none found
    // the label is used unchecked.
    for (engine::GameObject* go = gameObject(); go && !lib; go = go->parent())
        lib = go->GetComponent<engine::SpriteLibrary>();
    // Only the body sprite is tested, and its result decides the label for all four parts, so they
    // change together.
    if (lib && !lib->GetSprite("body", label)) {
        Logger::LogWarn("> 角色衣服没有图片，换回默认：" + label);
        label = JueseRules::YifuLabel(0);
    }
    if (srBody) srBody->SetCategoryAndLabel("body", label);
    if (srWaitao) srWaitao->SetCategoryAndLabel("waitao", label);
    if (srHandL) srHandL->SetCategoryAndLabel("handl", label);
    if (srHandR) srHandR->SetCategoryAndLabel("handr", label);
}

void JueseControl::ChangeZhuangbei(int32_t slot, int32_t goodid) {
    if (JueseAnim* anim = Anim()) anim->ChangeZhuangbei(slot, goodid);
}

// A slot whose record gives id 0 is skipped, so it keeps what the figure already shows; the
// clothes are set even for 0, which means the default ones. This suits a freshly made figure: on
// one already dressed, goods missing from the new record would remain.
void JueseControl::LoadModePaihang(const zbData& data) {
    JueseAnim* anim = Anim();
    if (anim) {
        const std::pair<int32_t, const std::string*> slots[] = {{1, &data.maozi},     {3, &data.yaodai},
                                                                {4, &data.wuqi},      {5, &data.jiezhi},
                                                                {6, &data.xianglian}, {7, &data.yupei}};
        for (const auto& [slot, text] : slots)
            if (int32_t id = ChangeZbid(*text); id != 0)
                anim->ReloadZb(anim->Renderer(slot), id, JueseRules::ZbLayer(slot));
    }
    ChangeYifuType(ChangeZbid(data.yifu));
    if (anim) {
        if (int32_t face = ChangeZbid(data.head); face != 0) anim->ReloadZb(anim->zbHead, face, 4);
        // An id of 0 needs no test here, since ChangeZhuangbei ignores it.
        anim->ChangeZhuangbei(2, ChangeZbid(data.huzi));
    }
    // Told last, once the figure is dressed, and also when the figure has no slot renderers.
    if (UIPaihangPanel::Instance) UIPaihangPanel::Instance->ShowJueseMode();
}

int32_t JueseControl::ChangeZbid(std::string_view text) {
    return JueseRules::ChangeZbid(text);
}

int32_t JueseControl::ChangeZblv(std::string_view text) {
    return JueseRules::ChangeZblv(text);
}
