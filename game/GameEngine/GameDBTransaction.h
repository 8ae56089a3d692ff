#pragma once
// Writes that belong together commit together: the month-end settlement, the offline catch-up and the
// new-game seeding each run inside one transaction of the save database, committed when the scope ends
// (also when it ends by an error, as each write would have been on its own). The outermost scope owns
// the transaction; inner scopes join it.
class GameDBTransaction {
  public:
    GameDBTransaction();
    ~GameDBTransaction();
    GameDBTransaction(const GameDBTransaction&) = delete;
    GameDBTransaction& operator=(const GameDBTransaction&) = delete;

  private:
    bool owner_ = false;
};
