#include "GameEngine/GameDBTransaction.h"

#include "Common/DataBase/GameDBManager.h"

GameDBTransaction::GameDBTransaction() {
    GameDBManager& db = GameDBManager::Instance();
    if (db.bStart) return;
    db.BeginTransaction();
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
    return ok_;
}

bool GameDBTransaction::Failed() const {
    if (done_) return !ok_;
    return GameDBManager::Instance().TransactionFailed();
}
