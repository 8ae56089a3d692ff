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
#include <cassert>
#include <cstdint>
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

    ColumnRecord* mOwner;

  private:
    const char* mName;
    ColumnType mType;
};

// A record's columns in order, held inside the record up to kInline (a ledger line has eight), so that
// making a record (ten thousand in a long ledger's load) does not also allocate its list, and a large
// cache takes no more memory than it did.
class ColumnList {
  public:
    static constexpr size_t kInline = 8;

    void push_back(ColumnBase* c) {
        if (mSize < kInline) {
            mInline[mSize] = c;
        } else {
            if (mSize == kInline) {
                mHeap.reserve(4 * kInline);
                mHeap.assign(mInline, mInline + kInline);
            }
            mHeap.push_back(c);
        }
        ++mSize;
    }
    ColumnBase* const* data() const { return mSize > kInline ? mHeap.data() : mInline; }
    size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    ColumnBase* const* begin() const { return data(); }
    ColumnBase* const* end() const { return data() + mSize; }
    ColumnBase* front() const { return data()[0]; }
    ColumnBase* back() const { return data()[mSize - 1]; }
    ColumnBase* operator[](size_t i) const { return data()[i]; }

  private:
    ColumnBase* mInline[kInline] = {};
    size_t mSize = 0;
    std::vector<ColumnBase*> mHeap;  // all of them, once there are more than kInline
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
    : mOwner(owner), mName(name), mType(type) {
    owner->mColumns.push_back(this);
}

inline void ColumnBase::Changed() {
    mOwner->OnColumnChanged(*this);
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

    std::string Get() const { return mOwner->HoldsTextsPlain() ? mHeld : mOwner->UnmaskText(mHeld); }
    // The text without a copy, for a record that holds its texts plain; valid until the next Set.
    std::string_view Plain() const {
        assert(mOwner->HoldsTextsPlain());
        return mHeld;
    }
    void Set(std::string_view v) {
        if (mOwner->HoldsTextsPlain()) {
            if (mHeld == v) return;
            mHeld.assign(v);
        } else {
            if (Get() == v) return;
            mHeld = mOwner->MaskText(v);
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
