/*
 * Pins the text and layer constants that the game uses as names, so that a changed spelling, order
 * or number fails a test. The first test reads a selection of constants directly, including those
 * of EventCode and AniEventCode. The second compares the whole NameCode::kTexts table, row by row,
 * with a written-out copy. The third does the same for the layer numbers and their count.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/ani_event_code.h"
#include "framework/event_code.h"
#include "framework/name_code.h"

// Reads the constants themselves, whereas the next test reads the table. A constant and its table
// row are therefore each held to a literal for the names listed here.
TEST(NameCode, HoldsTheGameNamesLetterForLetter) {
    struct Case {
        std::string_view actual;
        std::string_view expected;
    };
    // Different constants may share one text, as SCount and UICount both hold "Count". Odd
    // spellings and mixed case such as "Idel", "S-On-OFF" and the lower-case "sound" are expected
    // exactly as they stand; correcting one here or in the header alone breaks the match.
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
    // These are string views, so the characters are compared and not the addresses.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(NameCode, EveryTextInDeclarationOrder) {
    using Entry = std::pair<std::string_view, std::string_view>;
    // The pairs hold the constant's name and then its text, in the order of the table. A new
    // constant needs its row at the same position here, because a row put elsewhere shifts the
    // entries after it and they all stop matching. Name and text often differ: ShopPan_Capacity
    // holds "Capacity_Btn".
    const Entry expected[] = {
        {"GADefault_Enable", "Enable"},
        {"GAEnable", "Enable"},
        {"GADisable", "Disable"},
        {"GAKeyAIWorker", "Worker"},
        {"GAKeyOtherPrice", "OtherPrice"},
        {"GAKeyAICornFarmer", "CornFarmer"},
        {"GAProNavigationManager", "NavigationManager"},
        {"Scene_Excessive", "ExcessiveScene"},
        {"PoolCoin", "Coin"},
        {"PoolUICoin", "UICoin"},
        {"PoolUIMoney", "UIMoney"},
        {"PoolMoney", "Money"},
        {"PoolUIFallMoney", "UIFallMoney"},
        {"PoolUIArrow", "Arrow"},
        {"PoolDart_Player", "Dart_Player"},
        {"PoolDart_Enemy", "Dart_Enemy"},
        {"PoolDart_Enemy_Biggest", "Dart_Enemy_Biggest"},
        {"PoolDartCollisionPart", "DartCollisionPart"},
        {"PoolCollisionBox", "CollisionBox"},
        {"PoolCollisionOil", "CollisionOil"},
        {"PoolCollisionWall", "CollisionWall"},
        {"PoolCollisionEnemy", "CollisionEnemy"},
        {"PoolCollisionEnemyDart", "CollisionEnemyDart"},
        {"ObjSceneObjectName", "SceneObjectName"},
        {"ObjWSJoystick", "WSJoystick"},
        {"Ninja_Dead_Up", "Ninja_Dead_Up"},
        {"Ninja_Dead_Down", "Ninja_Dead_Down"},
        {"Ninja", "Ninja"},
        {"PIsEnable", "IsEnable"},
        {"PCost", "Cost"},
        {"PStep", "Step"},
        {"PGA", "GA"},
        {"SMelt", "Melt"},
        {"SShatter", "Shatter"},
        {"SSum", "Sum"},
        {"SCount", "Count"},
        {"Player", "Player"},
        {"Enemy", "Enemy"},
        {"FinishLine", "FinishLine"},
        {"Dart", "Dart"},
        {"Wall", "Wall"},
        {"LevelNum", "LevelNum"},
        {"PreCameraTarget", "CameraTarget"},
        {"PreData", "Data"},
        {"PreSound", "sound"},
        {"PreVibrator", "vibrator"},
        {"TotalMoney", "TotalMoney"},
        {"SoundCoin", "coin"},
        {"SoundEngine", "engine"},
        {"SoundPickup", "pickup"},
        {"SoundRecycle", "recycle"},
        {"SoundSmash", "smash"},
        {"SoundUpgrade", "upgrade"},
        {"SoundGlassbreak", "glassbreak"},
        {"UISettingBtn", "SettingBtn"},
        {"UISound", "S-On-OFF"},
        {"UIVibrator", "V-On-OFF"},
        {"UIProcess", "Process"},
        {"UIUpgradeBtn", "UpgradeBtn"},
        {"UICloseBtn", "CloseBtn"},
        {"UINeedGoodsTips", "NeedGoodsTips"},
        {"UIGoodsIcon", "GoodsIcon"},
        {"UIGoodsCount", "GoodsCount"},
        {"UICoinCount", "CoinCount"},
        {"UIMilkCount", "MilkCount"},
        {"UIMoneyIcon", "MoneyIcon"},
        {"UIMoneyCount", "MoneyCount"},
        {"UICount", "Count"},
        {"UIImage", "Image"},
        {"UIImgTips", "ImgTips"},
        {"UITextTips", "TextTips"},
        {"ShopPan_CloseBtn", "CloseBtn"},
        {"ShopPan_SpeedBtn", "Speed_Btn"},
        {"ShopPan_Capacity", "Capacity_Btn"},
        {"ShopPan_Tools", "Tools_Btn"},
        {"Ani_Idel", "Idel"},
        {"Ani_Run", "Run"},
        {"Ani_Attack", "Attack"},
        {"Ani_Defense", "Defense"},
        {"Ani_Shoot", "Shoot"},
        {"Ani_Falling", "Falling"},
        {"Ani_BeHurt", "BeHurt"},
        {"Ani_BeIdel", "BeIdel"},
        {"Ani_BeRun", "BeRun"},
        {"Ani_Death", "Death"},
        {"Ani_ReStart", "ReStart"},
        {"Ani_Cheer", "Cheer"},
    };
    // An assertion that ends the test, since the loop below indexes both lists by the length of
    // the expected one and would run past the end of a shorter table.
    ASSERT_EQ(NameCode::kTexts.size(), std::size(expected));
    // Pairs compare both halves, so a right text under a wrong name fails as well.
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(NameCode::kTexts[i], expected[i]) << "entry " << i;
    // Collects the names alone. The texts cannot be required to be unique, as "Enable" appears
    // under both GADefault_Enable and GAEnable, but a name may occur once only; insert reports
    // false for a repeated one.
    std::set<std::string_view> fields;
    for (const auto& [field, value] : NameCode::kTexts) EXPECT_TRUE(fields.insert(field).second) << field;
}

TEST(NameCode, LayerNumbers) {
    // The numbers run from 0 to 9 without a gap, and each constant is checked against its own
    // literal, so swapping two layers is noticed.
    const std::pair<int, int> layers[] = {
        {NameCode::LayerDefault, 0}, {NameCode::LayerTransparentFX, 1}, {NameCode::LayerIgnoreRaycast, 2},
        {NameCode::LayerGround, 3},  {NameCode::LayerWater, 4},         {NameCode::LayerUI, 5},
        {NameCode::LayerProp, 6},    {NameCode::LayerPlayer, 7},        {NameCode::LayerObstacle, 8},
        {NameCode::LayerEnemy, 9},
    };
    for (const auto& [actual, expected] : layers) EXPECT_EQ(actual, expected);
    // Catches a layer added to or dropped from the list without a matching change to the rows
    // above.
    EXPECT_EQ(NameCode::kLayers.size(), 10u);
}
