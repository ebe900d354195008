#pragma once

#include <string>

#include "level/file/level_template_catalog.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine_context.h"
#include "platform/math/vector3.h"

namespace level_test {

// Stand-ins for the game's templates, with the values their level-file entries take. Each records what its
// values were when its creation step ran.
class StandInEnemy final : public engine::Behaviour {
public:
    float traceDistance = 0.0f;
    float attackDistance = 0.0f;
    float tarceSpeed = 0.0f;
    int m_Damage = 0;
    float hideWaitTime = 0.0f;
    int m_Health = 0;
    float traceDistanceAtCreate = -1.0f;

protected:
    void OnCreate() override { traceDistanceAtCreate = traceDistance; }
};

class StandInProp final : public engine::Behaviour {
public:
    float m_Radius = 0.0f;
    float _radius = 0.0f;
    std::string propType;
    bool isRandomRot = false;
    engine::Vector3 force;
};

class StandInPickup final : public engine::Behaviour {
public:
    float offestY = 0.0f;
    float upTime = 0.0f;
};

// Registers "FinishLine", "Enemy_SecondType" and "Enemy_FourthType" (StandInEnemy; m_Health for the fourth),
// "Broke_Oil" (StandInProp), "Coin" (StandInPickup), "ArrowMark" and "MsgTips" (no values) as templates of the
// context and entries of the catalogue. Without a context only the catalogue is filled.
void RegisterStandInTemplates(engine::EngineContext* context, LevelTemplateCatalog& catalog);

}  // namespace level_test
