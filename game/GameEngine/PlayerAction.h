#pragma once
// The one road of a tap that changes the game: check, apply, present.
//
//   void UIXxPanel::OnBuyBtn() {
//       if (!PlayerManage::CanPay(cost)) { ShowTips("铜钱不足"); return; }  // check: stored values only
//       if (!PlayerAction::Apply([&] {                                      // apply: every write
//               PlayerManage::QianAdd(-cost);
//               row->num = row->num + 1;
//               row->SaveData();
//               UIZhangmuManage::ZhangmuAdd(...);
//           }))
//           return;                                                           // nothing happened
//       ShowTips("购买成功");                                                // present, after the commit
//   }
//
// The writes run inside one save transaction: all of them reach the save or none does. A commit that
// fails (at the commit or at a write half way) rolls back, the caches are reloaded and the player is
// told once (SaveWriteFailed); notes the writes published are dropped. Any other error abandons the
// transaction (nothing is saved) and goes on to the caller's boundary. A transaction that cannot even
// begin runs no write and counts as a failed commit. Check again inside `writes` only what
// the writes themselves may change.
#include <exception>
#include <string>
#include <utility>

#include "Common/DataBase/DataBaseAdapter.h"
#include "GameEngine/GameDBTransaction.h"

class PlayerAction {
  public:
    template <class Writes>
    static bool Apply(Writes&& writes) {
        GameDBTransaction tx;
        // Without a transaction the writes would reach the save one by one: none is made.
        if (!tx.Open()) return tx.GiveUp();
        try {
            std::forward<Writes>(writes)();
        } catch (const DataBaseWriteError& e) {
            // A row write that failed on a path of its own (not through the pending records' flush)
            // is a failed save all the same.
            if (!tx.Failed()) tx.FailWrite(e.what());
            return tx.Commit();
        } catch (...) {
            // A save write that failed half way (it throws from the statement that flushed it) is a
            // failed commit like any other: rolled back, reloaded, told once.
            if (tx.Failed()) return tx.Commit();
            tx.Abandon(What(std::current_exception()));
            tx.Commit();
            throw;
        }
        return tx.Commit();
    }

  private:
    static std::string What(const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            return "an error that is no std::exception";
        }
    }
};
