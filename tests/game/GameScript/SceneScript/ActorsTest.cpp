// The town's actors as the game runs them: boar raids by the game date, boars walking their paths,
// killed by taps and trees or reaching their way out, what they leave of the plots; the walker; the
// warehouse's porters; the mine's bursts, heat and payout, and the guide's first step over it.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Common/DataBase/GameData/TableGuide/TableGuideList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/TimerTypeManager.h"
#include "GameScript/SceneScript/AnimPath/AnimManage.h"
#include "GameScript/SceneScript/AnimPath/AnimPathEditor.h"
#include "GameScript/SceneScript/AnimPath/AnimPathFollow.h"
#include "GameScript/SceneScript/Drop/DropManage.h"
#include "GameScript/SceneScript/Drop/DropMonster.h"
#include "GameScript/SceneScript/Shengchan/JianzhuItem.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/SceneScript/Shengchan/ShengchanWakuang.h"
#include "GameScript/UI/GuidePanel/GuidePanel.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuPanel.h"
#include "engine/core/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "tests/support/game/TownFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace town_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Killing a boar adds one of this good to the warehouse and letting it walk out adds none, so its
// stock tells the two endings apart.
constexpr int32_t kBoarMeat = 2101;
const std::string kBoars = "SceneManage/DropManage/AnimList";
const std::string kMine = "SceneManage/ShenChan_Kuang";
// Ends in a slash because the slot number is appended to it.
const std::string kTrees = "SceneManage/JianzhuMode/TreeMode/";

// Shared ground for the tests of boars, porters and the mine: a fresh town with repeatable random
// draws, plus helpers that act as a player would, by taps and passing frames, and read the result
// from the scene or the rows.
class Actors : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        // Seeded before the town is built, so that random draws made while it starts repeat from
        // run to run.
        engine::Random::InitState(29);
        NewTown();
        // The helpers below dereference these singletons without a check, so a town lacking one of
        // them has to stop the test here.
        ASSERT_TRUE(DropManage::Instance);
        ASSERT_TRUE(AnimManage::Instance);
        ASSERT_TRUE(ShengchanWakuang::Instance);
    }

    DropManage& Raids() { return *DropManage::Instance; }
    ShengchanWakuang& Mine() { return *ShengchanWakuang::Instance; }

    // The boars of the town now, walking or not yet gone.
    std::vector<DropMonster*> Boars() {
        std::vector<DropMonster*> out;
        GameObject* list = h.Find(kBoars);
        // A destroyed object can still hang under its parent for a while. Skipping those lets a
        // killed boar drop out of the count at once. A missing list gives an empty result, not a
        // failure.
        for (int i = 0; list && i < list->childCount(); ++i)
            if (!list->GetChild(i)->IsBeingDestroyed())
                if (auto* b = list->GetChild(i)->GetComponent<DropMonster>()) out.push_back(b);
        return out;
    }
    // A boar of the real asset standing at a world position (its walker off), after its first frame.
    DropMonster* Boar(Vector3 at) {
        GameObject* prefab = engine::LoadPrefab("Anim/other/drop_yezhu");
        EXPECT_TRUE(prefab);
        // Placed under the same parent as the game's own boars, and given their name below, so
        // Boars() and lookups by path find it too.
        GameObject* boar = engine::Object::Instantiate(prefab, h.Find(kBoars));
        boar->SetName("drop_yezhu");
        // Positioned before it is activated, so its first frame already runs at the requested
        // place and it touches nothing elsewhere.
        boar->transform()->SetPosition(at);
        boar->SetActive(true);
        h.RunFrames(1);
        WatchFloats();
        return boar->GetComponent<DropMonster>();
    }
    // A player's taps on the boar where it stands.
    void TapBoar(DropMonster* boar, int times) {
        // The boar's position is read before each tap, so times must not go beyond the tap that
        // kills it: the pointer is of no use after that.
        for (int i = 0; i < times; ++i) TapWorld(boar->transform()->position());
    }
    // Today's game day, and the day of the last raid (both zero-based).
    void Days(int32_t lastRaid, int32_t today) {
        // Clock first, then the stamp, then the load that carries the stamp into PlayerManage. The
        // stamp holds a date number, not a day count: day 11 is stored as 10010112.
        StartGameAtDay(today);
        SetStamp(CostData::KEY_Drop, std::to_string(PlayerManage::YMDIntOfDay(lastRaid)));
        LoadPlayer();
    }
    bool RaidTimer() {
        // A timer is recognised by its object and method together, so an equal action built here
        // finds the one the raid registered.
        return TimerTypeManager::Instance->Has(TimerAction(&Raids(), &DropManage::CreatDrop));
    }
    const TimerActionVo* RaidTimerVo() {
        // Timers marked as removed may still be in the list and are passed over. The pointer
        // returned belongs to the manager, so copy what you need from it before time moves on.
        for (const auto& t : TimerTypeManager::Instance->Timers())
            if (!t->removed && t->action == TimerAction(&Raids(), &DropManage::CreatDrop)) return t.get();
        return nullptr;
    }
    // Writes the tree into the slot's row and reloads, so that the scene shows what the row says.
    // Look up or move a tree's object after this call.
    void Plant(int32_t slot, int32_t tree) {
        auto row = JianzhuManage::GetJzDb(slot);
        row->jzid = tree;
        row->jztime = "0";
        row->SaveData();
        Reload();
    }
    JianzhuItem* Tree(int32_t slot) {
        return h.Find(kTrees + std::to_string(slot))->GetComponent<JianzhuItem>();
    }

    // Taps on the mine, each once it is ready for one, as a quick player does.
    void TapMine(int times) {
        const Vector3 at = Mine().transform()->position();
        for (int i = 0; i < times; ++i) {
            // Waits until the mine is both on and accepting clicks, since a tap before that would
            // be lost. After 60 frames it taps anyway, so a mine that stays blocked shows up as a
            // wrong count and not as a hang.
            for (int f = 0; f < 60 && !(Mine().isOn && Mine().isClick); ++f) h.RunFrames(1);
            TapWorld(at);
        }
    }
    // Frames until the heat has drained and the burst is settled.
    void Cool() {
        // Heat at 0 is not enough: qianFin marks a burst that still has to be paid. The limit of
        // 3600 frames keeps a mine that never cools from hanging the run.
        for (int f = 0; f < 3600 && (Mine().coolnum > 0 || Mine().qianFin); ++f) h.RunFrames(1);
        h.RunFrames(1);
    }
    // A burst on a cold mine.
    void Burst(int taps) {
        // Cooling first closes any earlier burst, so its taps are not added to this one. Cooling
        // afterwards brings on the payout the caller checks.
        Cool();
        TapMine(taps);
        Cool();
    }
    // Turns each ledger row for mining into one line of text, such as "2 in settled kind 0", so a
    // single comparison covers amount, direction, state and type.
    std::vector<std::string> MiningLines() {
        std::vector<std::string> out;
        for (const auto& z : TableZhangmuList::GetAllItems())
            if (std::string(z->cont) == "挖矿")
                out.push_back(std::to_string(z->qian) + (z->inout == 1 ? " in" : " out") +
                              (z->state == 1 ? " settled" : " open") + " kind " + std::to_string(z->type));
        return out;
    }
    // An unfinished task that counts mined copper in ing, starting at 0. The tests read the
    // progress back through row id 1.
    std::shared_ptr<TableRenwuData> MiningTask() {
        auto row = std::make_shared<TableRenwuData>();
        row->id = 1;
        row->rwid = 106;
        row->ing = 0;
        row->state = 0;
        row->SaveData();
        return row;
    }
};

// ---- raids ----

TEST_F(Actors, ARaidComesWhenTheGameDateHasMovedOnMoreThanTheGap) {
    // The gap between raids is a random number of days from 5 to 9.
    EXPECT_GE(Raids().dayran, 5);
    EXPECT_LE(Raids().dayran, 9);
    // Pinned to one value so that the cases below do not depend on the draw.
    Raids().dayran = 7;
    struct Case {
        int32_t lastRaid, today;
        bool raid;
        const char* what;
    };
    // A raid needs strictly more than 7. The third case has only three days in between, yet its
    // date numbers 10010128 and 10010201 differ by 73, so turning the month brings a raid.
    const Case cases[] = {
        {11, 18, false, "day 12 to day 19: 7 days"},
        {11, 19, true, "day 12 to day 20: 8 days"},
        {27, 30, true, "day 28 to the first of the next month"},
        {27, 27, false, "the same day"},
    };
    for (const Case& c : cases) {
        // A raid timer left by the previous case would make RaidTimer() true whatever NewDrop
        // decides.
        TimerTypeManager::Instance->Remove(TimerAction(&Raids(), &DropManage::CreatDrop));
        Days(c.lastRaid, c.today);
        Raids().NewDrop();
        EXPECT_EQ(RaidTimer(), c.raid) << c.what;
        // The date moves to today only when a raid is sent, and the static field and the saved
        // stamp must agree on it. Otherwise a reload could bring the same raid again or skip one.
        EXPECT_EQ(PlayerManage::TimeDrop, PlayerManage::YMDIntOfDay(c.raid ? c.today : c.lastRaid)) << c.what;
        EXPECT_EQ(PlayerManage::GetTimesave(CostData::KEY_Drop)->timevalue,
                  std::to_string(PlayerManage::YMDIntOfDay(c.raid ? c.today : c.lastRaid)))
            << c.what;
    }
    // While the guide runs: none, and no stamp.
    TimerTypeManager::Instance->Remove(TimerAction(&Raids(), &DropManage::CreatDrop));
    // Fourteen days apart, so the gap alone would allow a raid and only the guide can be what
    // prevents it.
    Days(11, 25);
    // Set after Days, because loading the player sets this flag as well.
    PlayerManage::GuideIs = true;
    Raids().NewDrop();
    EXPECT_FALSE(RaidTimer());
    EXPECT_EQ(PlayerManage::TimeDrop, PlayerManage::YMDIntOfDay(11));
}

TEST_F(Actors, ARaidSendsTwoOrThreeBoarsTwoRealSecondsApartFromThePathsStarts) {
    Raids().dayran = 7;
    Days(0, 20);
    Raids().NewDrop();
    const TimerActionVo* vo = RaidTimerVo();
    ASSERT_TRUE(vo);
    EXPECT_TRUE(vo->ignoreTimeScale);  // real time
    EXPECT_EQ(vo->delay, 2);
    // Copied now, because the timer is gone once its last turn has run.
    const int32_t count = vo->loop;
    EXPECT_TRUE(count == 2 || count == 3) << count;
    std::vector<Vector3> starts;
    for (const auto& p : Raids().path) starts.push_back(p->transform()->position());
    ASSERT_GE(starts.size(), 3u);
    // Just short of the delay of 2 seconds. The loop's first step adds the missing 0.1.
    h.Step(1.9);
    EXPECT_TRUE(Boars().empty());
    // Goes through three turns even when the raid has two boars. The expected count then stays at
    // 2, which shows that no extra boar follows.
    for (int n = 1; n <= 3; ++n) {
        h.Step(n == 1 ? 0.1 : 2.0);  // the timer's turn
        h.RunFrames(3);              // the asset loads, the boar starts
        const size_t expect = static_cast<size_t>(std::min(n, count));
        ASSERT_EQ(Boars().size(), expect) << n;
        DropMonster* last = Boars().back();
        EXPECT_EQ(last->gameObject()->name(), "drop_yezhu");
        EXPECT_EQ(last->tag(), "monster");
        // Its own renderer, drawn (and tapped) above the plots.
        ASSERT_TRUE(last->picLayer);
        EXPECT_EQ(last->picLayer->gameObject(), last->gameObject());
        EXPECT_EQ(last->picLayer->sortingLayerName, "drop");
        auto* walker = last->GetComponent<AnimPathFollow>();
        ASSERT_TRUE(walker);
        EXPECT_TRUE(walker->StartFollow);
        // Still in its start pause: where its path starts.
        const Vector3 at = last->transform()->position();
        bool atStart = false;
        // Which path a boar takes is random, so matching the start of any one of them is enough.
        for (const Vector3& st : starts) atStart |= Vector3::Distance(st, at) < 1e-4f;
        EXPECT_TRUE(atStart) << at.x << "," << at.y;
        // Each boar walks at its own pace, between its base speed and 1.3 times that. The small
        // addition allows for float rounding.
        EXPECT_GE(walker->Speed, last->speed);
        EXPECT_LE(walker->Speed, last->speed * 1.3f + 1e-4f);
    }
    EXPECT_FALSE(RaidTimer());
}

TEST_F(Actors, TheRaidTimerGoesWithTheRaidsAndNoPathGivesNoBoar) {
    // With no path a boar has nowhere to start, so calling the timer's action directly must leave
    // a message and create nothing.
    Raids().path.clear();
    Raids().CreatDrop({});
    h.RunFrames(3);
    EXPECT_TRUE(Boars().empty());
    EXPECT_TRUE(h.ConsoleContains("> 野猪：场景里没有路线"));
    Raids().dayran = 7;
    Days(0, 20);
    Raids().NewDrop();
    ASSERT_TRUE(RaidTimer());
    // Built while the raids still exist. After the destruction below Raids() may not be called,
    // but this value can still be used to look for the timer.
    const TimerAction raid(&Raids(), &DropManage::CreatDrop);
    engine::Object::Destroy(Raids().gameObject());
    h.RunFrames(1);
    EXPECT_FALSE(DropManage::Instance);
    EXPECT_FALSE(TimerTypeManager::Instance->Has(raid));
    // Well past the delay of 2 seconds, so a timer that had outlived its object would have had its
    // turn.
    h.Step(5);  // nothing fires for it
}

TEST_F(Actors, TheRaidPathsTheirWayOutsAndTheMineLieClearOfPlotsSlotsAndTheInterface) {
    std::vector<engine::Collider2D*> plots, trees, others, dels;
    for (int r = 0; r < h.engine().rootCount(); ++r)
        for (engine::Collider2D* c : h.engine().GetRoot(r)->GetComponentsInChildren<engine::Collider2D>()) {
            // Sorts the colliders by what they belong to. The order counts: slots numbered below
            // 800 are trees, and higher ones fall through to the rest. The mine is left out
            // because it would overlap itself.
            if (c->GetComponent<Shengchan>())
                plots.push_back(c);
            else if (auto* slot = c->GetComponent<JianzhuItem>(); slot && slot->jianzhuId < 800)
                trees.push_back(c);
            else if (c->CompareTag("del"))
                dels.push_back(c);
            else if (!c->GetComponent<ShengchanWakuang>())
                others.push_back(c);
        }
    // Exact counts guard the loops below, which would pass without checking anything if the lists
    // were empty.
    ASSERT_EQ(plots.size(), 52u);
    ASSERT_EQ(trees.size(), 8u);
    auto* mine = Mine().GetComponent<engine::Collider2D>();
    ASSERT_TRUE(mine);
    for (auto* list : {&plots, &trees, &others})
        for (engine::Collider2D* c : *list) EXPECT_FALSE(mine->Overlaps(*c)) << c->name();
    engine::Camera* cam = engine::Camera::main();
    ASSERT_GE(Raids().path.size(), 3u);
    for (const auto& road : Raids().path) {
        std::vector<Vector3> points{road->transform()->position()};
        for (const auto& wp : road->path_objs) points.push_back(wp->transform()->position());
        bool crossesRoad = false, meetsTree = false;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector3 p = points[i];
            EXPECT_GT(p.y, -3.9f) << road->name();
            EXPECT_LT(p.y, 4.4f) << road->name();  // the top bar
            // Only points within this width can be seen before the camera is moved, so only they
            // can lie under a part of the interface.
            if (p.x > -3.6f && p.x < 3.6f) {       // in the start view: nothing of the interface over it
                const Vector3 sp = cam->WorldToScreenPoint(p);
                EXPECT_FALSE(engine::EventSystem::IsPointerOverUI({sp.x, sp.y})) << road->name() << " " << i;
            }
            // Compares two neighbouring points with the road's height of 2.85. The product is zero
            // or negative when they lie on opposite sides or one is on the line: heights 3.85 and
            // 1.85 give 1 * -1 = -1.
            if (i > 0) crossesRoad |= (points[i - 1].y - 2.85f) * (p.y - 2.85f) <= 0;
            // Tests the points themselves and not the stretches between them, so a path needs at
            // least one of its points inside a tree's collider.
            for (engine::Collider2D* t : trees) meetsTree |= t->OverlapPoint({p.x, p.y});
        }
        EXPECT_TRUE(crossesRoad) << road->name();
        EXPECT_TRUE(meetsTree) << road->name();
        // The last point has to lie inside a collider tagged "del". A walker that passes its last
        // waypoint starts over from the first, so without a way out the boar would circle for
        // ever.
        engine::Collider2D* out = nullptr;
        for (engine::Collider2D* d : dels)
            if (d->OverlapPoint({points.back().x, points.back().y})) out = d;
        ASSERT_TRUE(out) << road->name() << " ends in no way out";
        // A way out that covered a plot or a tree would remove boars while they are still busy
        // there.
        for (auto* list : {&plots, &trees})
            for (engine::Collider2D* c : *list)
                EXPECT_FALSE(out->Overlaps(*c)) << out->name() << " " << c->name();
    }
}

// ---- the boar ----

TEST_F(Actors, ABoarOf100DiesOnTheTenthTapOrTheSeventhAfterAWillow) {
    struct Case {
        int32_t tree;  // 0: none
        int taps;
    };
    const Vector3 at{-1.2f, 3.9f, 0};  // above the road, on no plot
    int32_t meat = 0;
    // A tap takes 10 and this willow takes 30, so 100 needs ten taps and the remaining 70 needs
    // seven.
    for (const Case c : {Case{0, 10}, Case{3001, 7}}) {
        DropMonster* boar = Boar(at);
        if (c.tree) {
            Plant(305, c.tree);
            // Standing on the tree for one frame is what sets off its strike. Afterwards the boar
            // is moved back to open ground for the taps.
            boar->transform()->SetPosition(h.Find(kTrees + "305")->transform()->position());
            h.RunFrames(1);
            EXPECT_EQ(boar->hpNow, 70);
            EXPECT_EQ(TableJianzhuList::GetItemById(305)->jzid, 0);  // the tree fell
            boar->transform()->SetPosition(at);
            h.RunFrames(1);
        }
        const int32_t achieved = UIChengjiuManage::IngNum(ChengjiuId::drop);
        // One tap short of the kill. Both cases arrive at 10 here: 100 - 9 * 10 and 70 - 6 * 10.
        TapBoar(boar, c.taps - 1);
        ASSERT_EQ(Boars().size(), 1u) << c.tree;
        EXPECT_EQ(boar->hpNow, 10) << c.tree;
        EXPECT_TRUE(boar->canvasObj->activeSelf());  // the bar shows once hurt
        EXPECT_FLOAT_EQ(boar->hp->fillAmount(), 0.1f);
        TapBoar(boar, 1);
        EXPECT_TRUE(Boars().empty()) << c.tree;
        // The stock runs on through both cases, so the second kill must show 2. A count that
        // jumped further would mean a kill rewarded twice.
        EXPECT_EQ(UICangkuManage::GoodNum(kBoarMeat), ++meat) << c.tree;
        EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::drop), achieved + 1) << c.tree;
        ASSERT_FALSE(Toasts().empty());
        // The first piece of a good is announced as new, and later ones as a plain gain of one.
        EXPECT_EQ(Toasts().back(), meat == 1 ? "获得新物品 野猪肉" : "野猪肉<color=#00cc00> +1</color>");
    }
}

TEST_F(Actors, ADragOrATapOverTheInterfaceDoesNothingToTheBoar) {
    DropMonster* boar = Boar({-1.2f, 3.9f, 0});
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(boar->transform()->position());
    h.engine().PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Down, {s.x, s.y}, 0});
    h.RunFrames(1);
    // Released 40 pixels from where it was pressed, so the gesture is a drag and must not count as
    // a tap.
    h.engine().PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Up, {s.x + 40, s.y}, 0});
    h.RunFrames(1);
    EXPECT_EQ(boar->hpNow, 100);
    // Under the main screen's top bar.
    boar->transform()->SetPosition({0, 5.8f, 0});
    h.RunFrames(1);
    TapWorld(boar->transform()->position());
    EXPECT_EQ(boar->hpNow, 100);
    // The health bar appears only after a hit, so its absence confirms that neither gesture did
    // damage.
    EXPECT_FALSE(boar->canvasObj->activeSelf());
}

// One ginkgo takes 100 and is enough for a boar at 90. The other, touched in the same frame, must
// find it dead already: one reward, one achievement step, one tree used up.
TEST_F(Actors, ATapThenTwoTreesInOneFrameKillTheBoarOnce) {
    Plant(305, 3005);  // ginkgo: 100
    Plant(306, 3005);
    // The two trees side by side, so a boar meets both in one frame.
    GameObject* left = h.Find(kTrees + "305");
    GameObject* right = h.Find(kTrees + "306");
    right->transform()->SetPosition(left->transform()->position() + Vector3{0.5f, 0, 0});
    DropMonster* boar = Boar({-1.0f, 3.9f, 0});
    TapBoar(boar, 1);
    ASSERT_EQ(boar->hpNow, 90);
    // Halfway between two trees that stand 0.5 apart, so the boar touches both at the same moment.
    boar->transform()->SetPosition(left->transform()->position() + Vector3{0.25f, 0, 0});
    h.RunFrames(2);
    EXPECT_TRUE(Boars().empty());
    EXPECT_EQ(UICangkuManage::GoodNum(kBoarMeat), 1);
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::drop), 1);
    // Which tree strikes first is left open, so the test counts the trees still standing and does
    // not name one.
    const int32_t standing = (TableJianzhuList::GetItemById(305)->jzid == 3005 ? 1 : 0) +
                             (TableJianzhuList::GetItemById(306)->jzid == 3005 ? 1 : 0);
    EXPECT_EQ(standing, 1);  // the second tree stays
    // The fallen tree gives 0 and the untouched ginkgo its full 100, whichever of them it is.
    EXPECT_EQ(Tree(305)->hanghu + Tree(306)->hanghu, 100);
}

// A plot is spoilt when a boar leaves it alive, not when one steps on it. Death on the plot
// therefore has to clear isMonsterState without being taken for a departure.
TEST_F(Actors, ABoarKilledOnAProducingPlotSpoilsNothingOneThatWalksOffOrOutDoes) {
    SetPlot(2, 102, 1, 10);
    Reload();
    const Vector3 plot = Plot(2).transform()->position();
    // Killed by taps where it stands.
    DropMonster* boar = Boar(plot);
    ASSERT_TRUE(Plot(2).isMonsterState);
    TapBoar(boar, 10);
    h.RunFrames(2);
    EXPECT_FALSE(Plot(2).isMonsterState);
    // The scene object and the saved row hold the state separately, so both are checked. If only
    // one changed, a reload would bring the other back.
    EXPECT_EQ(Plot(2).isState, 1);
    EXPECT_EQ(Row(2)->state, 1);
    TapPlot(2);  // the plot takes taps again
    EXPECT_TRUE(Shown(Plot(2).UIobj));
    TapPlot(2);
    // Killed by a tree in the very frame it comes onto the plot.
    engine::Camera::main()->transform()->SetPosition({0, 0, -10});
    Plant(305, 3001);
    // The tree is moved onto the plot, so that stepping on the plot and being struck happen in the
    // same frame.
    h.Find(kTrees + "305")->transform()->SetPosition(plot);
    boar = Boar({-1.2f, 3.9f, 0});
    TapBoar(boar, 7);  // 30 left: the willow's strike
    // With 30 left, the willow's 30 kills exactly, before the boar has spent a full frame alive on
    // the plot.
    boar->transform()->SetPosition(plot);
    h.RunFrames(3);
    EXPECT_TRUE(Boars().empty());
    EXPECT_EQ(UICangkuManage::GoodNum(kBoarMeat), 2);
    EXPECT_FALSE(Plot(2).isMonsterState);
    EXPECT_EQ(Row(2)->state, 1);
    EXPECT_EQ(Plot(2).isState, 1);
    // Walking off alive spoils it.
    boar = Boar(plot);
    ASSERT_TRUE(Plot(2).isMonsterState);
    boar->transform()->SetPosition({-1.2f, 3.9f, 0});
    h.RunFrames(1);
    EXPECT_EQ(Row(2)->state, 0);
    EXPECT_EQ(Plot(2).isState, 0);
    // Removed by hand, since the walk below waits until no boar is left in the town.
    engine::Object::Destroy(boar->gameObject());
    // Walking its raid path over the plot into the way out: gone, the plot spoilt, nothing dropped.
    SetPlot(2, 102, 1, 10);
    Reload();
    boar = Boar(Raids().path[0]->transform()->position());
    auto* walker = boar->GetComponent<AnimPathFollow>();
    walker->PathToFollow = Raids().path[0];
    walker->StartFollow = true;
    bool crossed = false;
    // The limit is generous, and the loop ends as soon as the way out has taken the boar. The
    // crossing is noted frame by frame because nothing shows it afterwards.
    for (int f = 0; f < 60 * 40 && !Boars().empty(); ++f) {
        h.RunFrames(1);
        crossed |= Plot(2).isMonsterState;
    }
    EXPECT_TRUE(crossed);
    EXPECT_TRUE(Boars().empty());
    EXPECT_EQ(Row(2)->state, 0);
    EXPECT_EQ(UICangkuManage::GoodNum(kBoarMeat), 2);
}

// ---- the walker ----

class Walker : public Actors {
  protected:
    // A path of three waypoints far from the town: right, up, left.
    AnimPathEditor* Path(const std::string& name, Vector3 start, std::vector<Vector3> points) {
        GameObject* p = GameObject::Create(name);
        p->transform()->SetPosition(start);
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject* wp = GameObject::Create("wp_" + std::to_string(i), p);
            wp->transform()->SetPosition(points[i]);
        }
        // Added after the waypoints exist, because the path has its list of children as soon as
        // the component is there. The tests read path_objs without running a frame.
        return p->AddComponent<AnimPathEditor>();
    }
    // A figure stands at its path's start, or at the origin when it has no path, and is ready to
    // walk from its first frame.
    AnimPathFollow* Figure(AnimPathEditor* path, float speed) {
        GameObject* go = GameObject::Create("figure");
        go->transform()->SetPosition(path ? path->transform()->position() : Vector3{});
        auto* w = go->AddComponent<AnimPathFollow>();
        w->PathToFollow = path;
        w->Speed = speed;
        // A small reach makes the figure turn close to each waypoint. Its direction then changes
        // cleanly from right to up to left.
        w->reachDistance = 0.01f;
        w->StartFollow = true;
        return w;
    }
    static Vector3 At(const AnimPathFollow* w) { return w->transform()->position(); }
};

TEST_F(Walker, PausesAWholeSecondOrFourThenWalksRoundItsPathFacingItsWay) {
    AnimPathEditor* path = Path("testpath", {0, 20, 0}, {{1, 20, 0}, {1, 21, 0}, {0, 21, 0}});
    ASSERT_EQ(path->path_objs.size(), 3u);
    AnimPathFollow* w = Figure(path, 6);
    h.RunFrames(1);
    // Read after one frame, when the walker has drawn its pause. The draw gives whole seconds from
    // 1 to 4.
    const float pause = w->intime;
    EXPECT_TRUE(pause == 1 || pause == 2 || pause == 3 || pause == 4) << pause;
    // Stops a tenth of a second before the pause ends, and the next step goes a tenth beyond it.
    // The walker must neither leave early nor linger.
    h.RunSeconds(pause - 0.1);
    EXPECT_TRUE(w->inPause);
    EXPECT_EQ(At(w), (Vector3{0, 20, 0}));
    h.RunSeconds(0.2);
    EXPECT_FALSE(w->inPause);
    // Walking right: faces right (mirrored).
    h.RunFrames(2);
    EXPECT_GT(At(w).x, 0);
    // The picture faces left by nature, so a scale of -1 turns it to the right. A stretch straight
    // up has no sideways direction and keeps whatever facing came before.
    EXPECT_EQ(w->transform()->localScale().x, -1);
    // Straight up: unchanged.
    for (int f = 0; f < 60 && w->CurrentWayPointID == 0; ++f) h.RunFrames(1);
    h.RunFrames(2);
    EXPECT_EQ(w->CurrentWayPointID, 1);
    EXPECT_EQ(w->transform()->localScale().x, -1);
    // Left.
    for (int f = 0; f < 60 && w->CurrentWayPointID == 1; ++f) h.RunFrames(1);
    h.RunFrames(2);
    EXPECT_EQ(w->transform()->localScale().x, 1);
    // Past the last waypoint: round again from the first.
    for (int f = 0; f < 60 && w->CurrentWayPointID == 2; ++f) h.RunFrames(1);
    EXPECT_EQ(w->CurrentWayPointID, 0);
    h.RunFrames(3);
    EXPECT_EQ(w->transform()->localScale().x, -1);
}

TEST_F(Walker, APathChangeByNameAndPathsWithoutWaypointsOrNoneStand) {
    AnimPathEditor* a = Path("patha", {0, 20, 0}, {{1, 20, 0}, {2, 20, 0}, {3, 20, 0}});
    AnimPathEditor* b = Path("pathb", {0, 30, 0}, {{0, 31, 0}});
    // Fast enough to be at the third waypoint after four frames, which the assertion below makes
    // sure of.
    AnimPathFollow* w = Figure(a, 60);
    // Skips the pause at the start, which would otherwise keep the figure still for at least a
    // second.
    w->inPause = false;
    w->intime = 0;
    h.RunFrames(4);
    // The new path has a single waypoint, so the index has to be past 0 here for the change to
    // leave it out of range.
    ASSERT_GE(w->CurrentWayPointID, 2);
    w->PathName = "pathb";
    h.RunFrames(1);
    EXPECT_EQ(w->PathToFollow.get(), b);
    h.RunFrames(1);  // the name is read once more, then left alone
    EXPECT_FALSE(w->ChangePath);
    EXPECT_EQ(w->PathToFollow.get(), b);
    // The old index lies past the new path's end: it starts at its first waypoint.
    EXPECT_EQ(w->CurrentWayPointID, 0);
    // A path with no waypoints, and no path: the figure stands.
    AnimPathEditor* empty = Path("emptypath", {5, 20, 0}, {});
    EXPECT_TRUE(empty->path_objs.empty());
    // The cast gives both entries the same pointer type, which the list needs to be formed.
    for (AnimPathEditor* p : {empty, static_cast<AnimPathEditor*>(nullptr)}) {
        AnimPathFollow* still = Figure(p, 5);
        // Without this the figure would stand still because of its pause, and the check would
        // prove nothing.
        still->inPause = false;
        const Vector3 at = At(still);
        h.RunFrames(10);
        EXPECT_EQ(At(still), at);
    }
    // A name that finds no path leaves none.
    w->PathName = "nosuchpath";
    h.RunFrames(2);
    EXPECT_FALSE(w->PathToFollow);
}

// ---- porters ----

TEST_F(Actors, EachPorterWalksTheWarehousePathAndAQuickSecondRebuildGivesOneFigureEach) {
    // Arguments are the row id, the person and the workplace. Only those working at the warehouse
    // become porters. Person 999 has no figure to load and must leave a message without holding up
    // the others.
    Hire(1, 951, CostData::JIANZHU_Cangku);
    Hire(2, 901, 1);  // a field hand
    Hire(3, 952, CostData::JIANZHU_Cangku);
    Hire(4, 999, CostData::JIANZHU_Cangku);  // no figure for it
    AnimManage::Instance->LoadDataCangku();
    // Called again before the first round of figures has finished loading. The late arrivals of
    // that round must not stand beside those of the second.
    AnimManage::Instance->LoadDataCangku();
    h.RunFrames(3);
    GameObject* list = h.Find("SceneManage/AnimManage/listCangku");
    std::vector<std::string> names;
    for (int i = 0; i < list->childCount(); ++i)
        if (!list->GetChild(i)->IsBeingDestroyed()) names.push_back(list->GetChild(i)->name());
    EXPECT_EQ(names, (std::vector<std::string>{"ren_951", "ren_952"}));
    EXPECT_TRUE(h.ConsoleContains(">>>加载角色失败:999"));
    const Vector3 start = AnimManage::Instance->pCangku->transform()->position();
    for (int i = 0; i < list->childCount(); ++i) {
        GameObject* fig = list->GetChild(i);
        auto* w = fig->GetComponent<AnimPathFollow>();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->PathToFollow.get(), AnimManage::Instance->pCangku.get());
        EXPECT_TRUE(w->StartFollow);
        EXPECT_LT(Vector3::Distance(fig->transform()->position(), start), 1e-4f);
        EXPECT_EQ(fig->transform()->localScale(), Vector3::one());
    }
    // Released: gone at the next rebuild.
    auto row = TableLaoliList::GetItemById(1);
    row->work = 0;
    row->SaveData();
    AnimManage::Instance->LoadAnimData();
    h.RunFrames(3);
    names.clear();
    for (int i = 0; i < list->childCount(); ++i)
        if (!list->GetChild(i)->IsBeingDestroyed()) names.push_back(list->GetChild(i)->name());
    EXPECT_EQ(names, (std::vector<std::string>{"ren_952"}));
}

// ---- the mine ----

TEST_F(Actors, ABurstPaysACopperForEveryFiveTaps) {
    struct Case {
        int taps;
        int32_t paid;
    };
    auto task = MiningTask();
    int32_t total = 0;
    // Taps are divided by 5 and the rest is dropped: 4 give 0, 9 give 1 and 10 give 2.
    for (const Case c : {Case{4, 0}, Case{9, 1}, Case{10, 2}}) {
        SetMoney(100);
        const size_t lines = MiningLines().size();
        Burst(c.taps);
        EXPECT_EQ(PlayerManage::GetPlayDb()->qian, 100 + c.paid) << c.taps;
        total += c.paid;
        // A payout of 0 writes no line, which keeps the ledger free of empty entries.
        EXPECT_EQ(MiningLines().size(), lines + (c.paid > 0 ? 1 : 0)) << c.taps;
        if (c.paid) {
            EXPECT_EQ(MiningLines().back(), std::to_string(c.paid) + " in settled kind 0") << c.taps;
        }
        // The task counts copper paid, not taps or bursts, so it stands at 0, 1 and 3 after the
        // three cases.
        EXPECT_EQ(TableRenwuList::GetItemById(1)->ing, total) << c.taps;
        // The four taps left over from nine are dropped with the burst, so they cannot lift the
        // next one over a multiple of 5.
        EXPECT_EQ(Mine().qianTemp, 0);
    }
}

TEST_F(Actors, HeatAbove99BlocksTapsUntilItDrainsAndNeverStaysAbove130) {
    // Starts from a settled mine, so no taps or heat from the town's start mix with the values set
    // below.
    Cool();
    // 128 + 5 would be 133, so a reading of 130 shows that the limit is applied in the same step.
    Mine().coolnum = 128;
    Mine().isOn = false;
    Mine().isClick = true;
    Mine().coltemp = 1;  // ready this frame: +5 at 80 or more
    h.RunFrames(1);
    EXPECT_EQ(Mine().coolnum, 130);
    EXPECT_FALSE(Mine().isClick);
    auto* gauge = h.Find(kMine + "/Canvas/timeside")->GetComponent<engine::Image>();
    // The gauge shows heat divided by 100 and is full from 100 on, so it cannot show how far above
    // that the mine is.
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
    const int32_t counted = Mine().qianTemp;
    // Switched back on, so that heat is the only thing left that can refuse the tap.
    Mine().isOn = true;
    TapWorld(Mine().transform()->position());
    EXPECT_EQ(Mine().qianTemp, counted);  // blocked
    int f = 0;
    while (Mine().coolnum > 99 && f++ < 600) {
        EXPECT_FALSE(Mine().isClick);
        EXPECT_LE(Mine().coolnum, 130);
        h.RunFrames(1);
    }
    EXPECT_TRUE(Mine().isClick);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), static_cast<float>(Mine().coolnum) / 100.0f);
    // Taps are accepted again at 99, but the burst stays open until the heat has gone completely.
    // Taps made in the meantime still belong to it.
    EXPECT_TRUE(Mine().qianFin);
}

TEST_F(Actors, APayoutTheMoneyCannotTakeBooksNothing) {
    auto task = MiningTask();
    // Ten taps pay 2, which would go one past the largest 32-bit value. Money refuses such a gain,
    // and then neither the ledger nor the task may record a payment that never happened.
    SetMoney(std::numeric_limits<int32_t>::max() - 1);
    Burst(10);
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, std::numeric_limits<int32_t>::max() - 1);
    EXPECT_TRUE(MiningLines().empty());
    EXPECT_EQ(TableRenwuList::GetItemById(1)->ing, 0);
}

// The same town with the beginner's guide running, which starts on the mine. Its first step ends
// through a payout, so the helpers for bursts are used here too.
class MineGuide : public Actors {
  protected:
    void SetUp() override {
        Actors::SetUp();
        ASSERT_TRUE(GuidePanel::Instance);
        // Plot rows are created before the load that switches the guide on, and the reload comes
        // last so that the town opens with the guide active.
        ShengchanManage::CreatShengchanData();
        PlayerManage::InitData();
        ASSERT_TRUE(PlayerManage::GuideIs);  // a new game runs the guide
        Reload();
    }
    GuidePanel& Guide() { return *GuidePanel::Instance; }
    // A step can be finished without having been on screen, so this is asked separately from
    // ShownStep().
    bool Done(int32_t step) { return GuidePanel::IsFinishId(step); }
};

// Neither heat alone nor a burst too short to pay completes step one. Five taps are the smallest
// burst that does, and later payouts must not push the guide on again.
TEST_F(MineGuide, StepOneEndsWithABurstThatPaidAndHandsOverOnlyFromItsOwnFrame) {
    EXPECT_EQ(Guide().ShownStep(), 1);
    h.RunSeconds(1.5);  // the mine heats once by itself at the start: no burst
    Cool();
    EXPECT_EQ(Guide().ShownStep(), 1);
    EXPECT_FALSE(Done(1));
    Burst(4);  // pays nothing
    EXPECT_EQ(Guide().ShownStep(), 1);
    EXPECT_FALSE(Done(1));
    Burst(5);
    EXPECT_TRUE(Done(1));
    EXPECT_EQ(Guide().ShownStep(), 2);
    // Later payouts leave the guide alone.
    Burst(5);
    EXPECT_EQ(Guide().ShownStep(), 2);
}

// Completing a step and moving to the next frame are separate acts. A payout during step 2 records
// step 1 as done but must not replace or close what the player is looking at.
TEST_F(MineGuide, APayoutWhileAnotherStepShowsMarksStepOneAndKeepsThatFrame) {
    Guide().ShowGuide(2);
    ASSERT_EQ(Guide().ShownStep(), 2);
    Burst(5);
    EXPECT_TRUE(Done(1));
    EXPECT_EQ(Guide().ShownStep(), 2);
    EXPECT_TRUE(h.Find(window_test::kGuide + "maskbig")->activeSelf());
}

// ---- played by taps ----

TEST_F(MineGuide, ANewGameShowsStepOneOverTheMineAndTenQuickTapsPayTwoCopper) {
    EXPECT_EQ(h.LabelText(window_test::kGuide + "maskbig/tipLab"), "点击矿点，挖出几枚铜钱");
    Cool();
    const int32_t before = PlayerManage::GetPlayDb()->qian;
    for (int i = 0; i < 10; ++i) {
        for (int f = 0; f < 60 && !(Mine().isOn && Mine().isClick); ++f) h.RunFrames(1);
        // Taps the mine by its scene path, unlike TapMine, and fails with the reason when
        // something else takes the tap. That shows the guide's mask lets taps through to the mine.
        ASSERT_TRUE(h.Tap(kMine)) << h.TapMiss();
        h.RunFrames(1);
    }
    // All ten taps were counted, so the payout of 2 below does not rest on a rest being dropped.
    EXPECT_EQ(Mine().qianTemp, 10);
    Cool();
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, before + 2);
    EXPECT_EQ(Guide().ShownStep(), 2);
    EXPECT_EQ(h.LabelText(window_test::kGuide + "maskbig/tipLab"), "荒草长好了，点击田地收割草料");
    window_test::Window<UIZhangmuPanel> ledger(h);
    ASSERT_TRUE(ledger.Open(&UIManager::OnZhangmuPanel));
    const std::string rows = "jiesuanMode/Scroll View/Viewport/Content";
    bool found = false;
    // The entry's place among the ledger's rows is not fixed, so each row's name is searched for
    // the mining text.
    for (const std::string& row : ledger.Rows(rows))
        found |= ledger.Label(rows + "/" + row + "/nameLab").find("挖矿") != std::string::npos;
    EXPECT_TRUE(found);
}

// The same rule as for a boar placed by hand, played through from the raid's timer to the kill: a
// boar that dies on a producing plot leaves it producing.
TEST_F(Actors, ARaidWhilePlotTwoProducesTheBoarTappedToDeathOnThePlotLeavesItProducing) {
    SetPlot(2, 102, 1, 10);
    Reload();
    // The raid takes the path over plots 1 and 2.
    Raids().path = {Raids().path[0]};
    Raids().dayran = 7;
    Days(0, 20);
    Raids().NewDrop();
    h.Step(2.0);
    h.RunFrames(2);
    ASSERT_EQ(Boars().size(), 1u);
    const std::string boar = kBoars + "/drop_yezhu";
    // Waits for the boar to walk onto the plot by itself. The frame limit only ends the wait if it
    // never gets there.
    for (int f = 0; f < 60 * 30 && !Plot(2).isMonsterState; ++f) h.RunFrames(1);
    ASSERT_TRUE(Plot(2).isMonsterState);
    EXPECT_EQ(Floats().back(), "快来打野猪啊！");
    ClearFloats();
    // A reference that turns empty when its object is destroyed. The boar is needed after its
    // death both to end the loop and for the check below, where a plain pointer could not be used.
    const engine::Ref<DropMonster> first = Boars().front();
    for (int i = 0; i < 10 && first; ++i) {
        EXPECT_TRUE(h.Tap(boar)) << h.TapMiss();
        h.RunFrames(1);
    }
    h.RunFrames(2);
    EXPECT_FALSE(first);  // the next boar of the raid may be on its way already
    EXPECT_EQ(Plot(2).isState, 1);
    EXPECT_EQ(Row(2)->state, 1);
    EXPECT_FALSE(Plot(2).isMonsterState);
    EXPECT_EQ(window_test::Stock(kBoarMeat), 1);
}

}  // namespace
}  // namespace town_test
