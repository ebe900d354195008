/*
 * Checks when a UI button clicks, how it looks while held and which touches reach it.
 * ButtonFixture puts one button in the middle of the screen and counts its clicks. Tests queue
 * pointer events, which take effect when the world is stepped, then read the counter, the pressed
 * state and the drawn tint. Most go through Tap, and those that look at a held button queue the
 * press and the release themselves.
 */
#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "ui_fixture.h"

using engine::InputEvent;
using engine::Vector2;

namespace {

struct ButtonFixture : UiFixture {
    ButtonFixture() {
        world.Step();
        // The 200 units of the widget cover 100 pixels, so its centre is at pixel (270, 480), the
        // point most taps below use.
        image = &Widget("Settings", {0.5f, 0.5f}, {200, 200}, {0, 0});  // pixels 220..320 x 430..530
        image->color = engine::Color::white;
        button = &image->gameObject().AddComponent<engine::Button>();
        // The listener captures this fixture, so a fixture must not be copied or moved once it is
        // built.
        button->AddListener([this] { ++clicks; });
    }
    // Press and release get a frame each, so the button goes through a held state between them.
    void Tap(int finger, Vector2 down, Vector2 up) {
        input().Queue({InputEvent::Type::PointerDown, finger, down});
        world.Step();
        input().Queue({InputEvent::Type::PointerUp, finger, up});
        world.Step();
    }
    engine::Input& input() { return world.context().Service<engine::Input>(); }

    engine::Image* image;
    engine::Button* button;
    int clicks = 0;
};

}  // namespace

TEST(Button, APressReleasedOverItClicksAndOneReleasedElsewhereDoesNot) {
    ButtonFixture f;
    f.Tap(InputEvent::kMouse, {270, 480}, {300, 500});
    EXPECT_EQ(f.clicks, 1);
    f.Tap(InputEvent::kMouse, {270, 480}, {10, 10});
    EXPECT_EQ(f.clicks, 1) << "dragged off before release";
    f.Tap(InputEvent::kMouse, {10, 10}, {270, 480});
    EXPECT_EQ(f.clicks, 1) << "pressed elsewhere";
    // One pixel inside the corner at (220, 430), with a finger number other than the mouse's.
    f.Tap(3, {221, 431}, {221, 431});
    EXPECT_EQ(f.clicks, 2) << "any finger, edges included";
}

TEST(Button, IsTintedWhilePressedAndTellsThatThePointerIsOverUi) {
    ButtonFixture f;
    auto& ui = f.world.context().Service<engine::UiSystem>();
    f.input().Queue({InputEvent::Type::PointerDown, 0, {270, 480}});
    f.world.Step();
    EXPECT_TRUE(f.button->pressed());
    EXPECT_EQ(f.image->drawTint(), f.button->pressedTint);
    EXPECT_EQ(f.image->color, engine::Color::white) << "the tint is drawn, not written into the colour";
    EXPECT_TRUE(ui.IsPointerOverUi(0));
    // If the press had saved the colour and the release put it back, this change would be lost;
    // the tint has to stay apart from the colour.
    f.image->color = engine::Color::red;  // game code recolours the button while it is held
    f.input().Queue({InputEvent::Type::PointerUp, 0, {270, 480}});
    f.world.Step();
    EXPECT_FALSE(f.button->pressed());
    EXPECT_EQ(f.image->drawTint(), engine::Color::white);
    EXPECT_EQ(f.image->color, engine::Color::red) << "the release keeps the new colour";
    EXPECT_FALSE(ui.IsPointerOverUi(0));
}

TEST(Button, OnlyInteractableButtonsOnTopClickAndDeadOwnersAreSkipped) {
    ButtonFixture f;
    // A panel drawn over the button takes the press.
    engine::Image& cover = f.Widget("Cover", {0.5f, 0.5f}, {100, 100}, {0, 0});
    f.Tap(0, {270, 480}, {270, 480});
    EXPECT_EQ(f.clicks, 0);
    // The cover now lets touches through, so the missing click below comes from the disabled
    // button alone.
    cover.raycastTarget = false;
    f.button->interactable = false;
    f.Tap(0, {270, 480}, {270, 480});
    EXPECT_EQ(f.clicks, 0);
    f.button->interactable = true;

    engine::GameObject& owner = f.world.Create("Owner");
    int ownedCalls = 0;
    f.button->AddListener(owner, [&] { ++ownedCalls; });
    f.button->AddListener([] { throw std::runtime_error("listener failed"); });
    f.button->AddListener([&] { ++f.clicks; });
    engine::LogCapture capture;
    f.Tap(0, {270, 480}, {270, 480});
    EXPECT_EQ(ownedCalls, 1);
    // One click comes from the fixture's own listener and one from the listener added after the
    // throwing one.
    EXPECT_EQ(f.clicks, 2) << "a failing listener does not stop the ones after it";
    // With its owner gone the listener is skipped, so its count stays at 1 while the button is
    // tapped again.
    f.world.context().DestroyImmediate(owner);
    f.Tap(0, {270, 480}, {270, 480});
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_TRUE(capture.Contains("listener failed"));
}

TEST(Button, ACollapsedOrFlatButtonTakesNoTouch) {
    // A closed menu's child buttons are scaled to nothing; a zero-width strip has no inside either.
    struct Case {
        const char* what;
        engine::Vector3 scale;
        Vector2 size;
    };
    const Case cases[] = {{"scaled to zero", {0, 0, 0}, {200, 200}},
                          {"zero width", {1, 1, 1}, {0, 200}},
                          {"zero height", {1, 1, 1}, {200, 0}}};
    for (const Case& c : cases) {
        ButtonFixture f;
        // The child sits at the centre of the working button, so a wrongly accepted touch would
        // take the click away from that button.
        engine::Image& child = f.Widget("S-On-OFF", {0.5f, 0.5f}, c.size, {0, 0}, &f.image->gameObject());
        child.transform().SetLocalScale(c.scale);
        int childClicks = 0;
        child.gameObject().AddComponent<engine::Button>().AddListener([&] { ++childClicks; });
        f.world.Step();
        f.Tap(0, {270, 480}, {270, 480});  // the collapsed child's own centre
        // When all corners fall on one point, tests against the sides come out as zero for any
        // touch. A check that accepted zero as inside would catch even this distant tap.
        f.Tap(1, {500, 900}, {500, 900});  // far from everything
        EXPECT_EQ(childClicks, 0) << c.what;
        EXPECT_EQ(f.clicks, 1) << c.what << ": the button under it still takes its press";
        EXPECT_FALSE(f.world.context().Service<engine::UiSystem>().Raycast({500, 900})) << c.what;
    }
}

// Going to the background lets go of a held button: it is no longer pressed, and it does not click.
TEST(Button, ALetGoWhenTheAppGoesAwayIsNoClick) {
    ButtonFixture f;
    f.input().Queue({InputEvent::Type::PointerDown, 0, {270, 480}});
    f.world.Step();
    ASSERT_TRUE(f.button->pressed());
    // The pointer is still over the button at this moment, so an ordinary release would have
    // clicked.
    f.input().ReleaseAll();
    f.world.Step();
    EXPECT_FALSE(f.button->pressed());
    EXPECT_EQ(f.clicks, 0);
    f.Tap(0, {270, 480}, {270, 480});
    EXPECT_EQ(f.clicks, 1) << "the next real tap still clicks";
}
