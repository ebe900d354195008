#pragma once

#include <string_view>

// The function names of the clip events installed on animation clips at run time.
class AniEventCode {
public:
    AniEventCode() = delete;

    static constexpr std::string_view PlayerShoot = "PlayerShoot";
    static constexpr std::string_view SecondTypeEnemyAttack = "SecondTypeEnemyAttack";
    static constexpr std::string_view ThirdTypeEnemyAttack = "ThirdTypeEnemyAttack";
    static constexpr std::string_view PlayerBeHurtFinish = "PlayerBeHurtFinish";
    static constexpr std::string_view FourthTypeEnemyBeHurtFinish = "FourthTypeEnemyBeHurtFinish";
};
