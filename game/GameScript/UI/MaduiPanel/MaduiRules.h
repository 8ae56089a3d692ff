#pragma once
// The caravan's numbers without its window: the level and cart tables, a cart's money, and what a sale
// of the loaded carts takes and pays.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace MaduiRules {

// Indexed by the current level: what it takes to go on to the next (also the reputation a new cart needs).
inline constexpr std::array<int32_t, 6> LvnedSw = {0, 1000, 3000, 5000, 10000, 10000};
inline constexpr std::array<int32_t, 6> LvnedQian = {0, 5000, 20000, 50000, 80000, 100000};
// Indexed by the current level - 1: reputation per full cart and the load of every cart.
inline constexpr std::array<int32_t, 6> LvjlSw = {1, 2, 3, 5, 10, 10};
inline constexpr std::array<int32_t, 6> Lvval = {10, 20, 30, 40, 50, 50};
// Indexed by the current number of carts: the silver price of the next one.
inline constexpr std::array<int32_t, 6> MdAddQian = {0, 10, 20, 30, 30, 50};

inline constexpr int32_t kMaxLv = 5;
inline constexpr int32_t kMaxCarts = 4;

// A stored level or cart count brought into the tables' range (a damaged row reads as something playable).
inline int32_t ClampLevel(int32_t lv) {
    return lv < 1 ? 1 : lv > kMaxLv ? kMaxLv : lv;
}
inline int32_t ClampCarts(int32_t num) {
    return num < 1 ? 1 : num > kMaxCarts ? kMaxCarts : num;
}
// The load of every cart and the reputation of a full one at a level (clamped).
inline int32_t LoadOf(int32_t lv) {
    return Lvval[ClampLevel(lv) - 1];
}
inline int32_t RewardOf(int32_t lv) {
    return LvjlSw[ClampLevel(lv) - 1];
}

// One unit of a good on a cart: the price factor times the base price, floored in single precision.
int32_t CartUnit(float qianRan, int32_t goodprice);
// A cart's money: count x unit x (100 + bonus) / 100 in integers, multiplied left to right.
int64_t CartQian(int32_t count, int32_t unit, int32_t jsbuf);

// A loaded cart as the sale sees it.
struct Cart {
    int32_t goodid = 0;
    int32_t count = 0;
    int32_t unit = 0;
};
// What one cart of a sale sells.
struct CartSale {
    size_t index = 0;  // in the carts handed in
    int32_t count = 0;
    int64_t qian = 0;  // once, without the video's doubling
    bool full = false;
};
struct Sale {
    std::vector<CartSale> carts;
    int64_t total = 0;  // the carts' money, the bonus counted once
    int64_t paid = 0;   // duble x total
    int32_t shengwang = 0;
};
// A sale of the carts at a level, with duble 1 (plain) or 2 (video): a cart sells at most the stock
// there is and is full when the count sold reaches the load; an empty cart or one whose good is gone
// sells nothing.
Sale PlanSale(const std::vector<Cart>& carts, const std::function<int32_t(int32_t goodid)>& stockOf,
              int32_t lv, int32_t jsbuf, int32_t duble);

}  // namespace MaduiRules
