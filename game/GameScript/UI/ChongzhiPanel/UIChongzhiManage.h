#pragma once
// Recharge rules that need no window: which catalogue entries are kept, the texts of cards, rows and
// the purchase popup, which order rows are trusted, and the claim: checked before anything is sent,
// granted once per order on this save, in one save transaction with its record.
#include <cstdint>
#include <string>
#include <vector>

#include "GameScript/UI/ChongzhiPanel/czData.h"

namespace UIChongzhiManage {

// The first-recharge pack and the copper and silver ranges.
constexpr int32_t kShouchong = 9901;
bool IsQianId(int32_t id);
bool IsYinziId(int32_t id);

// A product with an id we sell, no negative amount or price, and an amount with bonus that fits.
bool ProductKept(const czData& p);
// The kept products in reply order; the others are logged.
std::vector<czData> KeepProducts(const std::vector<czData>& list);

// num, or num / 10000 followed by "万" above 10000.
std::string WanText(int32_t n);
// The card's amount and bonus labels.
std::string CardPrice(const czData& p);
std::string CardSong(const czData& p);
// The order row's product line; an empty product reads with zero values.
std::string RowNum(const czData& p);

// An order row whose digest matches its own fields.
bool OrderValid(const czdanData& order);

// What an order row shows.
struct RowLook {
    std::string status;
    bool pay = false, confirm = false, claim = false;
    // The pay button's label and whether it is the "pay again" button; empty label: as the template.
    std::string payLabel;
    bool payAgain = false;
    // A step the table does not know: status and buttons stay as the template has them.
    bool known = true;
};
RowLook RowState(const czdanData& order, bool valid, bool granted);

// The purchase popup's texts for a product.
struct BuyTexts {
    std::string amount, song, desc, info, icon;
};
BuyTexts BuyMode(const czData& p, const std::string& copyInfo);

// The order ids this save has granted (key 3001 of table_basedata, ids each followed by ";").
constexpr int32_t BKEY_CzGranted = 3001;
bool Granted(int32_t orderId);

enum class ClaimBlock { none, notClaimable, noProduct, overLimit, warehouseFull };
// Whether a claim of this order may be sent now; `valid` is how its row was drawn.
ClaimBlock ClaimCheck(const czdanData& order, bool valid);
// The box text of a refusal; empty for none and for a row that offers no claim.
std::string ClaimBlockText(ClaimBlock block);

// The claim reply is exactly the order's claim digest.
bool ClaimGenuine(const czdanData& order, const std::string& reply);

struct GrantResult {
    enum Kind { granted, alreadyGranted, refused, saveFailed } kind = refused;
    ClaimBlock block = ClaimBlock::none;
    // The box to show once granted.
    std::string box;
    // The window's labels are refreshed (every product but the first pack).
    bool refreshLabels = false;
};
// Grants a genuinely claimed order: goods, ledger line, counters, achievement and the record, all in
// one save transaction. Nothing is granted for an order already recorded or that would not go whole.
GrantResult ClaimGrant(const czdanData& order);

}  // namespace UIChongzhiManage
