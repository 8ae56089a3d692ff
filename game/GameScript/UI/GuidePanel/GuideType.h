#pragma once
// Names for some guide steps; the guide takes step ids as plain integers.

enum class GuideType {
    wakuang = 1,
    shoucheng = 2,
    buytiandi = 3,
    chanye = 5,
    creatgood = 8,
    laoli = 10,
    ganji = 101,
};
