#pragma once
// Records by integer key, enumerated in insertion order: a replaced entry keeps its place, a new one
// goes to the end, a removed one leaves the order of the others alone.
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

template <class T>
class RecordDictionary {
  public:
    using Entry = std::pair<int32_t, std::shared_ptr<T>>;

    RecordDictionary() = default;
    RecordDictionary(RecordDictionary&&) noexcept = default;
    RecordDictionary& operator=(RecordDictionary&&) noexcept = default;
    RecordDictionary(const RecordDictionary&) = delete;
    RecordDictionary& operator=(const RecordDictionary&) = delete;

    // Adds a new key; a key already present is an error.
    void Add(int32_t key, std::shared_ptr<T> value) {
        if (mIndex.contains(key))
            throw std::invalid_argument("an item with the same key has already been added: " +
                                        std::to_string(key));
        mIndex.emplace(key, mOrder.insert(mOrder.end(), Entry{key, std::move(value)}));
        NoteKey(key);
    }
    // Replaces the entry in place, or adds it at the end.
    void Set(int32_t key, std::shared_ptr<T> value) {
        auto it = mIndex.find(key);
        if (it != mIndex.end())
            it->second->second = std::move(value);
        else {
            mIndex.emplace(key, mOrder.insert(mOrder.end(), Entry{key, std::move(value)}));
            NoteKey(key);
        }
    }
    bool Remove(int32_t key) {
        auto it = mIndex.find(key);
        if (it == mIndex.end()) return false;
        mOrder.erase(it->second);
        mIndex.erase(it);
        if (mMax && *mMax == key) mMaxStale = true;
        return true;
    }
    std::shared_ptr<T> Find(int32_t key) const {
        auto it = mIndex.find(key);
        return it == mIndex.end() ? nullptr : it->second->second;
    }
    bool Contains(int32_t key) const { return mIndex.contains(key); }
    // Whether `key` is filed with exactly this record (no reference taken).
    bool Holds(int32_t key, const T* value) const {
        auto it = mIndex.find(key);
        return it != mIndex.end() && it->second->second.get() == value;
    }
    size_t size() const { return mOrder.size(); }
    bool empty() const { return mOrder.empty(); }
    void clear() {
        mOrder.clear();
        mIndex.clear();
        mMax.reset();
        mMaxStale = false;
    }

    // The largest key, without walking the records (a long ledger books a line per month).
    std::optional<int32_t> MaxKey() const {
        if (mMaxStale) {
            // The largest key was removed: found again once, by one walk.
            mMax.reset();
            for (const auto& [key, it] : mIndex) NoteKey(key);
            mMaxStale = false;
        }
        return mMax;
    }
    // The record added last (in enumeration order), or nothing.
    std::shared_ptr<T> Last() const { return mOrder.empty() ? nullptr : mOrder.back().second; }

    // A new list of the values in order.
    std::vector<std::shared_ptr<T>> Values() const {
        std::vector<std::shared_ptr<T>> out;
        out.reserve(mOrder.size());
        for (const auto& e : mOrder) out.push_back(e.second);
        return out;
    }
    auto begin() const { return mOrder.begin(); }
    auto end() const { return mOrder.end(); }

  private:
    std::list<Entry> mOrder;
    std::unordered_map<int32_t, typename std::list<Entry>::iterator> mIndex;
    void NoteKey(int32_t key) const {
        if (!mMax || key > *mMax) mMax = key;
    }
    // The largest key, kept as keys come; stale after it was removed.
    mutable std::optional<int32_t> mMax;
    mutable bool mMaxStale = false;
};
