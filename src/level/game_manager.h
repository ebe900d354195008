#pragma once

#include <limits>
#include <vector>

#include "framework/game_types.h"
#include "framework/singleton_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/render/camera.h"
#include "platform/routine/routine.h"
#include "platform/vcam/camera_brain.h"
#include "platform/vcam/framing_body.h"
#include "platform/vcam/virtual_camera.h"

class UIArrow;

// The game's feel: eases the play camera between its normal view and a closer one while a dart flies, runs a
// short slow motion on a hit, switches between the play and victory cameras, rescans the path-finding graph for
// each level and hands out hit particles. It also keeps the money total and flies money icons into the counter.
// All of its easing runs on unscaled time, so the slow motion does not slow its own blend.
class GameManager : public SingletonManager<GameManager> {
public:
    // How fast the zoomed view is approached: the gap closes by 1 - e^(-rate x frame time) each frame, about a
    // thirtieth of it per frame at 60 frames a second, whatever the frame rate and however long the game has run.
    static constexpr float kZoomRate = 2.0f;
    // The return to the normal view: the gap closes by 4 x frame time each frame.
    static constexpr float kUnzoomRate = 4.0f;
    static constexpr float kSlowMotionScale = 0.48f;

    // Set in the scene.
    engine::Handle<engine::VirtualCamera> cinema_First;   // follows play
    engine::Handle<engine::VirtualCamera> cinema_Second;  // frames the victory
    engine::Quaternion endRot;                            // the zoomed view
    float endView = 40.0f;
    engine::Vector3 endOffest;
    // The off-screen arrow placed in the scene, hidden at start. Its behaviour comes with the off-screen arrow.
    engine::Handle<engine::GameObject> uIArrow;

    // Found on creation and at start.
    engine::Handle<engine::Transform> UI;  // the money panel's icon, where money icons fly to
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::FramingBody> framingBody;
    engine::Handle<engine::CameraBrain> m_CameraBrain;
    engine::Quaternion startRot;  // the normal view, taken from cinema_First on creation
    float startView = 60.0f;
    engine::Vector3 startOffest;

    bool isChangeCamera = false;      // the zoomed view is wanted (a dart flies)
    bool isChangeTimeScale = false;   // slow motion runs
    float bulletTimeWaitTime = 0.0f;  // unscaled seconds of slow motion left
    int money = 0;
    std::vector<engine::Handle<engine::Transform>> moneyList;  // the icons of the latest burst

    int Money() const { return money; }

    // After a restart or an advance: rescan, cameras and time scale back to normal play.
    void Init();
    // Gives the virtual cameras these priorities and the brain this blend time, unless the camera that would win
    // (the first when its priority is higher, else the second) is already live.
    void CutCinemaCamera(int first_Level, int second_Level, float cutTime);
    // The same for two given cameras, without the live test.
    void CutCinemaCamera(engine::VirtualCamera& first, engine::VirtualCamera& second, int first_Level, int second_Level,
                         float cutTime);
    // Starts the slow motion, or restarts its one second.
    void BulletTime();
    // A clone of the pooled off-screen arrow on the UI, for an enemy's distance sensor; null (logged) when the
    // clone carries no UIArrow.
    UIArrow* ShowUIArrow();
    // Plays the hit particle of `type` at `position`; the clone goes back to its pool after its duration.
    void SpawnCollisionParticle(PropType type, const engine::Vector3& position);
    // Rebuilds the path-finding graph from the level as it stands now.
    void AStarScan();

    // Adds to the money total, shows and stores it.
    void UpdateMoney(int value);
    // Money icons fly from where `pos` stands into the money counter, `count` of them, each paying `price` on
    // arrival. A timed routine (scaled time) that the caller starts on a behaviour of its own.
    engine::Routine PickMoney(engine::Handle<engine::GameObject> pos, int count, bool hide, int price);
    // A burst of `moneyCount` icons scattered around `centerPos` that fly in one after the other.
    engine::Routine PickMoreMoney(engine::Handle<engine::GameObject> centerPos, int moneyCount, int price);

    // The factor of one frame's approach to the zoomed view.
    static float ZoomFactor(float unscaledDeltaTime);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void ResetFeel();
    void BlendCamera(float unscaledDelta);
    void EaseTimeScale(float unscaledDelta);
    // A money icon from its pool, under the UI manager's object on the UI layer at `uiPosition`.
    static engine::GameObject& PlaceMoneyIcon(const engine::Vector2& uiPosition);

    // The price a flying money icon pays on arrival, kept here so that the arrival callback holds two handles
    // only: small enough for the callback to need no heap.
    static constexpr std::size_t kFlyingMoneyRoom = 64;
    // The longest total the money counter can show: a sign and every digit of an int.
    static constexpr std::size_t kLongestMoneyText = std::numeric_limits<int>::digits10 + 2;
    struct FlyingMoney {
        engine::Handle<engine::GameObject> icon;
        int price = 0;
    };
    void KeepFlyingPrice(const engine::Handle<engine::GameObject>& icon, int price);
    // The price `icon` was sent with (the oldest, for an icon sent twice), now paid; 0 without the manager.
    static int TakeFlyingPrice(const engine::Handle<GameManager>& game, const engine::Handle<engine::GameObject>& icon);

    bool slowMotionLogged = false;  // the event log last said slow motion is on
    std::vector<FlyingMoney> flyingMoney_;
};
