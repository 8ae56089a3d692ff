// The trigger pass's events, frame by frame, for scenes of many colliders: who gets which enter and
// exit, and in what order. The expected logs were recorded from the pass that tested every pair of
// colliders, so any faster way of finding the touching pairs has to deliver exactly the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

struct Log {
    int frame = 0;
    std::vector<std::string> lines;
};

// Each object is tagged with its own name, so a line "3:a+b" reads: in frame 3, a touched b.
struct Recorder : Component {
    Log* log = nullptr;
    std::string dieOn, hideOn;  // destroys / deactivates its object on entering an area of this tag
    void OnTriggerEnter2D(const std::string& tag) override {
        log->lines.push_back(std::to_string(log->frame) + ":" + name() + "+" + tag);
        if (tag == dieOn) Object::Destroy(gameObject());
        if (tag == hideOn) gameObject()->SetActive(false);
    }
    void OnTriggerExit2D(const std::string& tag) override {
        log->lines.push_back(std::to_string(log->frame) + ":" + name() + "-" + tag);
    }
};

enum Shape { Box, Circle };

struct TriggerScene {
    testsupport::TestHarness h;
    Log log;

    GameObject* Add(const std::string& name, Shape shape, Vector2 pos, float size, bool trigger,
                    GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        go->SetTag(name);
        go->transform()->SetPosition({pos.x, pos.y, 0});
        AddCollider(go, shape, size, trigger);
        go->AddComponent<Recorder>()->log = &log;
        return go;
    }
    static Collider2D* AddCollider(GameObject* go, Shape shape, float size, bool trigger) {
        Collider2D* c = nullptr;
        if (shape == Box) {
            auto* box = go->AddComponent<BoxCollider2D>();
            box->size = {size, size};
            c = box;
        } else {
            auto* circle = go->AddComponent<CircleCollider2D>();
            circle->radius = size / 2;
            c = circle;
        }
        c->isTrigger = trigger;
        return c;
    }
    static void Move(GameObject* go, Vector2 by) {
        Vector3 p = go->transform()->position();
        go->transform()->SetPosition({p.x + by.x, p.y + by.y, p.z});
    }
    void Frame() {
        ++log.frame;
        h.RunFrames(1);
    }
};

using Objects = std::vector<GameObject*>;

// A small scene whose every event is spelt out.
struct Layout {
    const char* name;
    std::function<void(TriggerScene&, Objects&)> build;
    // Before frame f (from 2 on); false ends the scene.
    std::function<bool(TriggerScene&, Objects&, int f)> step;
    std::vector<std::string> expected;
};

void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.name;
}

std::string Name(const char* prefix, int i) {
    std::string name = prefix;
    name += std::to_string(i);
    return name;
}

const Layout kLayouts[] = {
    {"ApartEdgesMeetingCirclesTouching",
     // Boxes whose edges only meet and circles that only touch are apart; a box pushed in meets its
     // neighbour.
     [](TriggerScene& s, Objects& o) {
         for (int i = 0; i < 5; ++i)
             o.push_back(s.Add(Name("b", i), Box, {static_cast<float>(i), 0}, 1, true));
         for (int i = 0; i < 3; ++i)
             o.push_back(s.Add(Name("c", i), Circle, {static_cast<float>(i), 3}, 1, true));
     },
     [](TriggerScene&, Objects& o, int f) {
         if (f == 3) TriggerScene::Move(o[2], {0.25f, 0});
         if (f == 4) TriggerScene::Move(o[2], {-0.25f, 0});
         if (f == 5) TriggerScene::Move(o[6], {-0.5f, 0});
         return f <= 5;
     },
     {"3:b2+b3", "3:b3+b2", "4:b2-b3", "4:b3-b2", "5:c0+c1", "5:c1+c0"}},
    {"AllOnOneSpot",
     // Every pair with a trigger in it touches; none of two plain areas; then all part at once.
     [](TriggerScene& s, Objects& o) {
         o.push_back(s.Add("a", Box, {0, 0}, 1, true));
         o.push_back(s.Add("b", Box, {0, 0}, 2, false));
         o.push_back(s.Add("c", Circle, {0, 0}, 1, true));
         o.push_back(s.Add("d", Circle, {0, 0}, 0.5f, false));
         o.push_back(s.Add("e", Box, {0.1f, 0}, 0.25f, true, o[0]));
     },
     [](TriggerScene&, Objects& o, int f) {
         if (f == 3)
             for (size_t i = 0; i < o.size(); ++i)
                 TriggerScene::Move(o[i], {10.0f * static_cast<float>(i), 0});
         return f <= 3;
     },
     {"1:a+e", "1:e+a", "1:a+b", "1:b+a", "1:a+c", "1:c+a", "1:a+d", "1:d+a", "1:b+e",
      "1:e+b", "1:c+e", "1:e+c", "1:d+e", "1:e+d", "1:b+c", "1:c+b", "1:c+d", "1:d+c",
      "3:a-e", "3:e-a", "3:a-b", "3:b-a", "3:a-c", "3:c-a", "3:a-d", "3:d-a", "3:b-e",
      "3:e-b", "3:c-e", "3:e-c", "3:d-e", "3:e-d", "3:b-c", "3:c-b", "3:c-d", "3:d-c"}},
    {"Chain",
     // Each box overlaps only its neighbours; the middle one leaves and comes back.
     [](TriggerScene& s, Objects& o) {
         for (int i = 0; i < 7; ++i)
             o.push_back(s.Add(Name("k", i), i % 3 == 2 ? Circle : Box, {0.8f * static_cast<float>(i), 0}, 1,
                               i % 2 == 0));
     },
     [](TriggerScene&, Objects& o, int f) {
         if (f == 3) TriggerScene::Move(o[3], {0, 5});
         if (f == 4) TriggerScene::Move(o[3], {0, -5});
         return f <= 4;
     },
     {"1:k0+k1", "1:k1+k0", "1:k1+k2", "1:k2+k1", "1:k2+k3", "1:k3+k2", "1:k3+k4",
      "1:k4+k3", "1:k4+k5", "1:k5+k4", "1:k5+k6", "1:k6+k5", "3:k2-k3", "3:k3-k2",
      "3:k3-k4", "3:k4-k3", "4:k2+k3", "4:k3+k2", "4:k3+k4", "4:k4+k3"}},
    {"SidesGoing",
     // A plot with boars that go in every way: destroyed, deactivated, their area switched off, one
     // destroying itself in its own enter handler, one hiding itself there.
     [](TriggerScene& s, Objects& o) {
         o.push_back(s.Add("plot", Box, {0, 0}, 2, true));
         for (int i = 0; i < 6; ++i)
             o.push_back(s.Add(Name("boar", i), Box, {-0.5f + 0.2f * static_cast<float>(i), 0}, 0.5f, false));
         o[4]->GetComponent<Recorder>()->dieOn = "plot";
         o[5]->GetComponent<Recorder>()->hideOn = "plot";
     },
     [](TriggerScene&, Objects& o, int f) {
         if (f == 2) {
             Object::Destroy(o[1]);
             o[2]->SetActive(false);
             o[3]->GetComponent<BoxCollider2D>()->SetEnabled(false);
         }
         if (f == 3) {
             o[2]->SetActive(true);
             o[3]->GetComponent<BoxCollider2D>()->SetEnabled(true);
         }
         return f <= 3;
     },
     {"1:plot+boar0", "1:boar0+plot", "1:plot+boar1", "1:boar1+plot", "1:plot+boar2",
      "1:boar2+plot", "1:plot+boar3", "1:boar3+plot", "1:plot+boar4", "1:boar4+plot",
      "1:plot+boar5", "1:boar5+plot", "2:plot-boar0", "2:boar0-plot", "2:plot-boar1",
      "2:boar1-plot", "2:plot-boar2", "2:boar2-plot", "2:plot-boar3", "2:plot-boar4",
      "2:boar4-plot", "3:plot+boar1", "3:boar1+plot", "3:plot+boar2", "3:boar2+plot"}},
    {"TwoAreasOnOneObject",
     // An object's own areas never touch each other; each of them touches the other object.
     [](TriggerScene& s, Objects& o) {
         o.push_back(s.Add("twin", Box, {0, 0}, 2, true));
         TriggerScene::AddCollider(o[0], Circle, 1, true);
         o.push_back(s.Add("other", Box, {0.5f, 0}, 0.5f, false));
     },
     [](TriggerScene&, Objects& o, int f) {
         if (f == 3) TriggerScene::Move(o[1], {0.25f, 0});  // out of the circle, still in the box
         return f <= 3;
     },
     {"1:twin+other", "1:other+twin", "1:twin+other", "1:other+twin", "3:twin-other", "3:other-twin"}},
    {"WideOverMany",
     // Two wide areas over a field of small ones, and over each other; small ones walk out of them.
     [](TriggerScene& s, Objects& o) {
         for (int i = 0; i < 64; ++i)
             o.push_back(s.Add(Name("s", i), i % 4 == 0 ? Circle : Box,
                               {static_cast<float>(i % 8), static_cast<float>(i / 8)}, 0.5f, i % 3 == 0));
         o.push_back(s.Add("wide", Box, {2, 2}, 6, true));
         o.push_back(s.Add("wider", Box, {7, 7}, 10, false));
     },
     [](TriggerScene&, Objects& o, int f) {
         if (f == 3)
             for (int i : {0, 9, 18, 63}) TriggerScene::Move(o[static_cast<size_t>(i)], {-20, 0});
         if (f == 4) TriggerScene::Move(o[64], {4, 4});
         return f <= 4;
     },
     {"1:s0+wide",    "1:wide+s0",    "1:s1+wide",   "1:wide+s1",   "1:s2+wide",   "1:wide+s2",
      "1:s3+wide",    "1:wide+s3",    "1:s4+wide",   "1:wide+s4",   "1:s5+wide",   "1:wide+s5",
      "1:s8+wide",    "1:wide+s8",    "1:s9+wide",   "1:wide+s9",   "1:s10+wide",  "1:wide+s10",
      "1:s11+wide",   "1:wide+s11",   "1:s12+wide",  "1:wide+s12",  "1:s13+wide",  "1:wide+s13",
      "1:s16+wide",   "1:wide+s16",   "1:s17+wide",  "1:wide+s17",  "1:s18+wide",  "1:wide+s18",
      "1:s18+wider",  "1:wider+s18",  "1:s19+wide",  "1:wide+s19",  "1:s20+wide",  "1:wide+s20",
      "1:s21+wide",   "1:wide+s21",   "1:s21+wider", "1:wider+s21", "1:s24+wide",  "1:wide+s24",
      "1:s25+wide",   "1:wide+s25",   "1:s26+wide",  "1:wide+s26",  "1:s27+wide",  "1:wide+s27",
      "1:s27+wider",  "1:wider+s27",  "1:s28+wide",  "1:wide+s28",  "1:s29+wide",  "1:wide+s29",
      "1:s30+wider",  "1:wider+s30",  "1:s32+wide",  "1:wide+s32",  "1:s33+wide",  "1:wide+s33",
      "1:s34+wide",   "1:wide+s34",   "1:s35+wide",  "1:wide+s35",  "1:s36+wide",  "1:wide+s36",
      "1:s36+wider",  "1:wider+s36",  "1:s37+wide",  "1:wide+s37",  "1:s39+wider", "1:wider+s39",
      "1:s40+wide",   "1:wide+s40",   "1:s41+wide",  "1:wide+s41",  "1:s42+wide",  "1:wide+s42",
      "1:s42+wider",  "1:wider+s42",  "1:s43+wide",  "1:wide+s43",  "1:s44+wide",  "1:wide+s44",
      "1:s45+wide",   "1:wide+s45",   "1:s45+wider", "1:wider+s45", "1:s51+wider", "1:wider+s51",
      "1:s54+wider",  "1:wider+s54",  "1:s60+wider", "1:wider+s60", "1:s63+wider", "1:wider+s63",
      "1:wide+wider", "1:wider+wide", "3:s0-wide",   "3:wide-s0",   "3:s9-wide",   "3:wide-s9",
      "3:s18-wide",   "3:wide-s18",   "3:s18-wider", "3:wider-s18", "3:s63-wider", "3:wider-s63",
      "4:s1-wide",    "4:wide-s1",    "4:s2-wide",   "4:wide-s2",   "4:s3-wide",   "4:wide-s3",
      "4:s4-wide",    "4:wide-s4",    "4:s5-wide",   "4:wide-s5",   "4:s8-wide",   "4:wide-s8",
      "4:s10-wide",   "4:wide-s10",   "4:s11-wide",  "4:wide-s11",  "4:s12-wide",  "4:wide-s12",
      "4:s13-wide",   "4:wide-s13",   "4:s16-wide",  "4:wide-s16",  "4:s17-wide",  "4:wide-s17",
      "4:s19-wide",   "4:wide-s19",   "4:s20-wide",  "4:wide-s20",  "4:s21-wide",  "4:wide-s21",
      "4:s24-wide",   "4:wide-s24",   "4:s25-wide",  "4:wide-s25",  "4:s26-wide",  "4:wide-s26",
      "4:s32-wide",   "4:wide-s32",   "4:s33-wide",  "4:wide-s33",  "4:s34-wide",  "4:wide-s34",
      "4:s40-wide",   "4:wide-s40",   "4:s41-wide",  "4:wide-s41",  "4:s42-wide",  "4:wide-s42",
      "4:s30+wide",   "4:wide+s30",   "4:s31+wide",  "4:wide+s31",  "4:s38+wide",  "4:wide+s38",
      "4:s39+wide",   "4:wide+s39",   "4:s46+wide",  "4:wide+s46",  "4:s47+wide",  "4:wide+s47",
      "4:s51+wide",   "4:wide+s51",   "4:s52+wide",  "4:wide+s52",  "4:s53+wide",  "4:wide+s53",
      "4:s54+wide",   "4:wide+s54",   "4:s55+wide",  "4:wide+s55",  "4:s59+wide",  "4:wide+s59",
      "4:s60+wide",   "4:wide+s60",   "4:s61+wide",  "4:wide+s61",  "4:s62+wide",  "4:wide+s62"}},
    {"EndlessAndNotANumber",
     // A circle of endless radius reaches every area; a box whose place is not a
     // number reaches every circle.
     [](TriggerScene& s, Objects& o) {
         o.push_back(s.Add("far", Box, {-1000, 0}, 1, false));
         o.push_back(s.Add("all", Circle, {0, 0}, 1, true));
         o[1]->GetComponent<CircleCollider2D>()->radius = std::numeric_limits<float>::infinity();
         o.push_back(s.Add("nan", Box, {std::numeric_limits<float>::quiet_NaN(), 0}, 1, true));
         o.push_back(s.Add("near", Circle, {0.25f, 0}, 1, false));
     },
     [](TriggerScene&, Objects& o, int f) {
         if (f == 3) TriggerScene::Move(o[0], {5000, 0});
         return f <= 3;
     },
     {"1:far+all", "1:all+far", "1:all+nan", "1:nan+all", "1:all+near", "1:near+all", "1:nan+near",
      "1:near+nan"}},
};

class TriggerPassLayouts : public ::testing::TestWithParam<Layout> {};

TEST_P(TriggerPassLayouts, SendsTheRecordedEvents) {
    const Layout& l = GetParam();
    TriggerScene s;
    Objects objs;
    l.build(s, objs);
    s.Frame();
    for (int f = 2; l.step(s, objs, f); ++f) s.Frame();
    std::string got;
    for (const std::string& line : s.log.lines) got += " \"" + line + "\",";
    EXPECT_EQ(s.log.lines, l.expected) << "sent:" << got;
}

INSTANTIATE_TEST_SUITE_P(Scenes, TriggerPassLayouts, ::testing::ValuesIn(kLayouts),
                         [](const auto& p) { return std::string(p.param.name); });

// A large scene moving at random on a grid of eighths, so edges meet exactly and often: boxes and
// circles, triggers and plain areas, children of scaled (and mirrored) parents, objects with two
// areas; every frame some are destroyed, deactivated or brought back, areas switched off and on,
// new ones made.
struct Crowd {
    const char* name;
    uint32_t seed;
    int count;
    int half;  // the scene spans [-half, half] on both axes, in eighths
    int frames;
    size_t events;
    uint64_t digest;  // FNV-1a of the log's lines
};

void PrintTo(const Crowd& c, std::ostream* os) {
    *os << c.name;
}

uint64_t Digest(const std::vector<std::string>& lines) {
    uint64_t h = 1469598103934665603ull;
    for (const std::string& line : lines)
        for (unsigned char ch : line + "\n") h = (h ^ ch) * 1099511628211ull;
    return h;
}

class TriggerPassCrowds : public ::testing::TestWithParam<Crowd> {};

TEST_P(TriggerPassCrowds, SendsTheRecordedEvents) {
    const Crowd& c = GetParam();
    TriggerScene s;
    std::mt19937 rng(c.seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    auto eighths = [](int n) { return static_cast<float>(n) / 8; };
    std::vector<Ref<GameObject>> objs;
    int made = 0;
    auto make = [&] {
        GameObject* parent = nullptr;
        if (!objs.empty() && pick(7) == 0)
            parent = objs[static_cast<size_t>(pick(static_cast<int>(objs.size())))];
        // One draw a statement: the order of a call's arguments is the compiler's.
        const Vector2 pos{eighths(pick(2 * c.half + 1) - c.half), eighths(pick(2 * c.half + 1) - c.half)};
        const Shape shape = pick(10) < 3 ? Circle : Box;
        const float size = eighths(2 + pick(23));
        const bool trigger = pick(2) == 0;
        GameObject* go = s.Add(Name("o", made++), shape, pos, size, trigger, parent);
        if (pick(20) == 0) {
            const Shape second = pick(2) == 0 ? Circle : Box;
            const float secondSize = eighths(2 + pick(23));
            TriggerScene::AddCollider(go, second, secondSize, pick(2) == 0);
        }
        if (pick(8) == 0)
            go->transform()->SetLocalScale(
                {eighths(pick(2) ? 1 + pick(16) : -1 - pick(16)), eighths(1 + pick(16)), 1});
        if (pick(30) == 0) go->GetComponent<Recorder>()->dieOn = Name("o", pick(made));
        if (pick(30) == 0) go->GetComponent<Recorder>()->hideOn = Name("o", pick(made));
        objs.push_back(go);
    };
    for (int i = 0; i < c.count; ++i) make();
    s.Frame();
    for (int f = 2; f <= c.frames; ++f) {
        for (auto& r : objs) {
            GameObject* go = r.get();
            if (!go || pick(2)) continue;
            TriggerScene::Move(go, {eighths(pick(5) - 2), eighths(pick(5) - 2)});
        }
        for (int k = 0; k < 3; ++k) {
            GameObject* go = objs[static_cast<size_t>(pick(static_cast<int>(objs.size())))].get();
            if (!go) continue;
            switch (pick(4)) {
                case 0:
                    Object::Destroy(go);
                    break;
                case 1:
                    go->SetActive(!go->activeSelf());
                    break;
                case 2: {
                    Collider2D* area = go->GetComponent<Collider2D>();
                    area->SetEnabled(!area->enabled());
                    break;
                }
                default:
                    make();
            }
        }
        s.Frame();
    }
    EXPECT_EQ(s.log.lines.size(), c.events);
    EXPECT_EQ(Digest(s.log.lines), c.digest);
}

const Crowd kCrowds[] = {
    {"Sparse", 7, 300, 160, 40, 3412, 7513062828477003641ull},
    {"Dense", 11, 60, 12, 20, 3940, 11745702765591480029ull},
    {"Middling", 23, 200, 48, 30, 8451, 17900077292927195427ull},
};

INSTANTIATE_TEST_SUITE_P(Scenes, TriggerPassCrowds, ::testing::ValuesIn(kCrowds),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
