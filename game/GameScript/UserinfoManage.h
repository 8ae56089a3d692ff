#pragma once
// The user record (table_userinfo row 1): the identity that server requests carry, the difficulty, the
// video counters and the account flag; and the MD5 digests that sign the recharge messages.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

class TableUserinfoData;

class UserinfoManage {
  public:
    // The record, created and saved when missing.
    static std::shared_ptr<TableUserinfoData> GetUserinfoDb();

    static int32_t UserquGet();
    static int32_t UseridGet();
    static std::string UsernameGet();
    // The device's unique identifier, read afresh each time.
    static std::string Uuid();

    static int32_t NanduGet();
    static void NanduSet(int32_t val);
    // The era name of the difficulty: 1 "建隆", 2 "熙宁", 3 "大观", otherwise empty.
    static std::string NianhaoGet();

    static void AdsOtherAdd();
    static void AdsSpeedAdd();
    static void AdsMatouAdd();

    static void PlayNo(int32_t isp);
    static int32_t IsPlay();

    // The reset of the save: difficulty back to 0, a new idle stamp; the identity stays.
    static void ClearData();

    // MD5 of the UTF-8 bytes, 32 lower-case hexadecimal digits.
    static std::string Md5Check(const std::string& input);
    // userid + S1 + czid + ingtime.
    static std::string MdUp(int32_t czid, int64_t ingtime);
    // userid + S1 + czid + S2 + ing + state + sjc.
    static std::string MdState(int32_t czid, int32_t ing, int32_t state, int64_t sjc);
    // userid + S1 + czid + S3 + ingtime + device id.
    static std::string MdLq(int32_t czid, int64_t ingtime);

    // A text the server shares that nothing reads; a setting like the salts.
    static const std::string& KeyGamemm();

    // The name a ranking upload uses: the stored name, else "新东家" and up to four characters of the
    // stored device id.
    static std::string PaihangName();

    // Registration ("Zhuce"): sends the zone chosen on the login screen and the device id. A reply of the
    // user id and the zone joined by "," stores both with the device id and sets *registered.
    static engine::Routine IEUserRegist(int32_t qusel, std::shared_ptr<bool> registered);
};
