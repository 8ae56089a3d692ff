#pragma once
// Columns of save and configuration records.
//
// C++ has no reflection, so a record publishes its columns by declaring them as members of the field
// type `Column<T>`, named exactly like the table's columns. Each column registers itself with its
// record at construction, so the record keeps the ordered list of its columns (declaration order is
// column order) for the row mapper, the row serialisation and the text forms:
//
//     class TableCangkuData : public TableRecord<TableCangkuData> {
//     public:
//         Column<int32_t> id{this, "id", 0x5E1D7A03u};          // the mask is this field's own constant
//         Column<int32_t> goodid{this, "goodid", 0x2C90B4E7u};
//         Column<std::string> md5{this, "md5"};
//     };
//
//     row.goodid = 7;              // setter: stores only when the value differs, then tells the record
//     int32_t g = row.goodid;      // getter: the plain value
//     std::string s = row.md5;     // texts convert to std::string; use Get() in variadic calls (Format)
//
// Integers are held XOR-ed with the field's mask, so a fresh field holds its mask and reads 0. Texts
// are held as the record's masking policy makes them (`ColumnRecord::MaskText`/`UnmaskText`: save
// records keep them as they are, configuration records mask them with their own scheme; the held
// text is only a byte container, and the empty text must stay empty). When a
// setter changes a value the record's `OnColumnChanged` runs: that is where a record base applies its
// dirty rule. Records own their columns by address, so they can be neither copied nor moved; hold
// them by std::shared_ptr.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The value kinds the row mapper converts to; named like the types the mapper's rules name.
enum class ColumnType : uint8_t { Int32, Byte, Int16, Single, String };

class ColumnRecord;

class ColumnBase {
  public:
    ColumnBase(const ColumnBase&) = delete;
    ColumnBase& operator=(const ColumnBase&) = delete;

    std::string_view Name() const { return mName; }
    ColumnType Type() const { return mType; }

    // Typed view of a column whose Type() is known (checked in debug builds).
    template <typename T>
    auto& As();
    template <typename T>
    const auto& As() const;

  protected:
    ColumnBase(ColumnRecord* owner, const char* name, ColumnType type);
    ~ColumnBase() = default;
    void Changed();
    // The record this column is a member of.
    ColumnRecord* Owner() const {
        return reinterpret_cast<ColumnRecord*>(const_cast<char*>(reinterpret_cast<const char*>(this)) -
                                               mOwnerOffset);
    }

  private:
    const char* mName;
    // Where the record starts, counted back from this column: a column lives inside its record, and
    // a distance takes half the room of a pointer (a long ledger holds a hundred thousand records).
    int32_t mOwnerOffset;
    ColumnType mType;
};

// A record's columns in order, kept as their distances from the list (the columns live inside the same
// record, which never moves): up to kInline inside the list, more in one heap array.
class ColumnList {
  public:
    static constexpr size_t kInline = 14;  // the widest record has 13 columns

    ColumnList() = default;
    ColumnList(const ColumnList&) = delete;
    ColumnList& operator=(const ColumnList&) = delete;

    // Yields the columns as pointers.
    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ColumnBase*;
        using difference_type = std::ptrdiff_t;
        using pointer = ColumnBase* const*;
        using reference = ColumnBase*;

        iterator() = default;
        ColumnBase* operator*() const { return At(mBase, *mAt); }
        iterator& operator++() {
            ++mAt;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++mAt;
            return old;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.mAt == b.mAt; }

      private:
        friend class ColumnList;
        iterator(const ColumnList* list, const int16_t* at) : mBase(list), mAt(at) {}
        const ColumnList* mBase = nullptr;
        const int16_t* mAt = nullptr;
    };
    // Columns [from, to) of a list.
    struct Range {
        iterator first, last;
        iterator begin() const { return first; }
        iterator end() const { return last; }
    };

    void push_back(ColumnBase* c) {
        const std::ptrdiff_t distance =
            reinterpret_cast<const char*>(c) - reinterpret_cast<const char*>(this);
        if (distance < INT16_MIN || distance > INT16_MAX || mSize == UINT16_MAX)
            throw std::length_error("a record too large for its column list");
        if (mSize == kInline) {
            mHeap = std::make_unique<int16_t[]>(2 * kInline);
            std::copy(mInline, mInline + kInline, mHeap.get());
            mCapacity = 2 * kInline;
        } else if (mSize > kInline && mSize == mCapacity) {
            auto grown = std::make_unique<int16_t[]>(2 * size_t{mCapacity});
            std::copy(mHeap.get(), mHeap.get() + mSize, grown.get());
            mHeap = std::move(grown);
            mCapacity = static_cast<uint16_t>(std::min<size_t>(2 * size_t{mCapacity}, UINT16_MAX));
        }
        (mSize < kInline ? mInline : mHeap.get())[mSize] = static_cast<int16_t>(distance);
        ++mSize;
    }
    size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    iterator begin() const { return {this, Offsets()}; }
    iterator end() const { return {this, Offsets() + mSize}; }
    Range Slice(size_t from, size_t to) const { return {{this, Offsets() + from}, {this, Offsets() + to}}; }
    ColumnBase* front() const { return (*this)[0]; }
    ColumnBase* back() const { return (*this)[mSize - 1]; }
    ColumnBase* operator[](size_t i) const { return At(this, Offsets()[i]); }

  private:
    static ColumnBase* At(const ColumnList* list, int16_t distance) {
        return reinterpret_cast<ColumnBase*>(const_cast<char*>(reinterpret_cast<const char*>(list)) +
                                             distance);
    }
    int16_t* Offsets() { return mSize > kInline ? mHeap.get() : mInline; }
    const int16_t* Offsets() const { return mSize > kInline ? mHeap.get() : mInline; }

    std::unique_ptr<int16_t[]> mHeap;  // all of them, once there are more than kInline
    int16_t mInline[kInline] = {};
    uint16_t mSize = 0;
    uint16_t mCapacity = 0;
};

// Base of every record with columns: the ordered column list and the hooks of the record's policy.
class ColumnRecord {
  public:
    // `plainTexts`: the record holds its texts as they are and overrides neither MaskText nor
    // UnmaskText, so its text columns skip both (and the copies they make).
    explicit ColumnRecord(bool plainTexts = false) : mPlainTexts(plainTexts) {}
    ColumnRecord(const ColumnRecord&) = delete;
    ColumnRecord& operator=(const ColumnRecord&) = delete;
    virtual ~ColumnRecord() = default;

    // Every column in declaration order.
    const ColumnList& Columns() const { return mColumns; }
    // The column named exactly `name`, or nullptr.
    ColumnBase* FindColumn(std::string_view name) const {
        for (ColumnBase* c : mColumns)
            if (c->Name() == name) return c;
        return nullptr;
    }

    // Text masking policy: how a text is held in memory. The default holds it as it is.
    virtual std::string MaskText(std::string_view plain) const { return std::string(plain); }
    virtual std::string UnmaskText(std::string_view held) const { return std::string(held); }
    bool HoldsTextsPlain() const { return mPlainTexts; }

  protected:
    // Runs after a setter stored a different value.
    virtual void OnColumnChanged(ColumnBase& /*column*/) {}

  private:
    friend class ColumnBase;
    ColumnList mColumns;
    bool mPlainTexts;
};

inline ColumnBase::ColumnBase(ColumnRecord* owner, const char* name, ColumnType type)
    : mName(name),
      mOwnerOffset(
          static_cast<int32_t>(reinterpret_cast<const char*>(this) - reinterpret_cast<const char*>(owner))),
      mType(type) {
    owner->mColumns.push_back(this);
}

inline void ColumnBase::Changed() {
    Owner()->OnColumnChanged(*this);
}

namespace record_columns_detail {
template <typename T>
constexpr ColumnType TypeOf() {
    if constexpr (std::is_same_v<T, int32_t>) return ColumnType::Int32;
    if constexpr (std::is_same_v<T, uint8_t>) return ColumnType::Byte;
    if constexpr (std::is_same_v<T, int16_t>) return ColumnType::Int16;
    if constexpr (std::is_same_v<T, float>) return ColumnType::Single;
    if constexpr (std::is_same_v<T, std::string>) return ColumnType::String;
}
}  // namespace record_columns_detail

template <typename T>
class Column;

// Integer columns (Int32, Byte, Int16): held XOR-ed with the field's mask.
template <typename T>
requires std::is_same_v<T, int32_t> || std::is_same_v<T, uint8_t> || std::is_same_v<T, int16_t>
class Column<T> final : public ColumnBase {
    using Held = std::make_unsigned_t<T>;

  public:
    Column(ColumnRecord* owner, const char* name, uint32_t mask)
        : ColumnBase(owner, name, record_columns_detail::TypeOf<T>()),
          mMask(static_cast<Held>(mask)),
          mHeld(static_cast<Held>(mask)) {}

    T Get() const { return static_cast<T>(static_cast<Held>(mHeld ^ mMask)); }
    void Set(T v) {
        if (v == Get()) return;
        mHeld = static_cast<Held>(static_cast<Held>(v) ^ mMask);
        Changed();
    }

    operator T() const { return Get(); }
    Column& operator=(T v) {
        Set(v);
        return *this;
    }
    Column& operator=(const Column& other) {
        Set(other.Get());
        return *this;
    }
    Column& operator+=(T d) {
        Set(static_cast<T>(Get() + d));
        return *this;
    }
    Column& operator-=(T d) {
        Set(static_cast<T>(Get() - d));
        return *this;
    }

  private:
    Held mMask;
    Held mHeld;
};

// Single columns: held as they are.
template <>
class Column<float> final : public ColumnBase {
  public:
    Column(ColumnRecord* owner, const char* name) : ColumnBase(owner, name, ColumnType::Single) {}

    float Get() const { return mValue; }
    void Set(float v) {
        if (v == mValue) return;
        mValue = v;
        Changed();
    }
    operator float() const { return mValue; }
    Column& operator=(float v) {
        Set(v);
        return *this;
    }
    Column& operator=(const Column& other) {
        Set(other.Get());
        return *this;
    }

  private:
    float mValue = 0;
};

// Text columns: held as the record's masking policy makes them; compared ordinally.
template <>
class Column<std::string> final : public ColumnBase {
  public:
    Column(ColumnRecord* owner, const char* name) : ColumnBase(owner, name, ColumnType::String) {}

    std::string Get() const { return Owner()->HoldsTextsPlain() ? mHeld : Owner()->UnmaskText(mHeld); }
    // The text without a copy, for a record that holds its texts plain; valid until the next Set.
    std::string_view Plain() const {
        assert(Owner()->HoldsTextsPlain());
        return mHeld;
    }
    void Set(std::string_view v) {
        if (Owner()->HoldsTextsPlain()) {
            if (mHeld == v) return;
            mHeld.assign(v);
        } else {
            if (Get() == v) return;
            mHeld = Owner()->MaskText(v);
        }
        Changed();
    }
    bool empty() const { return mHeld.empty(); }

    operator std::string() const { return Get(); }
    Column& operator=(std::string_view v) {
        Set(v);
        return *this;
    }
    Column& operator=(const Column& other) {
        Set(other.Get());
        return *this;
    }
    friend bool operator==(const Column& a, std::string_view b) { return a.Get() == b; }
    friend bool operator==(const Column& a, const Column& b) { return a.Get() == b.Get(); }

  private:
    std::string mHeld;
};

template <typename T>
auto& ColumnBase::As() {
    assert(mType == record_columns_detail::TypeOf<T>());
    return static_cast<Column<T>&>(*this);
}
template <typename T>
const auto& ColumnBase::As() const {
    assert(mType == record_columns_detail::TypeOf<T>());
    return static_cast<const Column<T>&>(*this);
}
