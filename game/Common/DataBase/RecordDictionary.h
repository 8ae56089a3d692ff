#pragma once
// Records by integer key, enumerated in insertion order: a replaced entry keeps its place, a new one
// goes to the end, a removed one leaves the order of the others alone.
//
// The entries sit in one vector in order and a flat table maps keys to their places, so a cache of a
// hundred thousand ledger lines costs two arrays rather than two nodes a record. A removed entry
// leaves a hole that enumeration skips; holes are squeezed out once they outnumber the entries.
// Adding or removing a key invalidates iterators (as a vector's); replacing a value does not.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

template <class T>
class RecordDictionary {
  public:
    using Entry = std::pair<int32_t, std::shared_ptr<T>>;

    RecordDictionary() = default;
    RecordDictionary(RecordDictionary&& other) noexcept { *this = std::move(other); }
    // The moved-from dictionary is left empty.
    RecordDictionary& operator=(RecordDictionary&& other) noexcept {
        if (this == &other) return *this;
        mSlots = std::exchange(other.mSlots, {});
        mBuckets = std::exchange(other.mBuckets, {});
        mLive = std::exchange(other.mLive, 0);
        mShift = std::exchange(other.mShift, 32);
        mMax = std::exchange(other.mMax, std::nullopt);
        mMaxStale = std::exchange(other.mMaxStale, false);
        return *this;
    }
    RecordDictionary(const RecordDictionary&) = delete;
    RecordDictionary& operator=(const RecordDictionary&) = delete;

    // Adds a new key; a key already present is an error.
    void Add(int32_t key, std::shared_ptr<T> value) {
        CheckValue(value);
        if (FindBucket(key) != kNone)
            throw std::invalid_argument("an item with the same key has already been added: " +
                                        std::to_string(key));
        Append(key, std::move(value));
    }
    // Replaces the entry in place, or adds it at the end.
    void Set(int32_t key, std::shared_ptr<T> value) {
        CheckValue(value);
        const size_t b = FindBucket(key);
        if (b != kNone)
            mSlots[mBuckets[b].slot].second = std::move(value);
        else
            Append(key, std::move(value));
    }
    bool Remove(int32_t key) {
        const size_t b = FindBucket(key);
        if (b == kNone) return false;
        mSlots[mBuckets[b].slot].second.reset();
        EraseBucket(b);
        --mLive;
        // The last slot always holds an entry, so Last() needs no search.
        while (!mSlots.empty() && !mSlots.back().second) mSlots.pop_back();
        if (mSlots.size() - mLive > mLive && mSlots.size() > kMinSqueeze) Squeeze();
        if (mMax && *mMax == key) mMaxStale = true;
        return true;
    }
    std::shared_ptr<T> Find(int32_t key) const {
        const size_t b = FindBucket(key);
        return b == kNone ? nullptr : mSlots[mBuckets[b].slot].second;
    }
    bool Contains(int32_t key) const { return FindBucket(key) != kNone; }
    // Whether `key` is filed with exactly this record (no reference taken).
    bool Holds(int32_t key, const T* value) const {
        const size_t b = FindBucket(key);
        return b != kNone && mSlots[mBuckets[b].slot].second.get() == value;
    }
    size_t size() const { return mLive; }
    bool empty() const { return mLive == 0; }
    void clear() {
        mSlots.clear();
        mBuckets.clear();
        mLive = 0;
        mMax.reset();
        mMaxStale = false;
    }

    // The largest key, without walking the records (a long ledger books a line per month).
    std::optional<int32_t> MaxKey() const {
        if (mMaxStale) {
            // The largest key was removed: found again once, by one walk.
            mMax.reset();
            for (const auto& [key, value] : *this) NoteKey(key);
            mMaxStale = false;
        }
        return mMax;
    }
    // The record added last (in enumeration order), or nothing.
    std::shared_ptr<T> Last() const { return mSlots.empty() ? nullptr : mSlots.back().second; }

    // A new list of the values in order.
    std::vector<std::shared_ptr<T>> Values() const {
        std::vector<std::shared_ptr<T>> out;
        out.reserve(mLive);
        for (const auto& e : *this) out.push_back(e.second);
        return out;
    }

    // Walks the entries in order, stepping over holes.
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        const_iterator() = default;
        reference operator*() const { return *mAt; }
        pointer operator->() const { return mAt; }
        const_iterator& operator++() {
            ++mAt;
            SkipHoles();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.mAt == b.mAt; }

      private:
        friend class RecordDictionary;
        const_iterator(const Entry* at, const Entry* end) : mAt(at), mEnd(end) { SkipHoles(); }
        void SkipHoles() {
            while (mAt != mEnd && !mAt->second) ++mAt;
        }
        const Entry* mAt = nullptr;
        const Entry* mEnd = nullptr;
    };
    const_iterator begin() const { return {mSlots.data(), mSlots.data() + mSlots.size()}; }
    const_iterator end() const { return {mSlots.data() + mSlots.size(), mSlots.data() + mSlots.size()}; }

  private:
    struct Bucket {
        int32_t key;
        uint32_t slot;  // kFree when the bucket is empty
    };
    static constexpr uint32_t kFree = UINT32_MAX;
    static constexpr size_t kNone = SIZE_MAX;
    static constexpr size_t kMinBuckets = 16;
    static constexpr size_t kMinSqueeze = 32;

    // An empty place means a removed record; a null record would read as one, so none is filed.
    static void CheckValue(const std::shared_ptr<T>& value) {
        if (!value) throw std::invalid_argument("a record dictionary holds no null record");
    }
    // Fibonacci hashing: keys that follow each other (every ledger) land in different buckets.
    size_t Home(int32_t key) const {
        return static_cast<size_t>((static_cast<uint32_t>(key) * 0x9E3779B9u) >> mShift);
    }
    size_t FindBucket(int32_t key) const {
        if (mBuckets.empty()) return kNone;
        const size_t mask = mBuckets.size() - 1;
        for (size_t b = Home(key);; b = (b + 1) & mask) {
            if (mBuckets[b].slot == kFree) return kNone;
            if (mBuckets[b].key == key) return b;
        }
    }
    void Place(int32_t key, uint32_t slot) {
        const size_t mask = mBuckets.size() - 1;
        size_t b = Home(key);
        while (mBuckets[b].slot != kFree) b = (b + 1) & mask;
        mBuckets[b] = {key, slot};
    }
    // Linear probing without tombstones: the entries after the freed bucket move back where they may.
    void EraseBucket(size_t b) {
        const size_t mask = mBuckets.size() - 1;
        for (size_t next = (b + 1) & mask; mBuckets[next].slot != kFree; next = (next + 1) & mask) {
            const size_t home = Home(mBuckets[next].key);
            // `next` may fill `b` unless its home lies cyclically in (b, next].
            if (((next - home) & mask) >= ((next - b) & mask)) {
                mBuckets[b] = mBuckets[next];
                b = next;
            }
        }
        mBuckets[b].slot = kFree;
    }
    void Rebuild(size_t buckets) {
        mBuckets.assign(buckets, Bucket{0, kFree});
        mShift = 32 - std::countr_zero(buckets);
        for (size_t s = 0; s < mSlots.size(); ++s)
            if (mSlots[s].second) Place(mSlots[s].first, static_cast<uint32_t>(s));
    }
    void Append(int32_t key, std::shared_ptr<T> value) {
        if (mSlots.size() >= kFree) throw std::length_error("too many records in one dictionary");
        // At most seven buckets in ten in use.
        if ((mLive + 1) * 10 > mBuckets.size() * 7)
            Rebuild(std::max(kMinBuckets, std::bit_ceil((mLive + 1) * 10 / 7 + 1)));
        mSlots.emplace_back(key, std::move(value));
        Place(key, static_cast<uint32_t>(mSlots.size() - 1));
        ++mLive;
        NoteKey(key);
    }
    // Drops the holes, keeping the order.
    void Squeeze() {
        size_t to = 0;
        for (size_t from = 0; from < mSlots.size(); ++from)
            if (mSlots[from].second) mSlots[to++] = std::move(mSlots[from]);
        mSlots.resize(to);
        Rebuild(mBuckets.size());
    }
    void NoteKey(int32_t key) const {
        if (!mMax || key > *mMax) mMax = key;
    }

    std::vector<Entry> mSlots;     // in enumeration order; a null value is a removed entry's hole
    std::vector<Bucket> mBuckets;  // a power of two of them, or none
    size_t mLive = 0;
    int mShift = 32;
    // The largest key, kept as keys come; stale after it was removed.
    mutable std::optional<int32_t> mMax;
    mutable bool mMaxStale = false;
};
