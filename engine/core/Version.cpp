// Placeholder so the library has a source until the core lands.
namespace engine { const char* Version() { return "1.0.1"; } }
