#include <gtest/gtest.h>

#include <set>

#include "framework/ani_event_code.h"
#include "framework/event_code.h"
#include "framework/name_code.h"

TEST(NameCode, HoldsTheGameNamesLetterForLetter) {
    struct Case {
        std::string_view actual;
        std::string_view expected;
    };
    const Case cases[] = {
        {NameCode::SCount, "Count"},           {NameCode::UICount, "Count"},
        {NameCode::GADefault_Enable, "Enable"}, {NameCode::GAEnable, "Enable"},
        {NameCode::UICloseBtn, "CloseBtn"},     {NameCode::ShopPan_CloseBtn, "CloseBtn"},
        {NameCode::PoolUIArrow, "Arrow"},       {NameCode::PoolDart_Player, "Dart_Player"},
        {NameCode::PreSound, "sound"},          {NameCode::PreVibrator, "vibrator"},
        {NameCode::PreData, "Data"},            {NameCode::LevelNum, "LevelNum"},
        {NameCode::UISound, "S-On-OFF"},        {NameCode::UIVibrator, "V-On-OFF"},
        {NameCode::Ani_Idel, "Idel"},           {NameCode::Ani_BeHurt, "BeHurt"},
        {NameCode::ShopPan_SpeedBtn, "Speed_Btn"}, {NameCode::Scene_Excessive, "ExcessiveScene"},
        {EventCode::PlayerDead, "PlayerDead"},  {EventCode::ArriveFinishLine, "ArriveFinishLine"},
        {EventCode::Win, "Win"},                {AniEventCode::PlayerShoot, "PlayerShoot"},
        {AniEventCode::SecondTypeEnemyAttack, "SecondTypeEnemyAttack"},
        {AniEventCode::ThirdTypeEnemyAttack, "ThirdTypeEnemyAttack"},
        {AniEventCode::PlayerBeHurtFinish, "PlayerBeHurtFinish"},
        {AniEventCode::FourthTypeEnemyBeHurtFinish, "FourthTypeEnemyBeHurtFinish"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);

    EXPECT_EQ(NameCode::kTexts.size(), 87u);
    EXPECT_EQ(NameCode::kTexts.front().first, "GADefault_Enable");
    EXPECT_EQ(NameCode::kTexts.back().first, "Ani_Cheer");
    std::set<std::string_view> fields;
    for (const auto& [field, value] : NameCode::kTexts) EXPECT_TRUE(fields.insert(field).second) << field;
}

TEST(NameCode, LayerNumbers) {
    const std::pair<int, int> layers[] = {
        {NameCode::LayerDefault, 0}, {NameCode::LayerTransparentFX, 1}, {NameCode::LayerIgnoreRaycast, 2},
        {NameCode::LayerGround, 3},  {NameCode::LayerWater, 4},         {NameCode::LayerUI, 5},
        {NameCode::LayerProp, 6},    {NameCode::LayerPlayer, 7},        {NameCode::LayerObstacle, 8},
        {NameCode::LayerEnemy, 9},
    };
    for (const auto& [actual, expected] : layers) EXPECT_EQ(actual, expected);
    EXPECT_EQ(NameCode::kLayers.size(), 10u);
}
