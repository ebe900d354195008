#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "support/test_world.h"

using engine::InputScript;
using testing_support::TestWorld;

TEST(InputScript, DrivesThePointerAndKeysFrameByFrame) {
    std::string error;
    auto script = InputScript::Parse(R"({"events": [
        {"frame": 2, "tap": [10, 20]},
        {"frame": 5, "drag": {"from": [0, 0], "to": [100, 0], "frames": 4}, "finger": 0},
        {"frame": 3, "key": "d"}
    ]})",
                                     error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->lastFrame(), 9);

    TestWorld world;
    engine::Input& input = world.context().Service<engine::Input>();
    script->Install(input);
    std::vector<std::string> seen;
    for (int frame = 1; frame <= 10; ++frame) {
        world.Step();
        std::string s = std::to_string(frame) + ":";
        if (input.GetPointerDown()) s += "down";
        if (input.GetPointerUp()) s += "up";
        if (input.GetKeyDown(engine::KeyCode::D)) s += "D";
        if (frame == 7) s += "@" + std::to_string(static_cast<int>(input.pointerPosition().x));
        seen.push_back(s);
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"1:", "2:down", "3:upD", "4:", "5:down", "6:", "7:@50", "8:", "9:up", "10:"}));
}

TEST(InputScript, BadScriptsSayWhatIsWrong) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {R"({"steps": []})", "needs an \"events\" list"},
        {R"({"events": [{"tap": [1, 2]}]})", "event 1 needs \"frame\""},
        {R"({"events": [{"frame": 0, "tap": [1, 2]}]})", "at least 1"},
        {R"({"events": [{"frame": 1, "tap": [1]}]})", "event 1 \"tap\" needs [x, y]"},
        {R"({"events": [{"frame": 1, "tap": [1, 2]}, {"frame": 2, "jump": true}]})", "event 2 has none of"},
        {R"({"events": [{"frame": 1, "key": "hyper"}]})", "unknown key \"hyper\""},
        {R"({"events": [{"frame": 1, "drag": {"from": [0, 0], "to": [1, 1]}}]})", "needs \"frames\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.json", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}
