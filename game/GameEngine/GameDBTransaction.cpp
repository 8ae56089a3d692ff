#include "GameEngine/GameDBTransaction.h"

#include "Common/DataBase/GameDBManager.h"

GameDBTransaction::GameDBTransaction() {
    GameDBManager& db = GameDBManager::Instance();
    if (db.bStart) return;
    db.BeginTransaction();
    owner_ = db.bStart;
}

GameDBTransaction::~GameDBTransaction() {
    if (owner_) GameDBManager::Instance().EndTransaction();
}
