/*
 * Checks how the UI manager files panels by class name, resets the screen for a level and pulses
 * the money icon, and how the helpers inherited by panels scale and recolour their elements. The
 * fixture assembles a whole canvas while it is inactive and activates it last; that activation
 * files the panels and ends with Init, so a test starts from a screen that has been reset. Panels
 * are then reached through static calls on the manager, which go to the instance registered most
 * recently by the test's own world.
 */
#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "platform/core/errors.h"
#include "platform/core/screen.h"
#include "platform/ui/canvas.h"
#include "support/test_world.h"
#include "ui/ui_manager.h"

using engine::GameObject;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// The static name serves a lookup that has just the type, the virtual one a panel held as
// BaseUIManager; the two must agree or the panel is filed under one key and sought under another.
// The unnamed namespace keeps these classes apart from others of the same name in the test
// program.
class ResManager : public BaseUIManager {
public:
    static constexpr std::string_view kClassName = "ResManager";
    std::string_view ClassName() const override { return kClassName; }
};

class SettingBtn : public BaseUIManager {
public:
    static constexpr std::string_view kClassName = "SettingBtn";
    std::string_view ClassName() const override { return kClassName; }
};

// Never placed on a screen, so that looking it up has to fail.
class OtherPanel : public BaseUIManager {
public:
    static constexpr std::string_view kClassName = "OtherPanel";
    std::string_view ClassName() const override { return kClassName; }
};

// The game screen: a canvas with the UI manager, a money panel (inactive at load) with its icon and counter,
// a settings panel with two images and a text, the end panels and the tutorial hand.
struct GameScreen {
    GameScreen() {
        world.context().Service<engine::Screen>().Set(540, 960);
        canvas = &world.Create("Canvas");
        // Stays inactive until the manager's fields are filled, as waking it files the panels and
        // runs Init on those fields.
        canvas->SetActive(false);
        canvas->AddComponent<engine::Canvas>();
        GameObject& res = Element("ResPanel", *canvas);
        res.SetActive(false);
        res.AddComponent<ResManager>();
        icon = &Element("MoneyIcon", res);
        icon->AddComponent<engine::Image>();
        GameObject& settings = Element("Settings", *canvas);
        settingBtn = &settings.AddComponent<SettingBtn>();
        // The tests address the images by index, so the order of creation counts: this one is 0
        // and "S-On-OFF" is 1.
        Element("SettingBtn", settings).AddComponent<engine::Image>();
        GameObject& child = Element("S-On-OFF", settings);  // a closed child button
        child.SetActive(false);
        child.AddComponent<engine::Image>();
        GameObject& label = Element("SettingBtn", settings);  // a text that shares the image's name
        label.SetActive(false);
        label.AddComponent<engine::Text>();
        // Added after the panels, with the canvas still inactive, so it wakes to a complete
        // hierarchy.
        ui = &canvas->AddComponent<UIManager>();
        ui->moneyIcon = &icon->transform();
        ui->reStartPanel = &Element("ReStart", *canvas);
        ui->nextLevelPanel = &Element("NextLevel", *canvas);
        ui->fingerTips = &Element("Hand", *canvas);
        ui->levelFillImage = &Element("Progress", *canvas).AddComponent<engine::Image>();
        canvas->SetActive(true);
    }
    // The new element is active; callers that want it closed switch it off themselves.
    GameObject& Element(const char* name, GameObject& parent) {
        GameObject& o = world.Create(name, parent);
        o.AddComponent<engine::RectTransform>();
        return o;
    }

    TestWorld world;
    GameObject* canvas;
    GameObject* icon;
    SettingBtn* settingBtn;
    UIManager* ui;
};

}  // namespace

TEST(UIManager, FilesPanelsByClassNameInactiveOnesIncluded) {
    GameScreen s;
    EXPECT_EQ(UIManager::instance.Get(), s.ui);
    EXPECT_EQ(UIManager::GetPanel<ResManager>().name(), "ResPanel");
    EXPECT_EQ(&UIManager::GetPanel<SettingBtn>(), s.settingBtn);
    // Two panels, the money panel and the settings panel. The former was inactive at load and is
    // counted all the same.
    EXPECT_EQ(s.ui->UIList.size(), 2u);
    UIManager::ShowPanel<ResManager>();
    EXPECT_TRUE(UIManager::GetPanel<ResManager>().gameObject().activeSelf());
    EXPECT_TRUE(UIManager::GetPanel<ResManager>().ShowIng);
    // Its one image is the money icon, found although the panel was still inactive when the screen
    // woke.
    EXPECT_EQ(UIManager::GetPanel<ResManager>().imagelist.size(), 1u);
}

TEST(UIManager, InitResetsTheGameScreenForALevel) {
    GameScreen s;
    // Init has already run once on activation, so the state is first turned the other way to make
    // a second run visible.
    s.ui->reStartPanel->SetActive(true);
    s.ui->fingerTips->SetActive(false);
    s.ui->UpdateLevelFillImage(0.75f);
    EXPECT_EQ(s.ui->levelFillImage->fillAmount(), 0.75f);
    s.ui->Init();
    EXPECT_FALSE(s.ui->reStartPanel->activeSelf());
    EXPECT_FALSE(s.ui->nextLevelPanel->activeSelf());
    EXPECT_TRUE(s.ui->fingerTips->activeSelf());
    EXPECT_EQ(s.ui->levelFillImage->fillAmount(), 0.0f);
}

TEST(UIManager, MoneyArrivingTwiceQuicklyGivesOnePulseThatReturnsExactly) {
    GameScreen s;
    // Has to come before the first step, which is when the rest scale is read.
    s.icon->transform().SetLocalScale({2, 2, 2});
    s.world.Step();  // start: the icon's rest scale is taken
    s.ui->MoneyIconChangeScale();
    float largestY = 0;
    for (int frame = 0; frame < 15; ++frame) {  // 0.25 s
        // Frame 6 is 0.1 s in, while the first pulse is still under way.
        if (frame == 6) s.ui->MoneyIconChangeScale();
        s.world.Step();
        largestY = std::max(largestY, s.icon->transform().localScale().y);
    }
    // The peak is 1.2 times the rest scale: 2 becomes 2.4. A second pulse measured from the
    // enlarged icon, or added to the first, would go higher.
    EXPECT_FLOAT_EQ(largestY, 2.4f);
    s.world.Step(20);
    // Exact on purpose: a tiny error left by each pulse would add up over many coins.
    EXPECT_TRUE(s.icon->transform().localScale().ExactlyEquals({2, 2, 2}));
}

TEST(BaseUIManager, HelpersLeaveTheNamedElementOutExceptTextsWhenRecolouring) {
    GameScreen s;
    SettingBtn& panel = *s.settingBtn;
    // The name given last is the exception. It is matched against images and texts alike here, so
    // both elements called SettingBtn keep their scale.
    panel.UIToScale({0.5f, 0.5f, 0.5f}, "SettingBtn");
    EXPECT_EQ(panel.imagelist[0]->transform().localScale(), Vector3::one) << "the image named SettingBtn";
    EXPECT_EQ(panel.imagelist[1]->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f)) << "inactive, still scaled";
    EXPECT_EQ(panel.textlist[0]->transform().localScale(), Vector3::one) << "the text shares the excepted name";

    panel.UIToColorTween(engine::Color::red, 0.2f, "SettingBtn");
    s.world.context().time().SetTimeScale(0.0f);  // unscaled: slow motion does not hold it back
    // 15 frames are 0.25 s, enough for the 0.2 s tween, though no scaled time passes at all.
    s.world.Step(15);
    EXPECT_EQ(panel.imagelist[0]->color, engine::Color::white);
    EXPECT_EQ(panel.imagelist[1]->color, engine::Color::red);
    EXPECT_EQ(panel.textlist[0]->color, engine::Color::red) << "texts are recoloured whatever their name";
}

TEST(UIManager, AMissingPanelIsAMissingKeyError) {
    GameScreen s;
    // OtherPanel has no entry, and the lookup throws rather than returning something empty.
    // ShowPanel goes the same way.
    EXPECT_THROW(UIManager::GetPanel<OtherPanel>(), engine::MissingKeyError);
    EXPECT_THROW(UIManager::ShowPanel<OtherPanel>(), engine::MissingKeyError);
    EXPECT_FALSE(s.ui->reStartPanel->activeSelf()) << "no panel changes";
}

TEST(UIManager, ASecondPanelOfOneClassIsNamedAndTheFirstKeepsTheKey) {
    TestWorld world;
    // Must be in place before the canvas is activated, since the filing of panels happens there.
    engine::LogCapture log;
    GameObject& canvas = world.Create("Canvas");
    canvas.SetActive(false);
    canvas.AddComponent<engine::Canvas>();
    auto& first = world.Create("MoneyA", canvas).AddComponent<ResManager>();
    world.Create("MoneyB", canvas).AddComponent<ResManager>();
    auto& hand = world.Create("Hand", canvas);
    // Hidden beforehand, so that finding it active at the end proves Init was reached after the
    // duplicate.
    hand.SetActive(false);
    auto& ui = canvas.AddComponent<UIManager>();
    ui.fingerTips = &hand;
    canvas.SetActive(true);
    EXPECT_TRUE(log.Contains("a second panel of class 'ResManager' on 'MoneyB'"));
    EXPECT_EQ(UIManager::instance.Get(), &ui) << "registration goes on";
    // The duplicate is reported but not filed, so the key still leads to the panel created first.
    EXPECT_EQ(&UIManager::GetPanel<ResManager>(), &first);
    EXPECT_TRUE(hand.activeSelf()) << "and ends with Init";
}
