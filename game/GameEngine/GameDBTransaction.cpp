/*
 * Lets nested scopes share the save database's one transaction: the constructor begins it or joins
 * the one already running, and the owner's Commit, explicit or from the destructor, ends it.
 * Change notes held meanwhile are sent after a successful end and dropped after a failed one. Two
 * flags shared by every scope decide whether a failure reaches the player.
 */
#include "GameEngine/GameDBTransaction.h"

#include "Common/DataBase/GameDBManager.h"
#include "GameEngine/ChangeNotes.h"
#include "logger/Logger.h"

namespace {
// A failed save is told once per run of failures; a commit that succeeds ends the run.
bool failing = false;
// The open transaction was given up on purpose: its rollback is no failed save.
bool abandoned = false;
}  // namespace

GameDBTransaction::GameDBTransaction() {
    GameDBManager& db = GameDBManager::Instance();
    usesTransactions_ = db.UseTransactions;
    if (db.bStart) {
        joined_ = true;
        return;
    }
    db.BeginTransaction();
    // Read again after the begin: if it did not start, owner_ stays false and the destructor ends
    // nothing.
    owner_ = db.bStart;
}

GameDBTransaction::~GameDBTransaction() {
    if (owner_ && !done_) Commit();
}

bool GameDBTransaction::Commit() {
    if (done_) return ok_;
    GameDBManager& db = GameDBManager::Instance();
    if (!owner_) return !db.TransactionFailed();
    done_ = true;
    ok_ = db.EndTransaction();
    // Taken and cleared on either outcome, so it cannot silence a later transaction's failure.
    const bool onPurpose = abandoned;
    abandoned = false;
    if (ok_) {
        failing = false;
        ChangeNotes::SendHeld();
        return true;
    }
    ChangeNotes::DropHeld();
    if (!onPurpose) TellFailed();
    return false;
}

bool GameDBTransaction::GiveUp() {
    if (done_ || Open()) return Commit();
    done_ = true;
    ok_ = false;
    Logger::LogError("the save transaction could not begin; nothing was written");
    TellFailed();
    return false;
}

void GameDBTransaction::TellFailed() {
    if (failing) return;
    failing = true;
    ChangeNotes::Publish(SaveWriteFailed{});
}

bool GameDBTransaction::Failed() const {
    if (done_) return !ok_;
    return GameDBManager::Instance().TransactionFailed();
}

void GameDBTransaction::Abandon(const std::string& why) {
    // Set only while a transaction runs; otherwise the flag would linger and mute the next one.
    if (GameDBManager::Instance().bStart) abandoned = true;
    GameDBManager::Instance().AbandonTransaction(why);
}

void GameDBTransaction::FailWrite(const std::string& why) {
    GameDBManager::Instance().AbandonTransaction(why);
}
