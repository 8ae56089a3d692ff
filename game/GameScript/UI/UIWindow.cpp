/*
 * Holds the list of declared windows and the shared steps for binding, closing and filling them.
 * Declarations add entries during static initialisation; RegisterAll and All read them afterwards.
 */
#include "GameScript/UI/UIWindow.h"

#include <algorithm>

namespace {
// Filled while the program's statics are initialised, read from main on.
std::vector<UIWindow::Entry>& Entries() {
    // A function-local static exists by the first Add, whatever order the source files' statics
    // initialise in.
    static std::vector<UIWindow::Entry> entries;
    return entries;
}
}  // namespace

void UIWindow::Close(engine::GameObject* window) const {
    if (!window) return;
    if (close == UIClose::Destroys) engine::Object::Destroy(window);
    if (close == UIClose::Hides) window->SetActive(false);
}

void UIWindow::Bind(engine::Component* window) const {
    for (const UIPath& p : paths) {
        // A failed path is logged and the loop goes on, so one run reports every missing child.
        if (p.bind && !p.bind(window))
            Logger::LogErrorFormat("> 界面缺少子节点或组件：{0}/{1}", AssetPath(), p.path);
    }
}

void ClearRows(engine::GameObject* list) {
    if (!list) return;
    // Counting upwards works because destroyed children stay in the list until the frame ends.
    for (int i = 0; i < list->childCount(); ++i) engine::Object::Destroy(list->GetChild(i));
}

engine::GameObject* CopyRow(engine::GameObject* rowTemplate, engine::GameObject* list,
                            const std::string& name) {
    engine::GameObject* row = engine::Object::Instantiate(rowTemplate, list);
    row->transform()->SetLocalPosition(engine::Vector3::zero());
    row->transform()->SetLocalScale(engine::Vector3::one());
    row->SetActive(true);
    if (!name.empty()) row->SetName(name);
    return row;
}

void UIWindow::Add(Entry entry) {
    Entries().push_back(std::move(entry));
}

std::vector<UIWindow::Entry> UIWindow::All() {
    // Sorts a copy, leaving the registration order untouched.
    std::vector<Entry> all = Entries();
    std::sort(all.begin(), all.end(),
              [](const Entry& a, const Entry& b) { return a.window->asset < b.window->asset; });
    return all;
}

void UIWindow::RegisterAll() {
    for (const Entry& e : Entries()) e.registerType(e.type);
}
