#pragma once
// The game's fixed values, shared by every part of the game, and the step prices of the economy.
#include <array>
#include <cstdint>
#include <string>

class CostData {
  public:
    static inline const std::string GAMENAME = "Varnhold";
    static inline const std::string QianName = "金钱";
    static constexpr int32_t NEW_GAMEDB_QUID = 1017;
    static constexpr int32_t JIAOYI_LIMTIME = 1800;
    static constexpr int32_t JIAOYI_BackTime = 600;
    static constexpr int32_t MIANSHUI_TIANDI1 = 60;
    static constexpr int32_t MIANSHUI_TIANDI2 = 24;
    static constexpr int32_t CANGKU_MAX = 400;
    static constexpr int32_t JIANZHU_ID_JISHI = 301;
    static constexpr int32_t JIANZHU_Cangku = 301;
    static constexpr int32_t JIANZHU_Jingshang = 302;
    static constexpr int32_t JIANZHU_MaduiId = 8001;
    static constexpr int32_t JIANZHU_Jiaoyi = 8002;
    static constexpr int32_t LAOLI_XiaolvBase = 10;
    static constexpr int32_t SEHGNWANG_GONGQIAN = 1;
    static constexpr int32_t SEHGNWANG_DAIKUAN = 2;
    static constexpr int32_t SHENGWANG_Jiaoyi = 10;
    static constexpr int32_t SHENGWANG_Madui = 2;
    static constexpr int32_t SHENGWANG_Shengchan_buchang = 1;
    static constexpr int32_t YINZI_jiaoyi = 2;
    static constexpr int32_t NANDU_Qian1 = 50000;
    static constexpr int32_t NANDU_SHENGWANG1 = 100;
    static constexpr int32_t NANDU_Qian2 = 10000;
    static constexpr int32_t NANDU_SHENGWANG2 = 50;
    static inline const std::string NIANHAO_1 = "建隆";
    static inline const std::string NIANHAO_2 = "熙宁";
    static inline const std::string NIANHAO_3 = "大观";
    static constexpr int32_t ADS_YINZIADD = 10;
    static constexpr int32_t JISHI_xiaohao = 10;
    static inline const std::string SHEZHI_Key_Music = "sz_music";
    static inline const std::string SHEZHI_Key_Sound = "sz_sound";
    static inline const std::string SHEZHI_Key_Val = "sz_val";
    static constexpr int32_t KEY_Guaji = 1;
    static constexpr int32_t KEY_Monjs = 2;
    static constexpr int32_t KEY_Cangku = 3;
    static constexpr int32_t KEY_DayTrue = 4;
    static constexpr int32_t KEY_Yearjs = 5;
    static constexpr int32_t KEY_Drop = 6;
    static constexpr int32_t KEY_Qdmonth = 7;
    static constexpr int32_t KEY_Madui = 8;
    static constexpr int32_t KEY_PaihangUpTime = 9;
    static constexpr int32_t KEY_JingshangPos = 100;
    static constexpr int32_t KEY_Ads = 800;
    static constexpr int32_t TKEY_Yao = 808;
    static constexpr int32_t TKEY_Ta = 809;
    static constexpr int32_t SHENGCHAN_COST_buchang = 30;

    // Server endpoints: the base address (a setting: scheme and host, no trailing slash) plus the module.
    static std::string SERVER_Time();
    static std::string SERVER_Login();
    static std::string SERVER_PAIHANG();
    static std::string SERVER_Other();
    static std::string SERVER_Czd();
    // The app sets the base address from its settings before the first request.
    static void SetServerBase(std::string base);
    static const std::string& ServerBase();

    static inline const std::string NOTIFICATION_NUM = "notification_num";
    static const std::array<std::string, 36> TIPSLIST;
    static inline const std::string PREFS_LoginQu = "loginqu";
    static inline const std::string PREFS_LoginQulast = "loginqulast";
    static inline const std::string PREFS_LoginKongzhi = "loginkongzhi";

    // Price of the next land plot for a player who owns tdid plots.
    static int32_t TiandiCose(int32_t tdid);
    // Price of 5 more warehouse places at the present capacity.
    static int32_t CANGKU_ADD_COST();
    // Market value of num goods at unit price `price` (single precision, rounded down).
    static int32_t JISHI_NumAndPrice(int32_t num, int32_t price);

    // Server switches kept in the preference "loginkongzhi" as "key,value;" pairs.
    static std::string KongzhiGet(const std::string& getit, const std::string& def);
    static void KongzhiSave(const std::string& val);
    // The reading of a switches text, apart from where it is kept.
    static std::string KongzhiFind(const std::string& text, const std::string& getit, const std::string& def);

    static int32_t LoginQu();
    static void LoginQuSave(int32_t quid);
    static int32_t LoginQulast();
    static void LoginQuSavelast(int32_t quid);
    static void LoginPrefabClear();
};
