#pragma once
// The child's side of a kill test over one player action (see tests/support/ChildProcess.h): it
// reopens the arranged save, dies just before a chosen statement, or tells the parent it ran through.
#include <unistd.h>

#include <csignal>
#include <string_view>

#include "Common/DataBase/GameDBManager.h"

namespace kill_child {

// The child's exit status when what it ran finished unkilled.
constexpr int kRanToTheEnd = 7;

// The game's save connection on `path` again, decrypted; false when it would not open.
inline bool OpenSave(const char* path) {
    auto& db = GameDBManager::Instance();
    db.Disconnect();
    db.InitConn(path);
    return db.Init_Encrypt();
}

// Kills this process just before the n-th statement of the next transaction, its BEGIN counted first.
inline void KillBeforeStatement(int n) {
    auto& db = GameDBManager::Instance();
    db.StepFault = [&db, count = 0, n](std::string_view sql) mutable {
        if ((db.bStart || sql == "BEGIN") && ++count == n) ::raise(SIGKILL);
        return false;
    };
}

// Ends a child that was not killed.
[[noreturn]] inline void RanToTheEnd() {
    auto& db = GameDBManager::Instance();
    db.StepFault = nullptr;
    db.Disconnect();
    _exit(kRanToTheEnd);
}

}  // namespace kill_child
