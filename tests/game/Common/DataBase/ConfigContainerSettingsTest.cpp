/*
 * Checks where the config password comes from: the environment variable first, then the settings
 * file, then a built-in default. The variable is cleared at the start, since a value from outside
 * would hide the other two.
 */
#include "Common/DataBase/ConfigContainerSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

TEST(ConfigContainerSettings, EnvironmentThenSettingsFileThenDefault) {
    // Unique per process: several test runs may share the machine.
    const fs::path file =
        fs::temp_directory_path() / ("rivertown_settings_test_" + std::to_string(::getpid()) + ".json");
    // The temporary stream closes within the call, so the text is on disk before Password reads
    // it.
    auto write = [&](const char* text) { std::ofstream(file, std::ios::trunc) << text; };
    ::unsetenv(ConfigContainerSettings::kPasswordEnv);

    EXPECT_EQ(ConfigContainerSettings::Password(""), "80416257");
    EXPECT_EQ(ConfigContainerSettings::Password((file.string() + ".missing")), "80416257");
    write("{\"configPassword\": \"11112222\"}");
    EXPECT_EQ(ConfigContainerSettings::Password(file.string()), "11112222");
    // Broken JSON, a non-object, a wrong type and an empty value each fall back to the default
    // without throwing.
    for (const char* broken :
         {"{not json", "[1,2]", "{\"configPassword\": 5}", "{\"configPassword\": \"\"}"}) {
        write(broken);
        EXPECT_EQ(ConfigContainerSettings::Password(file.string()), "80416257") << broken;
    }
    write("{\"configPassword\": \"11112222\"}");
    ::setenv(ConfigContainerSettings::kPasswordEnv, "33334444", 1);
    EXPECT_EQ(ConfigContainerSettings::Password(file.string()), "33334444");
    ::unsetenv(ConfigContainerSettings::kPasswordEnv);
    fs::remove(file);
}
