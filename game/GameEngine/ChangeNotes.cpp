#include "GameEngine/ChangeNotes.h"

#include <algorithm>

#include "Common/DataBase/GameDBManager.h"
#include "logger/Logger.h"

// Function statics, so windows may subscribe whenever they wake, whatever was built first.
std::unordered_map<std::type_index, std::vector<ChangeNotes::Subscriber>>& ChangeNotes::Subscribers() {
    static std::unordered_map<std::type_index, std::vector<Subscriber>> subs;
    return subs;
}

std::vector<ChangeNotes::HeldSlot>& ChangeNotes::HeldNotes() {
    static std::vector<HeldSlot> held;
    return held;
}

bool ChangeNotes::Holding() {
    return GameDBManager::Instance().bStart;
}

void ChangeNotes::Add(std::type_index kind, Subscriber subscriber) {
    Subscribers()[kind].push_back(std::move(subscriber));
}

void ChangeNotes::Send(std::type_index kind, const void* note) {
    auto it = Subscribers().find(kind);
    if (it == Subscribers().end()) return;
    auto& list = it->second;
    // Owners that are gone leave; a handler may subscribe or publish, so the calls run over a copy.
    std::erase_if(list, [](const Subscriber& s) { return !s.owner; });
    const std::vector<Subscriber> calls = list;
    for (const Subscriber& s : calls) {
        if (!s.owner) continue;
        // A listener that fails must not undo what the publisher did: it is logged like a failing hook.
        try {
            s.call(note);
        } catch (const std::exception& e) {
            Logger::LogError(std::string("a change-note listener failed: ") + e.what());
        }
    }
}

ChangeNotes::HeldBase* ChangeNotes::FindHeld(std::type_index kind, int64_t subject, size_t& hint) {
    auto& held = HeldNotes();
    // The subject first: comparing kinds may compare their names.
    auto matches = [&](const HeldSlot& slot) {
        return slot.merges && slot.subject == subject && slot.kind == kind;
    };
    if (hint < held.size() && matches(held[hint])) return held[hint].note.get();
    for (size_t i = 0; i < held.size(); ++i) {
        if (matches(held[i])) {
            hint = i;
            return held[i].note.get();
        }
    }
    return nullptr;
}

void ChangeNotes::Hold(std::type_index kind, int64_t subject, std::shared_ptr<HeldBase> note) {
    size_t from = 0;
    if (HeldBase* held = FindHeld(kind, subject, from)) {
        held->Merge(*note);
        return;
    }
    HeldNotes().push_back(HeldSlot{kind, subject, std::move(note)});
}

void ChangeNotes::Keep(std::type_index kind, std::shared_ptr<HeldBase> note) {
    HeldNotes().push_back(HeldSlot{kind, 0, std::move(note), false});
}

void ChangeNotes::SendHeld() {
    // Taken out first: a handler may publish, or run a transaction of its own.
    std::vector<HeldSlot> held;
    held.swap(HeldNotes());
    for (const HeldSlot& slot : held) Send(slot.kind, slot.note->note());
}

void ChangeNotes::DropHeld() {
    HeldNotes().clear();
}

int ChangeNotes::Count(std::type_index kind) {
    auto it = Subscribers().find(kind);
    if (it == Subscribers().end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [](const Subscriber& s) { return static_cast<bool>(s.owner); }));
}
