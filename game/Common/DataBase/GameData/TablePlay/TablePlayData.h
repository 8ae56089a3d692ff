#pragma once
// A row of table_play; its columns in table order.
#include <cstdint>
#include <optional>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TablePlayData final : public TableRecord<TablePlayData> {
  public:
    static constexpr const char* _tableName = "table_play";
    static constexpr const char* _primeryKey = "id";

    Column<int32_t> id{this, "id", 0x73C29E7Fu};
    Column<int32_t> qian{this, "qian", 0x7568E00Fu};
    Column<int32_t> qianfz{this, "qianfz", 0x2B369F27u};
    Column<std::string> shengwang{this, "shengwang"};
    Column<int32_t> nongtian{this, "nongtian", 0x10C3BE13u};
    Column<int32_t> cangku{this, "cangku", 0x7C4516DEu};
    Column<int32_t> shijian{this, "shijian", 0x825E21FBu};
    Column<int32_t> fangzi{this, "fangzi", 0x18CA4C16u};
    Column<int32_t> nongfu{this, "nongfu", 0x7BD14E9Bu};
    Column<int32_t> guanjia{this, "guanjia", 0xD220DD78u};
    Column<int32_t> yahuan{this, "yahuan", 0x59B9CD7Au};
    Column<int32_t> qiqie{this, "qiqie", 0x863CA37Fu};
    Column<std::string> md5{this, "md5"};

    // The reputation as a number once it has changed in this run. The text column ("+,120", "-,5") is
    // written from it when the row is written, so the many changes of a catch-up format it once; a
    // text set on the column itself wins over it.
    std::optional<int32_t> reputation;
    void SetReputation(int32_t value) {
        reputation = value;
        _isDirty = true;
    }
    void DumpEncryptField() override {
        if (reputation) {
            writingReputation_ = true;
            shengwang = *reputation < 0 ? "-," + std::to_string(-static_cast<int64_t>(*reputation))
                                        : "+," + std::to_string(*reputation);
            writingReputation_ = false;
        }
        TableRecord<TablePlayData>::DumpEncryptField();
    }

  protected:
    void OnColumnChanged(ColumnBase& column) override {
        if (&column == &shengwang && !writingReputation_) reputation.reset();
        TableRecord<TablePlayData>::OnColumnChanged(column);
    }

  private:
    bool writingReputation_ = false;
};
