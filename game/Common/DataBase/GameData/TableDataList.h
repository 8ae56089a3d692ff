#pragma once
// The cache of one save table (static members only): every row as a record object, in load order
// and then in the order records were added. The concrete caches derive from it and add nothing:
//     class TableCangkuList : public TableDataList<TableCangkuData> {};
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/RecordDictionary.h"

template <class T>
class TableDataList {
  public:
    static inline RecordDictionary<T> _dataDic;

    // Replaces the cache with the table as stored.
    static void InitDictionary() { _dataDic = LoadDictionary(); }
    // Reads and decodes the whole table into a new dictionary, leaving the cache alone.
    static RecordDictionary<T> LoadDictionary() {
        // Each row is decoded as it is read, while its record and md5 text are fresh in the cache (a
        // second walk over a hundred thousand records would fetch every one from memory again). A row
        // that fails to decode fails the load once the table is read, so that a row that cannot be
        // read at all is reported first, as when the two were done one after the other.
        std::string failure;
        auto decode = [&failure](int32_t key, T& record, const std::vector<uint8_t>* bytes) {
            if (!failure.empty()) return;
            try {
                if (bytes)
                    record.DecodeRow(*bytes);
                else
                    record.DecodeFromEncryptField();
            } catch (const std::exception& e) {
                failure = std::string(T::_tableName) + " key " + std::to_string(key) + ": " + e.what();
                return;
            }
            record.MarkLoaded();
        };
        // Two rows at a time where both are plain digits (every stored one): their decryption runs
        // side by side.
        static thread_local std::vector<uint8_t> first, second;
        T* waiting = nullptr;
        int32_t waitingKey = 0;
        auto onRow = [&](int32_t key, T& record) {
            if (!waiting) {
                waiting = &record;
                waitingKey = key;
            } else if (T::DecryptTwo(*waiting, first, record, second)) {
                decode(waitingKey, *waiting, &first);
                decode(key, record, &second);
                waiting = nullptr;
            } else {
                decode(waitingKey, *waiting, nullptr);
                waiting = &record;
                waitingKey = key;
            }
        };
        RecordDictionary<T> dic;
        try {
            dic = GameDBManager::Instance().SelectAll<T>(T::_tableName, T::_primeryKey, 1, onRow);
        } catch (const std::exception& e) {
            throw DataBaseError(std::string(T::_tableName) + ": " + e.what());
        }
        if (waiting) decode(waitingKey, *waiting, nullptr);
        if (!failure.empty()) throw DataBaseError(failure);
        return dic;
    }

    static std::shared_ptr<T> GetItemById(int32_t key) { return _dataDic.Find(key); }
    // The row of `key`, or a new one: `fill` sets its columns (its key among them) and it is saved once,
    // whole, so that no half-made row ever reaches the save.
    template <class Fill>
    static std::shared_ptr<T> GetOrCreate(int32_t key, Fill&& fill) {
        if (auto row = GetItemById(key)) return row;
        auto row = std::make_shared<T>();
        fill(*row);
        row->SaveData();
        return row;
    }
    static std::vector<std::shared_ptr<T>> GetAllItems() { return _dataDic.Values(); }
    static void AddTableData(std::shared_ptr<T> record) {
        int32_t key = record->PKey;
        _dataDic.Set(key, std::move(record));
    }
    static void DeleteItem(int32_t key) { _dataDic.Remove(key); }
    // The largest key in the cache, or nothing when it is empty; no copy of the cache is made.
    static std::optional<int32_t> MaxKey() { return _dataDic.MaxKey(); }
    // The record added last, or nothing.
    static std::shared_ptr<T> LastItem() { return _dataDic.Last(); }

    // The plain-text path: tables whose rows carry plain columns.
    static void InitDictionary_NoEncrypt() {
        _dataDic = GameDBManager::Instance().SelectAll<T>(T::_tableName, T::_primeryKey, 0);
        for (const auto& [key, record] : _dataDic) record->MarkLoaded();
    }
    static void SaveAllAfterDecrypt() {
        _dataDic = GameDBManager::Instance().SelectAll<T>(T::_tableName, T::_primeryKey, 0);
        for (const auto& [key, record] : _dataDic) {
            record->DecodeFromEncryptField();
            record->InternalSaveDecryptData();
            record->MarkLoaded();
        }
    }
    static void AllDataUpdateEncryptField() {
        for (const auto& [key, record] : _dataDic) {
            record->DumpEncryptField();
            record->InternalSaveData();
        }
    }
};
