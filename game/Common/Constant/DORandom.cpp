/*
 * Draws repeatable pseudo-random numbers from a seed. Each draw advances mSeed in generate(), by a
 * multiply-and-add step or, for kind 1, by counting up and cubing; the range methods then reduce
 * or scale the result. The same seed, kind and order of calls therefore give the same sequence.
 */
#include "Common/Constant/DORandom.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"
#include "logger/Logger.h"

namespace {

// Keeps the low 32 bits, so 2147483647 + 1 becomes -2147483648 without signed overflow, which C++
// leaves undefined.
int32_t Wrap(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
int32_t Mul(int32_t a, int32_t b) {
    return Wrap(static_cast<int64_t>(a) * b);
}
int32_t Add(int32_t a, int32_t b) {
    return Wrap(static_cast<int64_t>(a) + b);
}

void LogEmptyRange(int32_t Min, int32_t Max) {
    Logger::Log("除数为空" + std::to_string(Max) + " , " + std::to_string(Min));
}

}  // namespace

DORandom::DORandom(int32_t S, int32_t nGenType) : mSeed(S), SaveSeed(S) {
    SetGenType(nGenType);
}

void DORandom::SetGenType(int32_t i) {
    mGenType = i;
    // The modulus belongs to the kind, so the two change together.
    MAX_MOD = i == 0 ? TableData_BaseClass::MAX_MOD_0 : i == 1 ? MAX_MOD_1 : MAX_MOD_2;
}

int32_t DORandom::generate() {
    switch (mGenType) {
        case 0:
            mSeed = Add(Mul(mSeed, TableData_BaseClass::encryptA), TableData_BaseClass::encryptB) % MAX_MOD;
            return Add(mSeed, MAX_MOD);
        case 1:
            mSeed = Add(mSeed, 1);
            // The wrapped cube can be negative and % keeps its sign, hence the added modulus.
            return Add(Mul(Mul(mSeed, mSeed), mSeed) % MAX_MOD, MAX_MOD);
        default:
            mSeed = Add(Mul(mSeed, 2045), 1) % MAX_MOD;
            return mSeed;
    }
}

float DORandom::generate_f() {
    float v = static_cast<float>(generate() % MAX_MOD) / static_cast<float>(MAX_MOD);
    // Made non-negative before the cap, so a negative draw also stays within [0, 0.9998].
    return std::min(std::fabs(v), 0.9998f);
}

int32_t DORandom::NextInt(int32_t Min, int32_t Max) {
    if (mGenType == 2) return NextInt_v2(Min, Max);
    // Both ends count: 3..7 gives n = 5.
    const int32_t n = Add(Add(Max, -Min), 1);
    if (n == 0) {
        LogEmptyRange(Min, Max);
        return Min;
    }
    // Kind 0 draws can be negative (the sum with the modulus wraps): take the remainder's
    // non-negative form so the result stays within the range.
    int32_t r = generate() % n;
    // With n = 5, a remainder of -2 becomes 3.
    if (r < 0) r = Add(r, n < 0 ? Wrap(-static_cast<int64_t>(n)) : n);
    return Add(Min, r);
}

int32_t DORandom::NextInt_v2(int32_t Min, int32_t Max) {
    if (Min == Add(Max, 1)) {
        LogEmptyRange(Min, Max);
        return Min;
    }
    // The factor stays below 1, so for 1..6 the largest offset is 5.9988, cut to 5.
    return Add(Min, static_cast<int32_t>(generate_f() * static_cast<float>(Add(Add(Max, -Min), 1))));
}

float DORandom::NextFloat(float Min, float Max) {
    // Returns without drawing, so the sequence does not advance.
    if (Min >= Max) return Max;
    return Min + (Max - Min) * generate_f();
}

double DORandom::NextDouble(double Min, double Max) {
    return Min + (Max - Min) * generate_f();
}
