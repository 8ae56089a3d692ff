/*
 * Answers account queries and logins after a delay, with the outcome taken from Settings, and
 * keeps the logged-in account in a JSON file. Each call creates a request and gives detail::After
 * a callback that settles it; the callback shares ownership, so the request lives until then even
 * if the caller lets go. Login writes the file, StoredAccount reads it back and Logout deletes it.
 */
#include "platform/Account.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "platform/CallLog.h"
#include "platform/Core.h"
#include "platform/Settings.h"
#include "engine/core/AtomicFile.h"
#include "platform/detail/Deliver.h"

namespace platform {

// The first outcome wins; a later one is ignored. The account is stored before Complete, so it is
// in place once the request is done.
void AccountRequest::Succeed(std::optional<Account> account) {
    if (isDone()) return;
    account_ = std::move(account);
    Complete("");
}

void AccountRequest::Cancel() {
    if (isDone()) return;
    cancelled_ = true;
    Fail("cancelled");
}

std::string AccountService::AccountFilePath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / "platform" / "account.json")
        .string();
}

std::optional<Account> AccountService::StoredAccount() {
    std::ifstream in(AccountFilePath(), std::ios::binary);
    // No file is the normal state before a first login, so it gives none without a warning.
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so ends
    // in the check below.
    auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    auto id = j.is_object() ? j.find("unionId") : j.end();
    auto name = j.is_object() ? j.find("name") : j.end();
    // The is_object test comes first, so the end iterators above are never dereferenced. An empty
    // unionId makes the file invalid; an empty name does not.
    if (!j.is_object() || id == j.end() || !id->is_string() || id->get<std::string>().empty() ||
        name == j.end() || !name->is_string()) {
        // A damaged file must not lock the player out: it counts as no account, and the next login
        // writes a good one.
        engine::Debug::LogWarning("platform: the stored account is unreadable; treated as none");
        return std::nullopt;
    }
    return Account{id->get<std::string>(), name->get<std::string>()};
}

std::shared_ptr<AccountRequest> AccountService::GetCurrentAccount() {
    auto req = std::make_shared<AccountRequest>();
    CallLog::Add("account.currentAccount");
    const SettingsValues& s = Settings::Current();
    const bool ready = Core::IsInitialised();
    // Readiness and the configured failure are fixed at the time of the call, but the file is read
    // when the answer is due, so a login or logout in between shows in the result.
    detail::After(s.accountDelay, [req, ready, fails = s.accountQueryFails, error = s.accountQueryError] {
        if (!ready)
            req->Fail("platform not initialised");
        else if (fails)
            req->Fail(error);
        else
            req->Succeed(StoredAccount());
    });
    return req;
}

std::shared_ptr<AccountRequest> AccountService::LoginWithScopes(std::vector<std::string> scopes) {
    auto req = std::make_shared<AccountRequest>();
    std::string list;
    for (const auto& sc : scopes) list += (list.empty() ? "" : ",") + sc;
    CallLog::Add("account.loginWithScopes", list);
    // A copy, unlike in GetCurrentAccount: the callback needs many of the fields, and later
    // changes to the settings must not reach a login under way.
    const SettingsValues s = Settings::Current();
    const bool ready = Core::IsInitialised();
    detail::After(s.accountDelay, [req, ready, empty = scopes.empty(), s] {
        if (!ready) return req->Fail("platform not initialised");
        if (empty) return req->Fail("no scope asked for");
        switch (s.login) {
            case LoginOutcome::Cancel:
                return req->Cancel();
            case LoginOutcome::Fail:
                return req->Fail(s.loginError);
            case LoginOutcome::Success:
                break;
        }
        Account a{s.accountUnionId, s.accountName};
        nlohmann::json j = {{"unionId", a.unionId}, {"name", a.name}};
        // The file is written before the request succeeds, so a successful login is one the next
        // start can find; a write error fails the login instead.
        try {
            const std::filesystem::path file = AccountFilePath();
            std::filesystem::create_directories(file.parent_path());
            // The replace handler substitutes invalid UTF-8 in the name or id, where the default
            // handler would throw.
            engine::WriteFileAtomically(file,
                                        j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
        } catch (const std::exception& e) {
            return req->Fail(std::string("cannot store the account: ") + e.what());
        }
        req->Succeed(std::move(a));
    });
    return req;
}

void AccountService::Logout() {
    CallLog::Add("account.logout");
    std::error_code ec;
    // Removing a file that does not exist is no error, so a logout without an account stays quiet.
    std::filesystem::remove(AccountFilePath(), ec);
    if (ec) engine::Debug::LogError("platform: cannot delete the stored account: " + ec.message());
}

}  // namespace platform
