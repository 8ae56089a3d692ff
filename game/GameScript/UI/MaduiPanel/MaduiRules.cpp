/*
 * Prices cart loads and plans a sale without touching the warehouse or the player: PlanSale turns
 * the carts and a stock lookup into figures for the caller to apply.
 */
#include "GameScript/UI/MaduiPanel/MaduiRules.h"

#include <algorithm>
#include <cmath>

namespace MaduiRules {

int32_t CartUnit(float qianRan, int32_t goodprice) {
    // The product stays a float: 0.7 x 150 is 105 here and 104 in double.
    const float unit = qianRan * static_cast<float>(goodprice);
    return static_cast<int32_t>(std::floor(unit));
}

int64_t CartQian(int32_t count, int32_t unit, int32_t jsbuf) {
    // Widening count first keeps the whole product in 64 bits; the division drops the fraction, so
    // 10 x 105 x 115 / 100 gives 1207.
    return int64_t{count} * unit * (100 + jsbuf) / 100;
}

Sale PlanSale(const std::vector<Cart>& carts, const std::function<int32_t(int32_t goodid)>& stockOf,
              int32_t lv, int32_t jsbuf, int32_t duble) {
    Sale sale;
    int32_t full = 0;
    for (size_t i = 0; i < carts.size(); ++i) {
        const Cart& c = carts[i];
        if (c.goodid == 0 || c.count <= 0) continue;
        // Stock is looked up per cart, so the same good on two carts would be counted twice.
        const int32_t count = std::min(c.count, stockOf(c.goodid));
        if (count <= 0) continue;
        const int64_t qian = CartQian(count, c.unit, jsbuf);
        if (qian <= 0) continue;
        const bool isFull = count >= LoadOf(lv);
        if (isFull) ++full;
        sale.carts.push_back({i, count, qian, isFull});
        sale.total += qian;
    }
    sale.paid = sale.total * duble;
    sale.shengwang = RewardOf(lv) * duble * full;
    return sale;
}

}  // namespace MaduiRules
