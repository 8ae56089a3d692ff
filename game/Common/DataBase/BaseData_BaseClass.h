#pragma once
// Base of every configuration record. Texts are held masked in memory: as UTF-16 units, each XOR-ed
// with a unit of the shared four-unit mask.
#include <array>
#include <string>
#include <string_view>

#include "Common/DataBase/RecordColumns.h"

class BaseData_BaseClass : public ColumnRecord {
  public:
    static const std::array<char16_t, 4> EncryptMask;

    // Unit i XOR-ed with mask unit (i mod 4); the same operation undoes itself.
    static std::u16string EncryptMemoryString(std::u16string_view rawstr);
    static std::u16string DecryptMemoryString(std::u16string_view rawstr);

    // "id = <id>" then ",<column> = <value>" for every further column.
    virtual std::string ToString() const;

    std::string MaskText(std::string_view plain) const override;
    std::string UnmaskText(std::string_view held) const override;
};
