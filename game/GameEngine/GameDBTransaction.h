#pragma once
#include <string>

// Writes that belong together commit together: the month-end settlement, the offline catch-up and the
// new-game seeding each run inside one transaction of the save database, committed when the scope ends
// (also when it ends by an error, as each write would have been on its own). The outermost scope owns
// the transaction; inner scopes join it and commit with it.
//
// If the transaction cannot be written (a full disk), nothing of it reaches the save: it is rolled
// back, the caches are reloaded from the save (records taken from them before are stale) and the
// operation counts as not done.
class GameDBTransaction {
  public:
    GameDBTransaction();
    ~GameDBTransaction();
    GameDBTransaction(const GameDBTransaction&) = delete;
    GameDBTransaction& operator=(const GameDBTransaction&) = delete;

    // Ends the transaction now; false when it failed and was rolled back. Later calls give the same
    // answer. In an inner scope it ends nothing and tells whether the transaction has failed so far.
    bool Commit();
    // True once the transaction is known to have failed.
    bool Failed() const;
    // Marks the transaction failed, so that it rolls back when it ends (an action that threw half way).
    // Unlike a failed write, this tells the player nothing.
    void Abandon(const std::string& why);
    // Marks the transaction failed as a save write that failed: it rolls back and the player is told.
    void FailWrite(const std::string& why);
    // False when the save could not open the transaction (its BEGIN failed): what the scope wrote would
    // go out row by row. A scope that joins an open transaction, and the benchmark switch that runs
    // without transactions, count as open.
    bool Open() const { return owner_ || joined_ || !usesTransactions_; }
    // Ends a scope whose transaction never opened as a failed save, before it wrote anything: logged,
    // told once per run of failures; false.
    bool GiveUp();

  private:
    static void TellFailed();

    bool owner_ = false;
    bool joined_ = false;
    bool usesTransactions_ = true;
    bool done_ = false;
    bool ok_ = true;
};
