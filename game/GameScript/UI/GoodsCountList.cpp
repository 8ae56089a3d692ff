/*
 * Cuts the text at each ";" in one forward pass and parses every piece through views into the
 * caller's text, copying out only the two integers, so the result does not depend on that text
 * afterwards.
 */
#include "GameScript/UI/GoodsCountList.h"

#include "engine/core/Parse.h"
#include "logger/Logger.h"

std::vector<GoodsCount> GoodsCountList::Read(std::string_view list) {
    std::vector<GoodsCount> items;
    size_t start = 0;
    while (start < list.size()) {
        size_t semi = list.find(';', start);
        std::string_view item =
            list.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start);
        // Moved on before any check, so a skipped item cannot stall the loop.
        start = semi == std::string_view::npos ? list.size() : semi + 1;
        if (item.empty()) continue;
        size_t comma = item.find(',');
        std::string_view rest = comma == std::string_view::npos ? std::string_view() : item.substr(comma + 1);
        auto id = engine::TryParseInt<int32_t>(item.substr(0, comma));
        auto count = engine::TryParseInt<int32_t>(rest.substr(0, rest.find(',')));
        // Without a comma the whole item was parsed as the id.
        if (comma == std::string_view::npos || !id || !count) {
            Logger::LogErrorFormat("> 物品列表格式错误：{0}", item);
            continue;
        }
        items.push_back({*id, *count});
    }
    return items;
}
