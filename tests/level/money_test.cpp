/*
 * Follows money from a picked-up coin to the total, the store, the label and the icon pool.
 * MoneyScene steps the scene past its start and supplies a coin with a behaviour that can host
 * coroutines. Tests start a pickup on it or change the total directly, then advance time where
 * payments are spread over frames. Icons are counted to check that they have gone back by the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/settings_keys.h"
#include "framework/base_behaviour.h"
#include "framework/name_code.h"
#include "game_world.h"

using engine::GameObject;

namespace {

// The game scene after its start steps, with a coin-like object in view to fly money from.
struct MoneyScene {
    MoneyScene() {
        g.Build();
        g.Step(2);
        coin = &g.world().Create("Coin");
        coin->transform().SetPosition({0.0f, 1.0f, 4.0f});
        runner = &coin->AddComponent<BaseBehaviour>();
    }

    // The money icons now on the game screen.
    int IconsShown() {
        int shown = 0;
        engine::Transform& ui = g.scene().uiManager->transform();
        for (int i = 0; i < ui.childCount(); ++i) {
            const GameObject& o = ui.GetChild(i).gameObject();
            // A returned icon may stay under the UI, so it must also be active to count; the bool
            // adds 0 or 1.
            shown += o.name() == NameCode::PoolUIMoney && o.activeSelf();
        }
        return shown;
    }

    GameWorld g;
    GameObject* coin = nullptr;
    BaseBehaviour* runner = nullptr;
};

}  // namespace

TEST(Money, ThreeIconsPayTheirPriceOneAfterTheOtherAndEachPaymentIsStored) {
    MoneyScene s;
    GameManager& game = s.g.game();
    const double start = s.g.context().time().timeAsDouble();
    s.runner->StartCoroutine(game.PickMoney(*s.coin, 3, true, 5));
    // No frame has passed yet: StartCoroutine runs the routine up to its first wait, which already
    // hides the coin and shows one icon.
    EXPECT_EQ(s.coin->transform().localScale(), engine::Vector3::zero) << "the coin vanishes at once";
    EXPECT_EQ(s.IconsShown(), 1);

    std::vector<double> paidAt;
    int last = game.Money();
    while (s.g.context().time().timeAsDouble() - start < 1.2) {
        s.g.Step();
        if (game.Money() != last) {
            last = game.Money();
            paidAt.push_back(s.g.context().time().timeAsDouble() - start);
            EXPECT_EQ(SettingsKeys::TotalMoney.Read(s.g.store()), last) << "stored at each step";
        }
    }
    EXPECT_EQ(game.Money(), 15);
    ASSERT_EQ(paidAt.size(), 3u);
    // Payments are 0.17 s apart after the first at 0.55 s. The tolerance of 0.035 s covers about
    // two frames of 1/60 s.
    const double expected[] = {0.55, 0.72, 0.89};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(paidAt[static_cast<std::size_t>(i)], expected[i], 0.035) << i;
    EXPECT_EQ(s.IconsShown(), 0) << "every icon went back to its pool";
    EXPECT_EQ(s.g.scene().money->text, "15");
    const auto events = s.g.Events("money");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_NE(events[2].find("\"total\":15,\"delta\":5"), std::string::npos);
}

TEST(Money, NoIconsReleaseNothing) {
    MoneyScene s;
    s.runner->StartCoroutine(s.g.game().PickMoney(*s.coin, 0, false, 5));
    EXPECT_EQ(s.IconsShown(), 0);
    s.g.StepSeconds(1.0);
    EXPECT_EQ(s.g.game().Money(), 0);
    EXPECT_EQ(s.coin->transform().localScale(), engine::Vector3::one);
}

TEST(Money, ANegativeAmountLowersTheTotalBelowZeroAndStoresIt) {
    MoneyScene s;
    s.g.game().UpdateMoney(5);
    s.g.game().UpdateMoney(-20);
    EXPECT_EQ(s.g.game().Money(), -15);
    EXPECT_EQ(SettingsKeys::TotalMoney.Read(s.g.store()), -15);
    EXPECT_EQ(s.g.scene().money->text, "-15");
    // The event line is written at the end of the frame, so the log needs a Step that the total
    // and the store do not.
    s.g.Step();
    EXPECT_NE(s.g.Events("money").back().find("\"total\":-15,\"delta\":-20"), std::string::npos);
}

TEST(Money, TheStoredTotalIsShownAtStart) {
    GameWorld g;
    SettingsKeys::TotalMoney.Write(g.store(), 42);
    g.Build();
    g.Step();
    EXPECT_EQ(g.game().Money(), 42);
    EXPECT_EQ(g.scene().money->text, "42");
}

TEST(Money, ABurstScattersItsIconsAndPaysForEach) {
    MoneyScene s;
    s.runner->StartCoroutine(s.g.game().PickMoreMoney(*s.coin, 4, 3));
    ASSERT_EQ(s.g.game().moneyList.size(), 4u);
    const auto anchored = [&](std::size_t i) {
        return s.g.game().moneyList[i]->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
    };
    // The first icon stands as the centre; the other three may lie up to 100 units from it on each
    // axis.
    const engine::Vector2 centre = anchored(0);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_LE(std::abs(anchored(i).x - centre.x), 100.0f);
        EXPECT_LE(std::abs(anchored(i).y - centre.y), 100.0f);
    }
    s.g.StepSeconds(1.0);
    // Four icons at 3 each.
    EXPECT_EQ(s.g.game().Money(), 12);
    EXPECT_EQ(s.IconsShown(), 0);
}

TEST(Money, TheMoneyPanelAddsToTheRecordAndShowsItAsWritten) {
    MoneyScene s;
    ResManager& panel = *s.g.scene().resManager.Get();
    panel.Calculate(12.5f, 1.0f);
    // The expected value implies a record of 80 before the 12.5 is added.
    EXPECT_EQ(DataManager::gameData().player.Money.ToString(), "92.5");
    EXPECT_EQ(panel.UIMoneyCount->text, "92.5");
    EXPECT_NE(s.g.store().GetString(SettingsKeys::Data).find("92.5"), std::string::npos);

    panel.MakeMoney(*s.coin, 3, 7.0f);
    EXPECT_FALSE(s.coin->activeSelf());
    s.g.StepSeconds(1.1);
    // 92.5 plus the count 3 is 95.5; adding the ratio 7 would give 99.5.
    EXPECT_EQ(DataManager::gameData().player.Money.ToString(), "95.5") << "the count, not the ratio";
    EXPECT_EQ(s.IconsShown(), 0);
}
