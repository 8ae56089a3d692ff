#pragma once
// The lookup of one configuration table (static members only). The table is read whole on the first
// lookup and kept for the run; a read that fails leaves it unloaded, so the next lookup tries again.
//     class BaseGoodsList : public BaseDataList<BaseGoodsList, BaseGoodsData> {
//     public:
//         static constexpr const char* TableName = "base_goods";
//     };
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/RecordDictionary.h"

template <class TList, class TRecord>
class BaseDataList {
  public:
    // Absent until the table is loaded.
    static inline std::optional<RecordDictionary<TRecord>> _dataDic;

    // Reads the whole table; the new map replaces the old one only when the read succeeds.
    static void InitDictionary() {
        try {
            _dataDic = ConfigDBManager::Instance().SelectAll<TRecord>(TList::TableName, "id", 0);
        } catch (const std::exception& e) {
            throw DataBaseError(std::string(TList::TableName) + ": " + e.what());
        }
    }
    // The record with this id, or nullptr.
    static std::shared_ptr<TRecord> GetItemById(int32_t keyValue) {
        if (!_dataDic) InitDictionary();
        return _dataDic->Find(keyValue);
    }
    // A new list of every record, in the order the table returned them.
    static std::vector<std::shared_ptr<TRecord>> GetAllItems() {
        if (!_dataDic) InitDictionary();
        return _dataDic->Values();
    }
};
