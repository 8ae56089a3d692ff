#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "Common/Constant/DORandom.h"
#include "engine/core/Routine.h"
#include "logger/Format.h"

// Static helpers shared by the whole game.
class Util {
  public:
    // The device clock as whole Unix seconds (UTC, whatever the time zone), low 32 bits.
    static int32_t TimeStamp();

    // The shared kind-2 generator, seeded from the local time when first used.
    static DORandom& GetRandObj();
    // From left to right, both included; left when both are equal (without a draw).
    static int32_t rand(int32_t left, int32_t right);
    static int32_t rand();
    // left when both are equal, right when left is greater.
    static float randf(float left, float right);

    // The low 30 bits of num as a signed 30-bit number.
    static int32_t getTimeInt32(int64_t num);
    // getTimeInt32 of the local time in 100-nanosecond ticks since the year 1.
    static int32_t getTimeIntSeed();

    // The local date and time of a Unix time given as decimal seconds; a text that is not a number throws
    // std::invalid_argument.
    static std::tm GetTime(const std::string& timeStamp);
    static bool IsSameDay(int64_t TimeStamp1, int64_t TimeStamp2);
    static bool IsSameDay(const std::string& TimeStamp1, const std::string& TimeStam2);

    // A routine: waits delaySeconds of game time, then calls action once.
    static engine::Routine DelayToInvokeDo(std::function<void()> action, float delaySeconds);
    // True when a network interface other than loopback is up with an address.
    static bool CheckNetWork();

    // Rich-text colour tags around the value's text form.
    template <typename T>
    static std::string RED(const T& str) {
        return Tag("ff0000", str);
    }
    template <typename T>
    static std::string GREEN(const T& str) {
        return Tag("00ff00", str);
    }
    template <typename T>
    static std::string F_LIME(const T& str) {
        return Tag("00FF00", str);
    }
    template <typename T>
    static std::string F_OLIVE(const T& str) {
        return Tag("808000", str);
    }
    template <typename T>
    static std::string F_Beige(const T& str) {
        return Tag("6B8E23", str);
    }
    template <typename T>
    static std::string F_Aqua(const T& str) {
        return Tag("00FFFF", str);
    }
    template <typename T>
    static std::string F_Navy(const T& str) {
        return Tag("0000CD", str);
    }
    template <typename T>
    static std::string F_Wheat(const T& str) {
        return Tag("F5DEB3", str);
    }
    template <typename T>
    static std::string WHITE(const T& str) {
        return Tag("ffffff", str);
    }
    template <typename T>
    static std::string F_PurplishBlue(const T& str) {
        return Tag("8f91dc", str);
    }
    template <typename T>
    static std::string F_Gold(const T& str) {
        return Tag("ffc000", str);
    }
    template <typename T>
    static std::string F_GoldEnrod(const T& str) {
        return Tag("DAA520", str);
    }
    template <typename T>
    static std::string F_Purple(const T& str) {
        return Tag("ff33ff", str);
    }
    template <typename T>
    static std::string F_PINK(const T& str) {
        return Tag("FF6666", str);
    }
    template <typename T>
    static std::string F_DarkGlod(const T& str) {
        return Tag("d37507", str);
    }
    template <typename T>
    static std::string F_Black(const T& str) {
        return Tag("000000", str);
    }
    template <typename T>
    static std::string F_Gray(const T& str) {
        return Tag("666666", str);
    }

  private:
    template <typename T>
    static std::string Tag(const char* colour, const T& str) {
        return std::string("<color=#") + colour + ">" + logfmt::Format("{0}", str) + "</color>";
    }
};
