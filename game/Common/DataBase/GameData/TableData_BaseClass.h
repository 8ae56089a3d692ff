#pragma once
// Base of the save records. A row in the save holds only its key and the `md5` text: the data
// columns serialised in column order and scrambled with a per-save salt. Columns are declared by
// the record classes (RecordColumns.h): the key first, then the data columns, then `md5`.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Common/DataBase/GameData/TableDataList.h"
#include "Common/DataBase/RecordColumns.h"

class TableData_BaseClass : public ColumnRecord, public std::enable_shared_from_this<TableData_BaseClass> {
  public:
    // Reads serialised row bytes front to back.
    struct RowReader {
        std::span<const uint8_t> bytes;
        size_t pos = 0;
        int32_t ReadInt32();
        size_t Remaining() const { return bytes.size() - pos; }
    };

    static constexpr int HALF_BYTE = 16;
    static const std::array<std::string, 256> hex_byte;

    int32_t PKey = 0;

    TableData_BaseClass() : ColumnRecord(/*plainTexts=*/true) {}
    ~TableData_BaseClass() override = default;

    // Save records hold their texts as they are (the row's md5 text is what is scrambled).
    std::string MaskText(std::string_view plain) const final { return std::string(plain); }
    std::string UnmaskText(std::string_view held) const final { return std::string(held); }

    virtual std::string ToString() const;
    virtual std::string_view GetPrimeryKeyName() const = 0;
    virtual std::string_view GetTableName() const = 0;
    virtual std::string ToInsertString() const;
    virtual std::string ToInsertString_mobile() const;
    // Marks dirty, drops the record from its cache and deletes its row.
    virtual void DeleteData();
    // When dirty: serialise into md5, put the record into its cache, write the row. The row is in the
    // database when this returns; inside a transaction it is written before the next statement or the
    // COMMIT instead, once however often it was saved.
    virtual void SaveData();
    // The write a save inside a transaction put off: serialise and write the row as it is now.
    void WriteDeferredRow();
    virtual void InternalSaveData();
    virtual void InternalSaveDecryptData();
    virtual int32_t GetEncryptKeySeed() const = 0;
    virtual void DumpEncryptField();
    void DecodeFromEncryptField();
    // Sets the data columns from the row bytes the md5 text decrypts to.
    void DecodeRow(std::span<const uint8_t> bytes);
    virtual void DebugShow() {}

    void ClearDirtyFlag() { _isDirty = false; }
    bool IsDirty() const { return _isDirty; }
    // After a load: clean, and the key may no longer change.
    void MarkLoaded() {
        _isDirty = false;
        _keyFixed = true;
    }
    std::string Md5Text() const { return std::string(Md5View()); }
    // The md5 text without a copy; valid until the record changes.
    std::string_view Md5View() const;

    static std::string Encrypt(const TableData_BaseClass& record, std::span<const uint8_t> bytes);
    static std::string Encrypt(const TableData_BaseClass& record, std::u16string_view chars);
    static std::vector<uint8_t> Decrypt(const TableData_BaseClass& record, std::string_view text);
    // The same into `out` (its storage reused).
    static void Decrypt(const TableData_BaseClass& record, std::string_view text, std::vector<uint8_t>& out);
    // Decrypt of two records' md5 texts at once, when both are hexadecimal texts of a well-formed length;
    // false, and nothing done, otherwise.
    static bool DecryptTwo(const TableData_BaseClass& a, std::vector<uint8_t>& outA,
                           const TableData_BaseClass& b, std::vector<uint8_t>& outB);
    static void WriteString(std::vector<uint8_t>& writer, std::string_view text);
    // A text that cannot be read comes back as "error=" and the reason, with `failed` set.
    static std::string ReadString(RowReader& reader, bool* failed = nullptr);
    // The same text as ReadString gives, as a view of the row bytes when they hold it as it stands
    // (every well-formed text), else of `scratch`.
    static std::string_view ReadStringView(RowReader& reader, std::string& scratch, bool* failed = nullptr);
    static uint8_t HexCodeToByte(char16_t high, char16_t low);
    static uint8_t HexCodeToByte(char16_t one);
    static const std::string& ByteToHexCode(int i) { return hex_byte[static_cast<uint8_t>(i)]; }
    static std::string ByteArrayToHexString(std::span<const uint8_t> bytes);
    static std::string CharArrayToHexString(std::u16string_view chars);
    static int32_t GetEncryptKeyForClass(std::string_view classname);

  protected:
    void OnColumnChanged(ColumnBase& column) override;
    virtual void AddToCache() = 0;
    virtual void RemoveFromCache() = 0;

    bool _isDirty = true;

  public:
    // Keystream step: multiplier, increment, modulus (also kind 0 of DORandom).
    static constexpr int32_t encryptA = 1664525;
    static constexpr int32_t encryptB = 1013904223;
    static constexpr int32_t MAX_MOD_0 = 2147483629;

  private:
    static constexpr int32_t SaltBound = 0x10000;

    friend class GameDBManager;

    static int32_t Step(int32_t state);
    static int32_t StartState(const TableData_BaseClass& record, uint8_t salt);
    static const std::array<uint8_t, 128>& Digits();
    // The data columns: all but the key (first) and md5 (last).
    ColumnList::Range DataColumns() const;

    bool _keyFixed = false;
    size_t _pendingSlot = SIZE_MAX;  // where the save manager's pending list last held this record
};

// What the 18 record classes share: their table, key name, seed and cache.
template <class Self>
class TableRecord : public TableData_BaseClass {
  public:
    std::string_view GetPrimeryKeyName() const override { return Self::_primeryKey; }
    std::string_view GetTableName() const override { return Self::_tableName; }
    int32_t GetEncryptKeySeed() const override { return 0x2B7E1516; }

  protected:
    void AddToCache() override {
        // A record saved again (the player's row, many times a month) is already filed under its key.
        if (TableDataList<Self>::_dataDic.Holds(PKey, static_cast<const Self*>(this))) return;
        TableDataList<Self>::AddTableData(std::static_pointer_cast<Self>(shared_from_this()));
    }
    void RemoveFromCache() override { TableDataList<Self>::DeleteItem(PKey); }
};
