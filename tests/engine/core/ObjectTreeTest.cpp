/*
 * Checks the life of objects and components in the tree: when hooks run, when a destroy takes
 * effect, how parents, copies and transforms behave, and how pointer events become input state.
 * Hooks are observed through a component that writes each call into a log shared by a global
 * pointer; a test acts, runs frames and then takes the log, which empties it for the next step.
 * Activation changes show in the log at once, while destroys need a frame to finish.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "tests/support/Harness.h"

using engine::Component;
using engine::GameObject;
using engine::Object;
using engine::Ref;

namespace {

// Points at the running test's log and is null between tests, in which case hooks are not
// recorded.
std::vector<std::string>* g_log = nullptr;

// Records every hook as "<object>.<Hook>".
class Recorder : public Component {
  public:
    // Gives the class the copying that Instantiate needs; a component without this macro is left
    // out of copies, as NotCopyable shows.
    ENGINE_CLONE(Recorder)
    Recorder() = default;
    std::function<void(Recorder&)> onUpdate;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Noted before the callback, so an Update that throws still appears in the log.
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) {
        if (g_log) g_log->push_back(name() + "." + hook);
    }
};

class ObjectTreeTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log = &log; }
    // The log is declared after the harness and so dies first. Clearing the pointer here keeps
    // hooks that fire while the harness shuts down from writing into a destroyed vector.
    void TearDown() override { g_log = nullptr; }
    // Hands over the hooks noted since the last call and leaves the log empty, so each expectation
    // covers one step.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    testsupport::TestHarness h;
    std::vector<std::string> log;
};

TEST_F(ObjectTreeTest, HookOrderOnThreeLevels) {
    GameObject* a = GameObject::Create("A");
    a->SetActive(false);
    GameObject* b = GameObject::Create("B", a);
    GameObject* c = GameObject::Create("C", b);
    a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    c->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());  // nothing wakes under an inactive root

    a->SetActive(true);
    // Activation walks from parent to child and finishes Awake and OnEnable on one object before
    // it reaches the next.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake",
                                                "C.OnEnable"}));
    // The first frame runs the three Starts before any Update; the second adds Updates alone.
    h.RunFrames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update",
                                                "C.Update", "A.Update", "B.Update", "C.Update"}));

    // OnDisable runs inside SetActive, with no frame needed, and reaches the child C as well.
    b->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.OnDisable", "C.OnDisable"}));
    h.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Update"}));

    b->SetActive(true);
    // Only marks the tree: the log below still ends with the OnEnable calls, and the disable and
    // destroy hooks arrive in the next frame, without an Update before them.
    Object::Destroy(a);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.OnEnable", "C.OnEnable"}));  // no second Awake
    h.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnDisable", "B.OnDisable", "C.OnDisable", "A.OnDestroy",
                                                "B.OnDestroy", "C.OnDestroy"}));
    EXPECT_EQ(h.engine().rootCount(), 0);
}

TEST_F(ObjectTreeTest, DestroyFromInsideAHandler) {
    struct Case {
        const char* name;
        std::function<Object*(GameObject* self, GameObject* parent, GameObject* sibling)> target;
        // Names of the objects expected to disappear. Three names mean the whole tree went; an
        // empty list means that just the component was destroyed and its object stays.
        std::vector<std::string> gone;
    };
    std::vector<Case> cases = {
        {"self", [](GameObject* s, GameObject*, GameObject*) { return s; }, {"Self"}},
        {"parent", [](GameObject*, GameObject* p, GameObject*) { return p; }, {"Parent", "Self", "Sibling"}},
        {"sibling", [](GameObject*, GameObject*, GameObject* s) { return s; }, {"Sibling"}},
        {"own component",
         [](GameObject* s, GameObject*, GameObject*) { return s->GetComponent<Recorder>(); },
         {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("Parent");
        GameObject* self = GameObject::Create("Self", parent);
        GameObject* sibling = GameObject::Create("Sibling", parent);
        parent->AddComponent<Recorder>();
        sibling->AddComponent<Recorder>();
        auto* rec = self->AddComponent<Recorder>();
        Ref<GameObject> rp(parent), rs(self), rsib(sibling);
        Ref<Recorder> rrec(rec);
        int updates = 0;
        rec->onUpdate = [&](Recorder& me) {
            // Destroys on the first Update only. The raw parent and sibling pointers may dangle
            // after that frame, and the count keeps later Updates from using them.
            if (++updates == 1) Object::Destroy(c.target(me.gameObject(), parent, sibling));
            me.gameObject()->name();  // still alive inside the frame
        };
        h.RunFrames(1);  // Start, then the Update that destroys
        // A Ref turns false once its object is gone, so this reads as: the parent vanished exactly
        // in the case that lists three names.
        EXPECT_EQ(!rp, c.gone.size() == 3);
        EXPECT_EQ(!rs, c.gone.size() == 3 || c.gone == std::vector<std::string>{"Self"});
        EXPECT_EQ(!rsib, c.gone.size() == 3 || c.gone == std::vector<std::string>{"Sibling"});
        if (c.gone.empty()) {
            EXPECT_FALSE(rrec);
            EXPECT_TRUE(rs);
            EXPECT_EQ(rs->GetComponent<Recorder>(), nullptr);
        }
        auto events = Take();
        for (auto& name : c.gone)
            EXPECT_NE(std::find(events.begin(), events.end(), name + ".OnDestroy"), events.end()) << name;
        h.RunFrames(1);
        // The recorder outlives the frame in the sibling case alone, where it updates a second
        // time; in the others it stays at 1.
        EXPECT_EQ(updates, rrec ? 2 : 1);
        // Clears what is left so the next case starts with an empty tree and log. In the parent
        // case the Ref is already empty and this passes nullptr, which does nothing.
        Object::Destroy(rp.get());
        h.RunFrames(1);
        Take();
    }
}

TEST_F(ObjectTreeTest, RefEmptiesAtTheEndOfTheFrameOfDestroy) {
    GameObject* go = GameObject::Create("X");
    auto* rec = go->AddComponent<Recorder>();
    Ref<GameObject> r(go);
    // A Ref to the base class must empty together with one to the derived class, although both
    // were made from the same Recorder pointer.
    Ref<Component> rc(rec);
    Ref<Recorder> copy = rec;
    EXPECT_TRUE(r && rc && copy == rec);
    Object::Destroy(go);
    EXPECT_TRUE(r);  // until the end of the frame
    EXPECT_TRUE(go->IsBeingDestroyed());
    h.RunFrames(1);
    EXPECT_FALSE(r);
    EXPECT_FALSE(rc);
    EXPECT_EQ(copy.get(), nullptr);
    // Using an emptied Ref throws instead of following a null pointer.
    EXPECT_THROW(copy->enabled(), std::logic_error);
    Object::Destroy(r.get());  // nullptr: nothing
}

TEST_F(ObjectTreeTest, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> toast(GameObject::Create("Toast"));
    Object::Destroy(toast.get(), 1.0f);
    h.RunFrames(1, 0.5);
    EXPECT_TRUE(toast);
    h.Pause();
    h.RunFrames(1, 0.0);  // the pause arrives
    h.RunFrames(3, 1.0);  // paused: game time stands still
    EXPECT_TRUE(toast);
    h.Resume();
    h.RunFrames(2, 0.25);  // resumed in the first; game time 0.75 after the second
    EXPECT_TRUE(toast);
    // Game time goes from 0.75 to 1.0, and reaching the delay exactly is enough for the destroy.
    h.RunFrames(1, 0.25);
    EXPECT_FALSE(toast);
}

TEST_F(ObjectTreeTest, ChildrenOrderFindAndReparent) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* c = GameObject::Create("c", b);
    EXPECT_EQ(root->Find("b/c"), c);
    // An empty path segment matches no child; it is not skipped.
    EXPECT_EQ(root->Find("b//c"), nullptr);
    EXPECT_EQ(root->Find("x"), nullptr);
    EXPECT_EQ(GameObject::FindObject("Root/b/c"), c);
    // A bare name also finds an object two levels below its root, without the path to it.
    EXPECT_EQ(GameObject::FindObject("c"), c);
    EXPECT_EQ(h.Find("Root/a"), a);

    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // An index past the end is clamped: with two children, 99 becomes 1.
    b->SetSiblingIndex(99);
    EXPECT_EQ(b->GetSiblingIndex(), 1);

    root->transform()->SetLocalPosition({10, 0});
    a->transform()->SetLocalPosition({1, 2});
    // The world position is (10, 0) + (1, 2) = (11, 2), and it must be the same under the new
    // parent.
    a->SetParent(c);  // keeps its world position
    EXPECT_EQ(a->parent(), c);
    EXPECT_EQ(a->transform()->position(), engine::Vector3(11, 2));
    root->SetParent(a);  // into its own subtree: refused
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(h.ConsoleContains("own descendant"));
}

class Holder : public Component {
  public:
    ENGINE_CLONE(Holder)
    Holder() = default;
    Ref<GameObject> target;
    int value = 0;
    // Called on a copy to redirect its references: a target inside the copied subtree is swapped
    // for its counterpart, and one outside is left as it is.
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(target); }
};

class NotCopyable : public Component {};

TEST_F(ObjectTreeTest, InstantiateCopiesTheSubtree) {
    GameObject* tpl = GameObject::Create("Template");
    GameObject* label = GameObject::Create("Label", tpl);
    GameObject* outside = GameObject::Create("Outside");
    auto* holder = tpl->AddComponent<Holder>();
    holder->value = 7;
    holder->target = label;
    auto* other = tpl->AddComponent<Holder>();
    other->target = outside;
    tpl->AddComponent<NotCopyable>();
    label->AddComponent<Recorder>();
    tpl->SetActive(false);
    // Drops the hooks that the Label recorder noted while the template was still active, so the
    // next check sees the copy alone.
    Take();

    GameObject* list = GameObject::Create("List");
    GameObject* row = Object::Instantiate(tpl, list);
    EXPECT_TRUE(Take().empty());  // hidden copy of a hidden template: nothing wakes
    ASSERT_EQ(row->parent(), list);
    EXPECT_EQ(row->name(), "Template");
    auto holders = row->GetComponents<Holder>();
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders[0]->value, 7);
    EXPECT_EQ(holders[0]->target.get(), row->Find("Label"));  // pointed at the copy
    EXPECT_EQ(holders[1]->target.get(), outside);             // outside the subtree: kept
    // The component is dropped with a console message, and the rest of the object is still copied.
    EXPECT_EQ(row->GetComponent<NotCopyable>(), nullptr);
    EXPECT_TRUE(h.ConsoleContains("cannot be copied"));

    row->SetActive(true);
    // These come from the copied label; the template's own label stays hidden and silent.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Label.Awake", "Label.OnEnable"}));
    // Instantiating a component copies the object that carries it and returns the matching
    // component on the new object.
    Holder* copy = Object::Instantiate(holder, list);
    EXPECT_NE(copy, holder);
    EXPECT_EQ(copy->gameObject()->parent(), list);
}

class Wide : public engine::Transform {
  public:
    ENGINE_CLONE(Wide)
    Wide() = default;
};

TEST_F(ObjectTreeTest, TransformSubclassReplacesThePlainOne) {
    GameObject* made = GameObject::Create<Wide>("Made");
    EXPECT_NE(dynamic_cast<Wide*>(made->transform()), nullptr);

    GameObject* go = GameObject::Create("Plain");
    go->transform()->SetLocalPosition({3, 4});
    Ref<engine::Transform> old(go->transform());
    // An object has one transform, so adding a subclass swaps it in place and carries the local
    // position over. The old one is gone at once, without a frame, which the empty Ref below
    // confirms.
    Wide* w = go->AddComponent<Wide>();
    EXPECT_EQ(go->transform(), w);
    EXPECT_EQ(w->localPosition(), engine::Vector3(3, 4));
    // The transform already has this type, so the existing one comes back and no second is made.
    EXPECT_EQ(go->AddComponent<Wide>(), w);
    EXPECT_EQ(go->GetComponents<engine::Transform>().size(), 1u);
    EXPECT_FALSE(old);
    Object::Destroy(w);  // refused
    h.RunFrames(1);
    EXPECT_EQ(go->transform(), w);
}

TEST_F(ObjectTreeTest, ComponentsByRegisteredName) {
    ASSERT_TRUE(engine::ComponentRegistry::Register<Recorder>("Recorder"));
    // Repeating the same pair of type and name succeeds, while another type under a taken name is
    // refused.
    EXPECT_TRUE(engine::ComponentRegistry::Register<Recorder>("Recorder"));
    EXPECT_FALSE(engine::ComponentRegistry::Register<Holder>("Recorder"));
    GameObject* go = GameObject::Create("Named");
    Component* c = go->AddComponent("Recorder");
    ASSERT_NE(dynamic_cast<Recorder*>(c), nullptr);
    EXPECT_EQ(engine::ComponentRegistry::NameOf(*c), "Recorder");
    EXPECT_EQ(Take(), (std::vector<std::string>{"Named.Awake", "Named.OnEnable"}));
    EXPECT_EQ(go->AddComponent("NoSuchType"), nullptr);
    EXPECT_TRUE(h.ConsoleContains("NoSuchType"));
}

TEST_F(ObjectTreeTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->AddComponent<Recorder>()->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    b->AddComponent<Recorder>();
    // A throws in this frame too. Its log also holds the Starts, so it is discarded and the check
    // uses the following frame.
    h.RunFrames(1);
    Take();
    h.RunFrames(1);
    // A still updates after having thrown before, and B gets its turn despite the exception ahead
    // of it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Update", "B.Update"}));
    EXPECT_TRUE(h.ConsoleContains("Update on \"A\": boom"));
}

}  // namespace

namespace {

TEST(InputTest, PointerEventsReachListenersAndInputState) {
    testsupport::TestHarness h;
    std::vector<engine::PointerEvent::Kind> seen;
    int id = h.engine().AddEventListener([&](const engine::InputEvent& e) {
        if (auto* p = std::get_if<engine::PointerEvent>(&e)) seen.push_back(p->kind);
    });
    using K = engine::PointerEvent::Kind;
    // This event enters through the backend and the later ones straight through the engine; both
    // routes deliver in the next frame.
    h.backend().Inject(engine::PointerEvent{K::Down, {10, 20}, 0});
    h.RunFrames(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    EXPECT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
    h.engine().PushEvent(engine::PointerEvent{K::Move, {13, 24}, 0});
    h.RunFrames(1);
    // The down state lasts for one frame, while the held state goes on until the release.
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    // The delta is measured from the previous position: (13, 24) - (10, 20) = (3, 4).
    EXPECT_EQ(engine::Input::GetTouch(0).deltaPosition, engine::Vector2(3, 4));
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    h.engine().PushEvent(engine::PointerEvent{K::Up, {13, 24}, 0});
    h.RunFrames(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    // An ended touch stays listed for the frame of its release and is gone in the next.
    h.RunFrames(1);
    EXPECT_EQ(engine::Input::touchCount(), 0);
    EXPECT_EQ(seen, (std::vector<K>{K::Down, K::Move, K::Up}));
    // The listener writes to a local vector that is destroyed before the harness, so it must be
    // removed first.
    h.engine().RemoveEventListener(id);
}

}  // namespace
