// The feel of a hit: in the frame a dart strikes an enemy or a prop, the slow motion starts, the view is zoomed
// in, the hit particle plays, the phone ticks and the hit is heard, all together.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/scene_with_level.h"
#include "data/sound/audio_manager.h"
#include "data/sound/game_sound.h"
#include "enemy/enemy_controller_base.h"
#include "framework/func_manager.h"
#include "framework/name_code.h"
#include "level/game_manager.h"
#include "platform/device/device_bridge.h"
#include "platform/device/recording_bridge.h"
#include "platform/math/quaternion.h"
#include "platform/render/particle_effect.h"
#include "player/dart_player.h"
#include "player/player_controller.h"
#include "pool/l_pool_manager.h"
#include "props/broke_base.h"
#include "support/test_world.h"

namespace {

// A yard with a guard 5 m ahead of the ninja and an oil barrel 5 m to its right (a barrel stands taller than the
// flying dart, so the dart strikes it squarely).
constexpr const char* kLevel = R"({
  "name": "Range",
  "ground": [{"position": [0, -1, 10], "size": [30, 1, 32]}],
  "playerStart": {"position": [0, 0, 0]},
  "playerEnd": {"position": [0, 0, 23]},
  "finishLine": {"position": [0, 0, 20], "values": {"width": 11}},
  "enemies": [{"template": "Enemy_FirstType", "id": "guard", "position": [0, 0, 5]}],
  "props": [{"template": "Broke_Oil", "id": "barrel", "position": [5, 0, 0]}]
})";

class HitFeel : public ::testing::Test {
protected:
    void SetUp() override {
        bridge = &engine::DeviceBridge::Install(std::make_unique<engine::RecordingBridge>(26));
        std::string error;
        std::optional<GameScene> built = BuildSceneWithLevel(world.context(), kLevel, "range.json", error);
        ASSERT_TRUE(built) << error;
        scene = *built;
        world.Step(3);
    }
    void TearDown() override { engine::DeviceBridge::Uninstall(); }

    // Steps one frame at a time until `happened`; answers the vibrations played in that frame.
    std::size_t StepUntil(const std::function<bool()>& happened) {
        for (int frame = 0; frame < 300; ++frame) {
            const std::size_t before = Vibrations();
            world.Step(1);
            if (happened()) return Vibrations() - before;
        }
        ADD_FAILURE() << "it never happened";
        return 0;
    }

    std::size_t Vibrations() const {
        std::size_t count = 0;
        for (const auto& call : bridge->calls()) count += call.method == "vibrate" ? 1 : 0;
        return count;
    }

    // A clone of the hit-particle pool `key` started playing in the frame just run.
    bool ParticleStarted(std::string_view key) {
        const engine::Transform* parent = LPoolManager::GetPool(key).Parent();
        for (int i = 0; parent && i < parent->childCount(); ++i) {
            engine::GameObject& clone = parent->GetChild(i).gameObject();
            const auto* effect = clone.GetComponentInChildren<engine::ParticleEffect>();
            if (clone.activeInHierarchy() && effect && effect->isPlaying() && effect->time() < 0.02f) return true;
        }
        return false;
    }

    // A source of the sound `name` started in the frame just run.
    static bool SoundStarted(std::string_view name) {
        for (const auto& handle : FuncManager::GetManager<AudioManager>().AudioSources())
            if (const engine::AudioSource* s = handle.Get();
                s && s->name() == name && s->isPlaying() && s->time() == 0.0)
                return true;
        return false;
    }

    // The slow motion started in the frame just run, with the view zoomed in for the flying dart.
    bool SlowMotionStarted() {
        const GameManager& game = *scene.gameManager.Get();
        const float frame = static_cast<float>(world.frameSeconds());
        return game.isChangeTimeScale && game.bulletTimeWaitTime > 1.0f - 1.5f * frame &&
               world.context().time().timeScale() < 1.0f && game.isChangeCamera;
    }

    testing_support::TestWorld world;
    engine::RecordingBridge* bridge = nullptr;
    GameScene scene;
};

}  // namespace

TEST_F(HitFeel, ADartHitOnAnEnemyAndOnABarrelLandsEveryCueInItsFrame) {
    auto* guard = world.context().scene().FindObjectOfType<EnemyController_Base>();
    auto* oil = world.context().scene().FindObjectOfType<Broke_Base>();
    ASSERT_TRUE(guard && oil);
    const engine::Handle<EnemyController_Base> enemy(guard);
    const engine::Handle<Broke_Base> barrel(oil);
    scene.player->ShootDart();

    const std::size_t enemyHaptics = StepUntil([&] { return enemy->isDead(); });
    EXPECT_TRUE(SlowMotionStarted());
    EXPECT_TRUE(ParticleStarted(NameCode::PoolCollisionEnemy));
    EXPECT_EQ(enemyHaptics, 1u) << "one light tick";
    EXPECT_TRUE(SoundStarted(CueOf(GameSound::HitEnemy).name));

    // Once that dart is out of range, the ninja turns to the barrel and throws again.
    StepUntil([&] { return !scene.player->m_dart; });
    scene.player->transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    scene.player->ShootDart();
    const std::size_t barrelHaptics = StepUntil([&] { return barrel->broken(); });
    EXPECT_TRUE(SlowMotionStarted());
    EXPECT_TRUE(ParticleStarted(NameCode::PoolCollisionOil));
    EXPECT_EQ(barrelHaptics, 1u) << "no enemy in reach: only the hit's tick";
    EXPECT_TRUE(SoundStarted(CueOf(GameSound::HitProp).name));
    EXPECT_TRUE(SoundStarted(CueOf(GameSound::Break).name));
    EXPECT_TRUE(SoundStarted(CueOf(GameSound::Blast).name));
}
