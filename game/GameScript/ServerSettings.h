#pragma once
// Where the game server is and the texts it shares with the client: the base address, the three digest
// salts and KeyGamemm. They are secrets: nothing here logs, shows or saves them.
//
// Sources, the later winning: the JSON settings file in the persistent folder ("serverBase",
// "serverSalt1", "serverSalt2", "serverSalt3", "keyGamemm"), the environment (RIVERTOWN_SERVER_BASE,
// RIVERTOWN_SERVER_SALT1, _SALT2, _SALT3, RIVERTOWN_KEY_GAMEMM), the command line (--server-base,
// --server-salt1, --server-salt2, --server-salt3, --key-gamemm, each followed by its value or as
// "--name=value"). There are no built-in values: without a base address every request fails.
#include <string>
#include <vector>

class ServerSettings {
  public:
    struct Values {
        std::string base;
        std::string salt1;
        std::string salt2;
        std::string salt3;
        std::string keyGamemm;
    };

    // Reads every source and applies the result (the base address goes to CostData's endpoints). A base
    // address that is neither https nor http to this machine is dropped with a warning.
    static void Load(const std::string& settingsFile, const std::vector<std::string>& args);
    // Gathers the values without applying them.
    static Values Read(const std::string& settingsFile, const std::vector<std::string>& args);
    static void Apply(const Values& values);

    static bool HasBase();
    // All three salts are known.
    static bool HasSalts();
    static const Values& Current();
};
