/*
 * Describes a table_userinfo row as thirteen self-registering columns, eight masked integers and
 * five texts, which the record reaches through its column list.
 */
#pragma once
// A row of table_userinfo; its columns in table order.
#include <cstdint>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"

class TableUserinfoData final : public TableRecord<TableUserinfoData> {
  public:
    static constexpr const char* _tableName = "table_userinfo";
    static constexpr const char* _primeryKey = "id";

    Column<int32_t> id{this, "id", 0x9A37FA2Cu};
    Column<int32_t> userid{this, "userid", 0x79AE83E8u};
    Column<std::string> username{this, "username"};
    Column<std::string> uuid{this, "uuid"};
    // FindColumn compares names exactly, so this string has to keep the spelling used by the
    // table's column, whatever the member is called.
    Column<std::string> regiter_time{this, "regiter_time"};
    Column<std::string> guaji_time{this, "guaji_time"};
    Column<int32_t> nandu{this, "nandu", 0x555D5643u};
    Column<int32_t> adsmatou{this, "adsmatou", 0xEA26C3B8u};
    Column<int32_t> adsspeed{this, "adsspeed", 0x84832387u};
    Column<int32_t> adsother{this, "adsother", 0x17A1547Bu};
    Column<int32_t> play{this, "play", 0x84431951u};
    Column<int32_t> qu{this, "qu", 0x347E2072u};
    Column<std::string> md5{this, "md5"};
};
