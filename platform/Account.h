#pragma once
// The player's platform account. The account that logged in is kept in a file in the persistent data
// folder (written whole through a temporary file), so the next start finds it; logout deletes it.
// Queries and logins answer later (Settings: outcome and account-delay); a routine waits with
// `co_await request;`.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Request.h"

namespace platform {

struct Account {
    std::string unionId;
    std::string name;
};

class AccountRequest : public engine::Request {
  public:
    // After success: the account; a current-account query may succeed with none.
    const std::optional<Account>& account() const { return account_; }
    // The player cancelled the login (ok() is false, error() reads "cancelled").
    bool cancelled() const { return cancelled_; }

    void Succeed(std::optional<Account> account);
    void Cancel();

  private:
    std::optional<Account> account_;
    bool cancelled_ = false;
};

class AccountService {
  public:
    // The stored account, or none; fails when the service is not reachable (setting account-query).
    static std::shared_ptr<AccountRequest> GetCurrentAccount();
    // A login asking for the given permissions; succeeds with the account (and stores it), is cancelled,
    // or fails with a message (setting login).
    static std::shared_ptr<AccountRequest> LoginWithScopes(std::vector<std::string> scopes);
    static void Logout();

    // The stored account at once (no service round trip): what a logout before quitting needs.
    static std::optional<Account> StoredAccount();
    // <persistent data folder>/platform/account.json
    static std::string AccountFilePath();
};

}  // namespace platform
