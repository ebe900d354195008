/*
 * Holds the game's shared lookup texts and layer numbers as compile-time constants, so that code
 * such as FuncManager::ResetLevel names a field instead of repeating a literal. A field's name is
 * not its value: prefixes are often dropped, as in PoolCoin with the text "Coin", and some fields
 * share one text. The two tables at the end pair field names with values and are kept by hand, so
 * adding, renaming or removing a constant means changing its row and, where the number of rows
 * changes, the array size.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/behaviour.h"

// The game's name table: pool keys, tags, layer numbers, settings keys, child and UI object names,
// animator names. Only the static constants are used; the class is a behaviour like the rest of the game.
class NameCode : public engine::Behaviour {
public:
    // This and GAEnable both hold "Enable", so the value alone cannot tell which field was used.
    // Neither is defined from the other: a change to one leaves the other as it was.
    static constexpr std::string_view GADefault_Enable = "Enable";
    static constexpr std::string_view GAEnable = "Enable";
    static constexpr std::string_view GADisable = "Disable";
    // The text drops "GAKeyAI" here, but GAKeyOtherPrice drops only "GAKey", so no single rule
    // turns these field names into their texts.
    static constexpr std::string_view GAKeyAIWorker = "Worker";
    static constexpr std::string_view GAKeyOtherPrice = "OtherPrice";
    static constexpr std::string_view GAKeyAICornFarmer = "CornFarmer";
    static constexpr std::string_view GAProNavigationManager = "NavigationManager";
    // The word order is swapped between field and text: the value is "ExcessiveScene".
    static constexpr std::string_view Scene_Excessive = "ExcessiveScene";
    // The coin and money keys drop "Pool" but keep "UI", which is what separates "Coin" from
    // "UICoin" and "Money" from "UIMoney".
    static constexpr std::string_view PoolCoin = "Coin";
    static constexpr std::string_view PoolUICoin = "UICoin";
    static constexpr std::string_view PoolUIMoney = "UIMoney";
    static constexpr std::string_view PoolMoney = "Money";
    static constexpr std::string_view PoolUIFallMoney = "UIFallMoney";
    // Unlike the other PoolUI fields, this one drops "UI" as well: the key is "Arrow", not
    // "UIArrow".
    static constexpr std::string_view PoolUIArrow = "Arrow";
    static constexpr std::string_view PoolDart_Player = "Dart_Player";
    // This key is also the beginning of "Dart_Enemy_Biggest", so keys have to be compared whole; a
    // prefix test would mix up the two.
    static constexpr std::string_view PoolDart_Enemy = "Dart_Enemy";
    static constexpr std::string_view PoolDart_Enemy_Biggest = "Dart_Enemy_Biggest";
    static constexpr std::string_view PoolDartCollisionPart = "DartCollisionPart";
    // These five keys run in the order of PropType, from Box = 0 to EnmeyDart = 4. Only order and
    // naming link them, so a new kind needs care on both sides. The last enumerator is spelled
    // differently from its key, "CollisionEnemyDart", so a key cannot be put together from the
    // enumerator's name.
    static constexpr std::string_view PoolCollisionBox = "CollisionBox";
    static constexpr std::string_view PoolCollisionOil = "CollisionOil";
    static constexpr std::string_view PoolCollisionWall = "CollisionWall";
    static constexpr std::string_view PoolCollisionEnemy = "CollisionEnemy";
    static constexpr std::string_view PoolCollisionEnemyDart = "CollisionEnemyDart";
    static constexpr std::string_view ObjSceneObjectName = "SceneObjectName";
    static constexpr std::string_view ObjWSJoystick = "WSJoystick";
    static constexpr std::string_view Ninja_Dead_Up = "Ninja_Dead_Up";
    static constexpr std::string_view Ninja_Dead_Down = "Ninja_Dead_Down";
    // Both names above begin with this text, so it too needs a whole comparison.
    static constexpr std::string_view Ninja = "Ninja";
    static constexpr std::string_view PIsEnable = "IsEnable";
    static constexpr std::string_view PCost = "Cost";
    static constexpr std::string_view PStep = "Step";
    static constexpr std::string_view PGA = "GA";
    static constexpr std::string_view SMelt = "Melt";
    static constexpr std::string_view SShatter = "Shatter";
    static constexpr std::string_view SSum = "Sum";
    // Same text as UICount. The two are separate constants, and changing one does not change the
    // other.
    static constexpr std::string_view SCount = "Count";
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view Enemy = "Enemy";
    static constexpr std::string_view FinishLine = "FinishLine";
    static constexpr std::string_view Dart = "Dart";
    static constexpr std::string_view Wall = "Wall";
    // FuncManager::ResetLevel stores the integer 1 under this key. If the text changes, a value
    // saved under the old text is no longer found through this constant.
    static constexpr std::string_view LevelNum = "LevelNum";
    static constexpr std::string_view PreCameraTarget = "CameraTarget";
    static constexpr std::string_view PreData = "Data";
    // This text and "vibrator" start in lower case, while "CameraTarget" and "Data" do not.
    // Comparison of string views is case-sensitive, so the difference matters.
    static constexpr std::string_view PreSound = "sound";
    static constexpr std::string_view PreVibrator = "vibrator";
    static constexpr std::string_view TotalMoney = "TotalMoney";
    // The sound names are all lower case. SoundCoin is "coin" and PoolCoin is "Coin", two
    // different keys that cannot stand in for each other.
    static constexpr std::string_view SoundCoin = "coin";
    static constexpr std::string_view SoundEngine = "engine";
    static constexpr std::string_view SoundPickup = "pickup";
    static constexpr std::string_view SoundRecycle = "recycle";
    static constexpr std::string_view SoundSmash = "smash";
    static constexpr std::string_view SoundUpgrade = "upgrade";
    static constexpr std::string_view SoundGlassbreak = "glassbreak";
    static constexpr std::string_view UISettingBtn = "SettingBtn";
    // The text cannot be derived from the field name. The hyphens and the mixed case of "On" and
    // "OFF" are part of it and have to match exactly, here and in UIVibrator.
    static constexpr std::string_view UISound = "S-On-OFF";
    static constexpr std::string_view UIVibrator = "V-On-OFF";
    static constexpr std::string_view UIProcess = "Process";
    static constexpr std::string_view UIUpgradeBtn = "UpgradeBtn";
    // ShopPan_CloseBtn holds the same text, so a search by this name finds whichever object comes
    // first in the part of the tree searched.
    static constexpr std::string_view UICloseBtn = "CloseBtn";
    static constexpr std::string_view UINeedGoodsTips = "NeedGoodsTips";
    static constexpr std::string_view UIGoodsIcon = "GoodsIcon";
    static constexpr std::string_view UIGoodsCount = "GoodsCount";
    static constexpr std::string_view UICoinCount = "CoinCount";
    static constexpr std::string_view UIMilkCount = "MilkCount";
    static constexpr std::string_view UIMoneyIcon = "MoneyIcon";
    static constexpr std::string_view UIMoneyCount = "MoneyCount";
    // Repeats the text of SCount, while the fields above it carry longer names: "Count" does not
    // equal "CoinCount" or "MoneyCount".
    static constexpr std::string_view UICount = "Count";
    static constexpr std::string_view UIImage = "Image";
    static constexpr std::string_view UIImgTips = "ImgTips";
    static constexpr std::string_view UITextTips = "TextTips";
    static constexpr std::string_view ShopPan_CloseBtn = "CloseBtn";
    static constexpr std::string_view ShopPan_SpeedBtn = "Speed_Btn";
    // The text ends in "_Btn" although the field name does not; the same goes for ShopPan_Tools.
    static constexpr std::string_view ShopPan_Capacity = "Capacity_Btn";
    static constexpr std::string_view ShopPan_Tools = "Tools_Btn";
    // Spelled "Idel", like the enumerators in PlayerState and EnemyState. An animator name has to
    // match letter for letter, so a new spelling here must be made in the animator's data too.
    static constexpr std::string_view Ani_Idel = "Idel";
    static constexpr std::string_view Ani_Run = "Run";
    static constexpr std::string_view Ani_Attack = "Attack";
    static constexpr std::string_view Ani_Defense = "Defense";
    static constexpr std::string_view Ani_Shoot = "Shoot";
    static constexpr std::string_view Ani_Falling = "Falling";
    // Differs from "BeIdel" and "BeRun" below only after "Be", so these names also need whole
    // comparisons.
    static constexpr std::string_view Ani_BeHurt = "BeHurt";
    static constexpr std::string_view Ani_BeIdel = "BeIdel";
    static constexpr std::string_view Ani_BeRun = "BeRun";
    // The matching enumerators are called Dead, not Death, so an animator name cannot be taken
    // from the state's name.
    static constexpr std::string_view Ani_Death = "Death";
    static constexpr std::string_view Ani_ReStart = "ReStart";
    // The last of the 87 texts. Another one needs its own row in kTexts and a size of 88: with the
    // row but the old size the code does not compile, and with the new size but no row the last
    // pair is left with two empty texts.
    static constexpr std::string_view Ani_Cheer = "Cheer";

    // These are layer indexes, not bit masks. As a mask, layer 6 would be 1 << 6, which is 64.
    static constexpr int LayerDefault = 0;
    static constexpr int LayerTransparentFX = 1;
    static constexpr int LayerIgnoreRaycast = 2;
    static constexpr int LayerGround = 3;
    static constexpr int LayerWater = 4;
    static constexpr int LayerUI = 5;
    static constexpr int LayerProp = 6;
    static constexpr int LayerPlayer = 7;
    static constexpr int LayerObstacle = 8;
    // The numbers run from 0 to 9 without a gap, which gives the 10 rows of kLayers. A further
    // layer needs a row and a larger size there.
    static constexpr int LayerEnemy = 9;

    // Every text constant as (field, value), in declaration order.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 87> kTexts{{
        {"GADefault_Enable", GADefault_Enable},
        {"GAEnable", GAEnable},
        {"GADisable", GADisable},
        {"GAKeyAIWorker", GAKeyAIWorker},
        {"GAKeyOtherPrice", GAKeyOtherPrice},
        {"GAKeyAICornFarmer", GAKeyAICornFarmer},
        {"GAProNavigationManager", GAProNavigationManager},
        {"Scene_Excessive", Scene_Excessive},
        {"PoolCoin", PoolCoin},
        {"PoolUICoin", PoolUICoin},
        {"PoolUIMoney", PoolUIMoney},
        {"PoolMoney", PoolMoney},
        {"PoolUIFallMoney", PoolUIFallMoney},
        {"PoolUIArrow", PoolUIArrow},
        {"PoolDart_Player", PoolDart_Player},
        {"PoolDart_Enemy", PoolDart_Enemy},
        {"PoolDart_Enemy_Biggest", PoolDart_Enemy_Biggest},
        {"PoolDartCollisionPart", PoolDartCollisionPart},
        {"PoolCollisionBox", PoolCollisionBox},
        {"PoolCollisionOil", PoolCollisionOil},
        {"PoolCollisionWall", PoolCollisionWall},
        {"PoolCollisionEnemy", PoolCollisionEnemy},
        {"PoolCollisionEnemyDart", PoolCollisionEnemyDart},
        {"ObjSceneObjectName", ObjSceneObjectName},
        {"ObjWSJoystick", ObjWSJoystick},
        {"Ninja_Dead_Up", Ninja_Dead_Up},
        {"Ninja_Dead_Down", Ninja_Dead_Down},
        {"Ninja", Ninja},
        {"PIsEnable", PIsEnable},
        {"PCost", PCost},
        {"PStep", PStep},
        {"PGA", PGA},
        {"SMelt", SMelt},
        {"SShatter", SShatter},
        {"SSum", SSum},
        {"SCount", SCount},
        {"Player", Player},
        {"Enemy", Enemy},
        {"FinishLine", FinishLine},
        {"Dart", Dart},
        {"Wall", Wall},
        {"LevelNum", LevelNum},
        {"PreCameraTarget", PreCameraTarget},
        {"PreData", PreData},
        {"PreSound", PreSound},
        {"PreVibrator", PreVibrator},
        {"TotalMoney", TotalMoney},
        {"SoundCoin", SoundCoin},
        {"SoundEngine", SoundEngine},
        {"SoundPickup", SoundPickup},
        {"SoundRecycle", SoundRecycle},
        {"SoundSmash", SoundSmash},
        {"SoundUpgrade", SoundUpgrade},
        {"SoundGlassbreak", SoundGlassbreak},
        {"UISettingBtn", UISettingBtn},
        {"UISound", UISound},
        {"UIVibrator", UIVibrator},
        {"UIProcess", UIProcess},
        {"UIUpgradeBtn", UIUpgradeBtn},
        {"UICloseBtn", UICloseBtn},
        {"UINeedGoodsTips", UINeedGoodsTips},
        {"UIGoodsIcon", UIGoodsIcon},
        {"UIGoodsCount", UIGoodsCount},
        {"UICoinCount", UICoinCount},
        {"UIMilkCount", UIMilkCount},
        {"UIMoneyIcon", UIMoneyIcon},
        {"UIMoneyCount", UIMoneyCount},
        {"UICount", UICount},
        {"UIImage", UIImage},
        {"UIImgTips", UIImgTips},
        {"UITextTips", UITextTips},
        {"ShopPan_CloseBtn", ShopPan_CloseBtn},
        {"ShopPan_SpeedBtn", ShopPan_SpeedBtn},
        {"ShopPan_Capacity", ShopPan_Capacity},
        {"ShopPan_Tools", ShopPan_Tools},
        {"Ani_Idel", Ani_Idel},
        {"Ani_Run", Ani_Run},
        {"Ani_Attack", Ani_Attack},
        {"Ani_Defense", Ani_Defense},
        {"Ani_Shoot", Ani_Shoot},
        {"Ani_Falling", Ani_Falling},
        {"Ani_BeHurt", Ani_BeHurt},
        {"Ani_BeIdel", Ani_BeIdel},
        {"Ani_BeRun", Ani_BeRun},
        {"Ani_Death", Ani_Death},
        {"Ani_ReStart", Ani_ReStart},
        {"Ani_Cheer", Ani_Cheer},
    }};
    // Every layer number as (field, value), in declaration order.
    static constexpr std::array<std::pair<std::string_view, int>, 10> kLayers{{
        {"LayerDefault", LayerDefault},
        {"LayerTransparentFX", LayerTransparentFX},
        {"LayerIgnoreRaycast", LayerIgnoreRaycast},
        {"LayerGround", LayerGround},
        {"LayerWater", LayerWater},
        {"LayerUI", LayerUI},
        {"LayerProp", LayerProp},
        {"LayerPlayer", LayerPlayer},
        {"LayerObstacle", LayerObstacle},
        {"LayerEnemy", LayerEnemy},
    }};
};
