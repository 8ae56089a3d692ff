#pragma once
// The character's rules that need no window: slot names and kinds, the board's child names, the
// figure's layers and clothes labels, the texts of the style purchase and the backpack, and the
// reading of an equipment record's texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace JueseRules {

// The slot's enumeration name ("maozi" … "head"); "nul" outside 1 to 9.
std::string_view ZbName(int32_t slot);
// The slot of a board child ("zbMaozi" 1 … "zbHead" 9); any other name 1.
int32_t ChangeType(std::string_view childName);
// The slot an equipment or style good belongs to (its id divided by 10000).
int32_t SlotOfGood(int32_t goodid);

// The sorting order of a slot on the figure; 0 for the clothes and anything else.
int32_t ZbLayer(int32_t slot);
// Whether a beard has a back part (goods id + "a").
bool HasBack(int32_t goodid);
// The sprite-library label of clothes: the goods id, "81001" for none.
std::string YifuLabel(int32_t goodid);

// The goods id of a record text ("goodsid,lv"): the number before the first ","; 0 (an empty slot)
// for anything that is not a whole number of 0 or more.
int32_t ChangeZbid(std::string_view text);
// The level after the first ","; 0 when there is none or it is no number.
int32_t ChangeZblv(std::string_view text);

// The style purchase box's question, by price type (1 silver, else money).
std::string FeBuyDesc(int32_t pricetype, int32_t price);
// The message when the silver or money falls short.
std::string FeShortText(int32_t pricetype, int32_t price);
// "背包容量：fill/capacity".
std::string BeibaoText(int32_t fill, int32_t capacity);
// Whether a slot's bag, holding this many cells, offers the add-equipment cell.
inline bool ShowsAddCell(int32_t cells) {
    return cells <= 4;
}

// The silver one more backpack place costs.
inline constexpr int32_t kBeibaoPrice = 5;

}  // namespace JueseRules
