#pragma once
// Managers announce what changed; windows listen. A window subscribes in its own Awake and the
// subscription ends with it, so no manager needs to know which windows exist.
//
//   // UIMainPanel::Awake
//   ChangeNotes::Subscribe<MoneyChanged>(this, [this](const MoneyChanged& n) { ShowAnim(n); });
//   // PlayerManage::QianAdd
//   ChangeNotes::Publish(MoneyChanged{oldVal, newVal});
//
// Outside a save transaction a note is sent at once. Inside one it is held until the transaction
// ends: held notes of one kind and subject are merged (the first old value, the last new value) and
// sent after the commit in the order they were first published; a rollback drops them. So a sale that
// did not reach the save never animates its sum, and a catch-up that pays many wages sends one note.
// Requests to show something (a toast, a box, a guide step) have no subject: each is held and sent
// on its own, in order.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "GameScript/UI/AlertDlgType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// A value that moved from oldValue to newValue. Merging keeps the first old value.
struct ValueNote {
    int32_t oldValue = 0;
    int32_t newValue = 0;
    int64_t Subject() const { return 0; }
    void Merge(const ValueNote& later) { newValue = later.newValue; }
};
struct MoneyChanged : ValueNote {};
struct DebtChanged : ValueNote {};
struct ReputationChanged : ValueNote {};
struct SilverChanged : ValueNote {};

// The stored amount of a good changed (warehouse or backpack).
struct StockChanged {
    int32_t goodid = 0;
    int64_t Subject() const { return goodid; }
    void Merge(const StockChanged&) {}
};

// What an equipment slot holds changed (its slot number, 1 to 9).
struct EquipmentChanged {
    int32_t slot = 0;
    int64_t Subject() const { return slot; }
    void Merge(const EquipmentChanged&) {}
};

// The new-player guide ended, finished or skipped.
struct GuideFinished {
    int32_t step = 0;
    int64_t Subject() const { return 0; }
    void Merge(const GuideFinished& later) { step = later.step; }
};

// The daily tasks' progress changed (the main screen's task strip).
struct TasksChanged {
    int64_t Subject() const { return 0; }
    void Merge(const TasksChanged&) {}
};

// An achievement tier can be claimed (the main screen's task mark).
struct AchievementReached {
    int64_t Subject() const { return 0; }
    void Merge(const AchievementReached&) {}
};

// The main line moved on: the main-line button's title, its ready mark and whether it shows.
struct MainLineChanged {
    std::string title;
    bool ready = false;
    bool show = false;
    int64_t Subject() const { return 0; }
    void Merge(const MainLineChanged& later) { *this = later; }
};

// The player's title changed (the portrait's name).
struct TitleChanged {
    int64_t Subject() const { return 0; }
    void Merge(const TitleChanged&) {}
};

// The save was loaded and the player state read from it (the main screen redraws whole).
struct SaveLoaded {
    int64_t Subject() const { return 0; }
    void Merge(const SaveLoaded&) {}
};

// ---- requests to show something: never merged ----

// The login screen's tip line.
struct LoginTipAsked {
    std::string text;
};
// The platform accepted the player's login; the login screen goes on to the save.
struct LoginAccepted {};

// A toast on the alert layer.
struct TipAsked {
    std::string text;
};
// The message box with one button.
struct BoxAsked {
    std::string text, title, button;
};
// The typed dialog, whose button acts by its type.
struct DlgAsked {
    std::string text;
    AlertDlgType type = AlertDlgType::nul;
    std::string title, button;
};
// The reward box with its goods list ("id,count;...").
struct IconDlgAsked {
    std::string text, goods, title, button;
};
// A step of the new-player guide was done; the guide goes on after `successorOf`.
struct GuideStepDone {
    int32_t step = 0;
    int32_t successorOf = 0;
};
// The new-player guide should show a step.
struct GuideStepAsked {
    int32_t step = 0;
};
// A building slot's bubbles go (slot < 0: every slot's).
struct BuildingMarkCleared {
    int32_t slot = -1;
};
// A building slot shows its bubble at a scene position: under construction, or its daily reputation.
struct BuildingMarkShown {
    engine::Vector3 at;
    int32_t slot = 0;
    bool building = false;
    int32_t daysw = 0;
};

// A save transaction could not be written and was rolled back. Sent once per run of failures: the
// next one after a commit that succeeded.
struct SaveWriteFailed {
    int64_t Subject() const { return 0; }
    void Merge(const SaveWriteFailed&) {}
};

class ChangeNotes {
  public:
    template <class Note>
    using Handler = std::function<void(const Note&)>;

    // `handler` runs for every note of this kind until `owner` is destroyed.
    template <class Note>
    static void Subscribe(engine::Component* owner, Handler<Note> handler) {
        if (!owner || !handler) return;
        Add(typeid(Note),
            Subscriber{engine::Ref<engine::Component>(owner),
                       [h = std::move(handler)](const void* note) { h(*static_cast<const Note*>(note)); }});
    }

    template <class Note>
    static void Publish(const Note& note) {
        if (!Holding()) {
            Send(typeid(Note), &note);
            return;
        }
        if constexpr (Merging<Note>) {
            // A long catch-up publishes the same few notes hundreds of thousands of times: the slot
            // this kind merged into last is tried first, and nothing is made for a note that merges.
            static size_t lastSlot = 0;
            if (HeldBase* held = FindHeld(typeid(Note), note.Subject(), lastSlot)) {
                static_cast<Held<Note>*>(held)->value.Merge(note);
                return;
            }
            lastSlot = HeldNotes().size();
            Hold(typeid(Note), note.Subject(), std::make_shared<Held<Note>>(note));
        } else {
            Keep(typeid(Note), std::make_shared<Held<Note>>(note));
        }
    }

    // Called by the outermost save transaction when it ends.
    static void SendHeld();
    static void DropHeld();
    // Number of live subscriptions of a kind (tests).
    template <class Note>
    static int Subscribers() {
        return Count(typeid(Note));
    }

  private:
    template <class Note>
    static constexpr bool Merging = requires(Note a, const Note& b) {
        { a.Subject() } -> std::convertible_to<int64_t>;
        a.Merge(b);
    };

    struct Subscriber {
        engine::Ref<engine::Component> owner;
        std::function<void(const void*)> call;
    };
    struct HeldBase {
        virtual ~HeldBase() = default;
        virtual const void* note() const = 0;
        virtual void Merge(const HeldBase& later) = 0;
    };
    template <class Note>
    struct Held : HeldBase {
        explicit Held(const Note& n) : value(n) {}
        const void* note() const override { return &value; }
        void Merge(const HeldBase& later) override {
            if constexpr (Merging<Note>) value.Merge(static_cast<const Held&>(later).value);
        }
        Note value;
    };

    struct HeldSlot {
        std::type_index kind;
        int64_t subject;
        std::shared_ptr<HeldBase> note;
        bool merges = true;
    };

    static bool Holding();
    static std::unordered_map<std::type_index, std::vector<Subscriber>>& Subscribers();
    static std::vector<HeldSlot>& HeldNotes();
    static void Add(std::type_index kind, Subscriber subscriber);
    static void Send(std::type_index kind, const void* note);
    // The held note that a note of this kind and subject merges into, or nullptr; `hint` is the slot
    // to try first, and is set to where it was found.
    static HeldBase* FindHeld(std::type_index kind, int64_t subject, size_t& hint);
    static void Hold(std::type_index kind, int64_t subject, std::shared_ptr<HeldBase> note);
    static void Keep(std::type_index kind, std::shared_ptr<HeldBase> note);
    static int Count(std::type_index kind);
};
