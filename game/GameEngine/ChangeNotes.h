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
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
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

// The new-player guide ended, finished or skipped.
struct GuideFinished {
    int32_t step = 0;
    int64_t Subject() const { return 0; }
    void Merge(const GuideFinished& later) { step = later.step; }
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
        Hold(typeid(Note), note.Subject(), std::make_shared<Held<Note>>(note));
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
        void Merge(const HeldBase& later) override { value.Merge(static_cast<const Held&>(later).value); }
        Note value;
    };

    struct HeldSlot {
        std::type_index kind;
        int64_t subject;
        std::shared_ptr<HeldBase> note;
    };

    static bool Holding();
    static std::unordered_map<std::type_index, std::vector<Subscriber>>& Subscribers();
    static std::vector<HeldSlot>& HeldNotes();
    static void Add(std::type_index kind, Subscriber subscriber);
    static void Send(std::type_index kind, const void* note);
    static void Hold(std::type_index kind, int64_t subject, std::shared_ptr<HeldBase> note);
    static int Count(std::type_index kind);
};
