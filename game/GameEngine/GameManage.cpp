#include "GameEngine/GameManage.h"

#include <ctime>

GameManage* GameManage::Instance = nullptr;

int64_t GameManage::GetTimeNow() { return static_cast<int64_t>(std::time(nullptr)); }
