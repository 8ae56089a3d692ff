#pragma once
// What the notice and mail windows work out without a window: reading a list reply, the row's texts
// and height, and the letter's checks. A reply is outside input: a record that is not what it must be
// makes the whole reply unreadable.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpClient.h"

// One notice or one mail.
struct ggData {
    int32_t id = 0;
    int32_t qu = 0;
    std::string tit;
    std::string desc;
    int32_t hg = 0;
};

struct ggItem {
    std::vector<ggData> gg;
};

namespace gonggao {

inline constexpr std::size_t kMaxRecords = 200;
inline constexpr std::size_t kTitleUnits = 64;
inline constexpr std::size_t kBodyUnits = 10000;
inline constexpr float kRowWidth = 470;
inline constexpr const char* kNoList = "没有列表，请检查网络！";
inline constexpr const char* kNoNotice = "当前没有公告";
inline constexpr const char* kNoMail = "当前没有邮件";

// UTF-16 units of a UTF-8 text (a character outside the basic plane counts two).
std::size_t Utf16Units(std::string_view text);
// The text cut at a code point so that it holds at most `units` UTF-16 units.
std::string CutUtf16(std::string_view text, std::size_t units);

// The records of a "Gonggao" or "Mail" reply, in order, at most kMaxRecords (the rest dropped, logged
// once); nothing when the reply is no JSON array or a record lacks a member or has one of another
// type (logged as a failed request).
std::optional<ggItem> ReadGgList(const std::string& reply);

// The body as shown: every "#" a line break.
std::string DescText(std::string_view desc);
// The row's height: `hg` within 1 to 4096, else the template's.
float RowHeight(int32_t hg, float templateHeight);

// What the letter's check says.
enum class Letter { Send, Empty, TooLong };
Letter CheckLetter(std::string_view con);
inline constexpr const char* kLetterEmpty = "请输入需求提交的内容";
inline constexpr const char* kLetterTooLong = "提交的内容不用太长，也能看明白。";
inline constexpr const char* kLetterSent = "给我们的信已经发送了，我们一定会认真处理，谢谢您的来信。";
inline constexpr const char* kLetterFailed = "发送失败！";

// The zone and user id a request carries: the user record's once the save is loaded, else 0 and 0
// (nothing reads or creates the record before the save is there).
struct Identity {
    int32_t qu = 0;
    int32_t userid = 0;
};
Identity RequestIdentity();

// The "BugUp" letter request (the mail window and the settings window both send it).
std::shared_ptr<engine::HttpRequest> PostBugUp(const std::string& con);
// The "Gonggao" or "Mail" list request.
std::shared_ptr<engine::HttpRequest> PostList(const std::string& action);

}  // namespace gonggao
