#include "GameScript/UI/UIWindow.h"

#include <algorithm>

namespace {
// Filled while the program's statics are initialised, read from main on.
std::vector<UIWindow::Entry>& Entries() {
    static std::vector<UIWindow::Entry> entries;
    return entries;
}
}  // namespace

void UIWindow::Close(engine::GameObject* window) const {
    if (!window) return;
    if (close == UIClose::Destroys) engine::Object::Destroy(window);
    if (close == UIClose::Hides) window->SetActive(false);
}

void UIWindow::Add(Entry entry) {
    Entries().push_back(std::move(entry));
}

std::vector<UIWindow::Entry> UIWindow::All() {
    std::vector<Entry> all = Entries();
    std::sort(all.begin(), all.end(),
              [](const Entry& a, const Entry& b) { return a.window->asset < b.window->asset; });
    return all;
}

void UIWindow::RegisterAll() {
    for (const Entry& e : Entries()) e.registerType(e.type);
}
