#include "GameEngine/GameManage.h"

#include "engine/core/Time.h"

GameManage* GameManage::Instance = nullptr;

int64_t GameManage::GetTimeNow() { return engine::Time::UnixNow(); }
