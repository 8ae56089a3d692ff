#pragma once
// The platform's core: initialised once with the app's client id and token before any other service.
// The second form also switches on age compliance with its options.
#include <string>

namespace platform {

enum class Region { MainlandChina, Global };
enum class Language { SimplifiedChinese, TraditionalChinese, English };

struct CoreOptions {
    std::string clientId;     // secret
    std::string clientToken;  // secret
    bool enableLog = false;   // the stand-in writes its calls to the console log
    Region region = Region::MainlandChina;
    Language preferredLanguage = Language::SimplifiedChinese;
};

struct ComplianceOptions {
    bool showSwitchAccount = false;  // the compliance screens offer to switch account
    bool useAgeRange = false;        // the service reports an age range
};

class Core {
  public:
    // Without a client id or token nothing is initialised (logged, without the values).
    static void Initialise(const CoreOptions& options);
    static void Initialise(const CoreOptions& options, const ComplianceOptions& compliance);

    static bool IsInitialised();
    static bool ComplianceEnabled();
    static bool LoggingOn();
    static const ComplianceOptions& Compliance();

    // Forgets the initialisation (platform::Reset).
    static void Clear();
};

}  // namespace platform
