#pragma once
// The recharge module of the loopback game server: a catalogue and the player's orders, each order
// signed with the test salts, and the administrator who confirms them. Every outcome is a setting:
// what the claim answers, whether reporting fails. Replies are set on the server after each change.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameScript/ServerSettings.h"
#include "GameScript/UI/ChongzhiPanel/czData.h"
#include "GameScript/UserinfoManage.h"
#include "tests/support/LoopbackServer.h"

namespace recharge_test {

inline ServerSettings::Values TestSettings(const std::string& base) {
    return {base, "abcdefghij", "klmnopqrs", "tuvwxyz012", ""};
}

class RechargeScript {
  public:
    enum class Claim { genuine, fail, nul, forged };

    explicit RechargeScript(testsupport::LoopbackServer& server) : server_(server) { Publish(); }

    std::vector<czData> catalogue;
    std::vector<czdanData> orders;
    Claim claim = Claim::genuine;
    // "UpCzfin" answers "fail" and the order is never confirmed.
    bool reportFails = false;

    // An order created (step 1), as the next order list shows it.
    void Place(int32_t id, int32_t czid, int64_t ingtime) {
        czdanData o;
        o.id = id;
        o.userid = UserinfoManage::UseridGet();
        o.czid = czid;
        o.ing = 1;
        o.ingtime = ingtime;
        o.cztime = "2026-12-28 09:30";
        orders.push_back(o);
        Publish();
    }
    // Moves an order to a step, signed again.
    void Step(int32_t id, int32_t ing, int32_t state) {
        for (auto& o : orders)
            if (o.id == id) {
                o.ing = ing;
                o.state = state;
            }
        Publish();
    }
    // The administrator confirms the payment.
    void Confirm(int32_t id) { Step(id, 3, 1); }

    // Sets every reply from the current catalogue, orders and outcomes.
    void Publish() {
        nlohmann::json products = nlohmann::json::array();
        for (const auto& p : catalogue)
            products.push_back({{"id", p.id},
                                {"num", p.num},
                                {"song", p.song},
                                {"cz", p.cz},
                                {"state", p.state},
                                {"tit", p.tit}});
        server_.SetReply("QLTCzd", "GetCzItem", catalogue.empty() ? "nohave" : products.dump());
        nlohmann::json rows = nlohmann::json::array();
        for (auto& o : orders) {
            o.md = UserinfoManage::MdState(o.czid, o.ing, o.state, o.ingtime);
            rows.push_back({{"id", o.id},
                            {"userid", o.userid},
                            {"czid", o.czid},
                            {"ing", o.ing},
                            {"state", o.state},
                            {"ingtime", o.ingtime},
                            {"cztime", o.cztime},
                            {"md", o.md}});
        }
        server_.SetReply("QLTCzd", "GetCzOrder", orders.empty() ? "nols" : rows.dump());
        server_.SetReply("QLTCzd", "UpCzinfo", "add");
        server_.SetReply("QLTCzd", "UpCzfin", reportFails ? "fail" : "sav");
        std::string lq = claim == Claim::fail ? "fail" : claim == Claim::nul ? "nul" : "forged";
        if (claim == Claim::genuine && !orders.empty())
            lq = UserinfoManage::MdLq(orders.back().czid, orders.back().ingtime);
        server_.SetReply("QLTCzd", "CzLingqu", lq);
        server_.SetReply("QLTTapLogin", "Upinfo", "ok");
    }

  private:
    testsupport::LoopbackServer& server_;
};

}  // namespace recharge_test
