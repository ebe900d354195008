#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/game_scene.h"
#include "content/game_screen.h"
#include "content/scene_with_level.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_atlas.h"
#include "support/gl_world.h"
#include "ui/safe_area.h"
#include "ui/setting_btn.h"

using engine::Rect;
using engine::Vector3;
using testing_support::GlWorld;

namespace {

constexpr const char* kLevel = R"({
  "name": "Probe",
  "ground": [{"position": [0, -1, 10], "size": [12, 1, 32]}],
  "playerStart": {"position": [0, 0, 0]},
  "playerEnd": {"position": [0, 0, 23]},
  "finishLine": {"position": [0, 0, 20]}
})";

// A phone shape or a tablet's, drawn at `width` x `height` pixels with `pixelsPerDp` pixels to a
// density-independent pixel: 360 dp wide phones, a 768 dp wide tablet.
struct Device {
    const char* name;
    int width, height;
    float pixelsPerDp;
};
const Device kDevices[] = {{"9:16", 540, 960, 1.5f}, {"9:21", 540, 1260, 1.5f}, {"3:4", 768, 1024, 1.0f}};

// The game scene on one device's screen, with the probes of its game screen: screen rectangles (pixels from the
// bottom left) of widgets, as the UI camera shows them.
class GameScreenProbe : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        std::string why;
        gl = GlWorld::Open(GetParam().width, GetParam().height, why);
        if (!gl) GTEST_SKIP() << "no OpenGL here: " << why;
        std::string error;
        std::optional<GameScene> built = BuildSceneWithLevel(gl->context(), kLevel, "probe.json", error);
        ASSERT_TRUE(built) << error;
        scene = *built;
        gl->Step(3);
    }

    engine::Transform& Part(const char* path) {
        engine::Transform* t = GameScreenPart(*scene.uiManager.Get(), path);
        if (!t) throw std::runtime_error(std::string("no ") + path);
        return *t;
    }

    Rect OnScreen(const engine::Transform& t) {
        Vector3 corners[4];
        t.gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vector3& c : corners) {
            const Vector3 s = scene.uiCamera->WorldToScreenPoint(c);
            x0 = std::min(x0, s.x);
            y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x);
            y1 = std::max(y1, s.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // Every button that can be pressed now lies on the screen and is at least 48 dp each way.
    void ExpectButtonsFit(const char* state) {
        const float least = 48.0f * GetParam().pixelsPerDp;
        int seen = 0;
        for (engine::Button* b : scene.uiManager->gameObject().GetComponentsInChildren<engine::Button>()) {
            const Rect r = OnScreen(b->transform());
            if (r.width < 1.0f || r.height < 1.0f) continue;  // closed: no area, takes no touch
            ++seen;
            const std::string what = std::string(state) + ": " + b->name();
            EXPECT_GE(r.x, -0.5f) << what;
            EXPECT_GE(r.y, -0.5f) << what;
            EXPECT_LE(r.x + r.width, static_cast<float>(gl->width()) + 0.5f) << what;
            EXPECT_LE(r.y + r.height, static_cast<float>(gl->height()) + 0.5f) << what;
            EXPECT_GE(std::min(r.width, r.height), least - 0.5f) << what;
        }
        EXPECT_GT(seen, 0) << state;
    }

    // No two of the shown panels overlap.
    void ExpectApart(const std::vector<const char*>& paths, const char* state) {
        std::vector<std::pair<const char*, Rect>> shown;
        for (const char* path : paths)
            if (Part(path).gameObject().activeInHierarchy()) shown.emplace_back(path, OnScreen(Part(path)));
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const Rect& a = shown[i].second;
                const Rect& b = shown[j].second;
                const bool overlap =
                    a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
                EXPECT_FALSE(overlap) << state << ": " << shown[i].first << " and " << shown[j].first;
            }
    }

    // Every shown text fits its box on one line per line it has.
    void ExpectTextsFit(const char* state) {
        for (engine::Text* t : scene.uiManager->gameObject().GetComponentsInChildren<engine::Text>()) {
            const engine::Vector2 size = engine::MeasureText(engine::UiAtlas::Shared(), t->text, t->fontSize);
            const Rect box = t->gameObject().GetComponent<engine::RectTransform>()->rect();
            EXPECT_LE(size.x, box.width) << state << ": \"" << t->text << "\"";
            EXPECT_LE(size.y, box.height) << state << ": \"" << t->text << "\"";
        }
    }

    std::unique_ptr<GlWorld> gl;
    GameScene scene;
};

const std::vector<const char*> kPanels = {"SettingBtn",         "SettingBtn/S-On-OFF", "SettingBtn/V-On-OFF",
                                          "LevelPanel",         "MoneyPanel",          "FingerTips/Caption",
                                          "TapToStart/Caption", "ReStartPanel",        "NextLevelPanel"};

}  // namespace

TEST_P(GameScreenProbe, AtTheStartOfALevel) {
    ExpectButtonsFit("start");
    ExpectApart(kPanels, "start");
    ExpectTextsFit("start");
}

TEST_P(GameScreenProbe, WithTheSettingsOpen) {
    scene.uiManager->gameObject().GetComponentInChildren<SettingBtn>()->ShowChildBtn();
    gl->Step();
    ExpectButtonsFit("settings open");
    ExpectApart(kPanels, "settings open");
}

// The longest texts they will hold: a three-digit level, four digits of money, the most a level pays.
TEST_P(GameScreenProbe, WithTheLongestNumbersAndEachEndPanel) {
    scene.levelLabel->text = "Level 123";
    scene.money->text = "8888";
    Part("FingerTips").gameObject().SetActive(false);  // the first touch of the level hid it
    for (const char* panel : {"ReStartPanel", "NextLevelPanel"}) {
        Part(panel).gameObject().SetActive(true);
        if (engine::Transform* amount = Part(panel).Find("LevelMoney/Amount"))
            amount->gameObject().GetComponent<engine::Text>()->text = "+888";
        gl->Step();
        ExpectButtonsFit(panel);
        ExpectApart(kPanels, panel);
        ExpectTextsFit(panel);
        Part(panel).gameObject().SetActive(false);
    }
}

// The top row stays clear of a tall phone's camera cut-out, and the screen is drawn: the gear's dark hub at the
// settings button's middle, the gold coin of the money panel.
TEST_P(GameScreenProbe, TheTopRowIsInsideTheSafePartOfTheScreenAndDrawn) {
    const float h = static_cast<float>(gl->height());
    const bool tall = h > static_cast<float>(gl->width()) * SafeArea::kTallAspect;
    const float top = h - (tall ? h * SafeArea::kTallTop : 0.0f);
    for (const char* path : {"SettingBtn", "LevelPanel", "MoneyPanel"}) {
        const Rect r = OnScreen(Part(path));
        EXPECT_LE(r.y + r.height, top + 0.5f) << path;
        EXPECT_GE(r.y + r.height, top - 0.1f * h) << path << " is at the top";
    }
    const engine::Vector2 gear = OnScreen(Part("SettingBtn")).center();
    EXPECT_LT(testing_support::Luminance(gl->Colour(static_cast<int>(gear.x), static_cast<int>(gear.y))), 0.15f);
    const engine::Vector2 coin = OnScreen(Part("MoneyPanel/MoneyIcon")).center();
    EXPECT_TRUE(testing_support::Near(gl->Colour(static_cast<int>(coin.x), static_cast<int>(coin.y)),
                                      {1.0f, 0.80f, 0.20f, 1.0f}, 0.1f));
}

INSTANTIATE_TEST_SUITE_P(Devices, GameScreenProbe, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<Device>& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), ':', 'x');
                             return "Aspect" + name;
                         });
