/*
 * Checks that JSON input scripts are parsed, refused and replayed as written. Text goes through
 * Parse, or a file through Load, into a list of entries; a bad script gives a false result and a
 * message naming the event or field at fault. The entries are then replayed in one of two ways:
 * Install feeds them to the Input of a TestWorld, which has to be stepped for events to show, or a
 * playback is handed them directly and reports each event to a callback without any world. Frames
 * count from 1, and a tap or key press is released one frame after it begins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/input/input_script_playback.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

using engine::InputEvent;
using engine::InputScript;
using engine::InputScriptPlayback;
using testing_support::TestWorld;

namespace {

// A parse error is recorded as a non-fatal failure, and the caller gets an empty script to go on
// with, so the result can be used without a check. This relies on an empty "events" list being
// accepted.
InputScript ParseOrFail(const std::string& text) {
    std::string error;
    auto script = InputScript::Parse(text, error);
    EXPECT_TRUE(script) << text << " -> " << error;
    return script ? std::move(*script) : *InputScript::Parse(R"({"events": []})", error);
}

// What a playback hands out, one "frame:what" per event: "3:down0@10" is finger 0 pressed at x 10 in frame 3.
std::string Describe(std::int64_t frame, const InputEvent& e) {
    // Indexed by the numeric value of InputEvent::Type, so the names must stay in the order of
    // that enum. A type added to the enum needs its name here too, or the index runs past the end.
    const char* types[] = {"down", "move", "up", "middle-down", "middle-up", "key-down", "key-up"};
    std::string s = std::to_string(frame) + ":" + types[static_cast<int>(e.type)] + std::to_string(e.finger);
    // Key events have no position worth showing, but the finger is still appended: a key entry
    // without a "finger" reads "key-down-1", where -1 is the finger number and not part of the
    // name.
    if (e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp) return s;
    return s + "@" + std::to_string(static_cast<int>(e.position.x));
}

}  // namespace

TEST(InputScript, DrivesThePointerAndKeysFrameByFrame) {
    std::string error;
    // The entries are deliberately not in frame order: the key of frame 3 is written after the
    // drag of frame 5 and must still play in its own frame.
    auto script = InputScript::Parse(R"({"events": [
        {"frame": 2, "tap": [10, 20]},
        {"frame": 5, "drag": {"from": [0, 0], "to": [100, 0], "frames": 4}, "finger": 0},
        {"frame": 3, "key": "d"}
    ]})",
                                     error);
    ASSERT_TRUE(script) << error;
    // The drag begins in frame 5 and lasts 4 frames, so its last move and its release fall in
    // frame 5 + 4 = 9.
    EXPECT_EQ(script->lastFrame(), 9);

    TestWorld world;
    engine::Input& input = world.context().Service<engine::Input>();
    script->Install(input);
    std::vector<std::string> seen;
    // The first Step after Install plays script frame 1. Frame 10 lies one past the last event, to
    // show that nothing is repeated or left over.
    for (int frame = 1; frame <= 10; ++frame) {
        world.Step();
        std::string s = std::to_string(frame) + ":";
        if (input.GetPointerDown()) s += "down";
        if (input.GetPointerUp()) s += "up";
        if (input.GetKeyDown(engine::KeyCode::D)) s += "D";
        // Frame 7 is 2 of the drag's 4 frames in, so the pointer is at 100 * 2 / 4 = 50.
        if (frame == 7) s += "@" + std::to_string(static_cast<int>(input.pointerPosition().x));
        seen.push_back(s);
    }
    // In frame 3 the tap's release and the key's press meet, which gives "3:upD".
    EXPECT_EQ(seen,
              (std::vector<std::string>{"1:", "2:down", "3:upD", "4:", "5:down", "6:", "7:@50", "8:", "9:up", "10:"}));
}

TEST(InputScript, BadScriptsSayWhatIsWrong) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Each fragment is only the telling part of the message, so the wording around it may change
    // freely. Events are numbered from 1 in messages, in the order of the text. The 1e39
    // coordinate is a valid JSON number but exceeds the largest float, about 3.4e38, and is
    // refused like a missing coordinate.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {R"({"steps": []})", "needs an \"events\" list"},
        {R"({"events": [{"tap": [1, 2]}]})", "event 1 needs \"frame\""},
        {R"({"events": [{"frame": 0, "tap": [1, 2]}]})", "event 1: \"frame\" must be a whole number from 1 to 5184000"},
        {R"({"events": [{"frame": 1, "tap": [1]}]})", "event 1 \"tap\" needs [x, y]"},
        {R"({"events": [{"frame": 1, "tap": [1, 2]}, {"frame": 2, "jump": true}]})", "event 2 has none of"},
        {R"({"events": [{"frame": 1, "key": "hyper"}]})", "unknown key \"hyper\""},
        {R"({"events": [{"frame": 1, "drag": {"from": [0, 0], "to": [1, 1]}}]})", "needs \"frames\""},
        {R"({"events": [{"frame": 1, "tap": [1, 2]}, 7]})", "event 2 is not an object"},
        {R"({"events": {"first": {"frame": 1, "tap": [1, 2]}}})", "needs an \"events\" list"},
        {R"({"events": [], "events": []})", "more than one \"events\" list"},
        {R"({"events": [{"frame": 1, "tap": [1e39, 2]}]})", "event 1 \"tap\" needs [x, y]"},
        // What a recording adds.
        {R"({"events": [{"frame": 1, "dt": -0.01}]})", "event 1: \"dt\" must be a frame time from 0 to 1 seconds"},
        {R"({"events": [{"frame": 1, "dt": "fast"}]})", "event 1: \"dt\" must be a frame time"},
        {R"({"events": [{"frame": 2, "dt": 0.01}, {"frame": 2, "dt": 0.02}]})", "event 2: frame 2 already has"},
        {R"({"events": [{"frame": 2, "dt": 0.01, "tap": [1, 2]}]})", "a frame time has only \"frame\" and \"dt\""},
        {R"({"events": [{"frame": 1, "tap": [1, 2], "canceled": true}]})", "\"canceled\" is true or false, and only"},
        {R"({"events": [{"frame": 1, "keyUp": "hyper"}]})", "unknown key \"hyper\""},
        {R"({"events": [{"frame": 1, "middle": "left"}]})", "\"middle\" needs \"down\" or \"up\""},
        {R"({"events": [{"frame": 1, "release": 1}]})", "\"release\" needs true"},
        {R"({"events": [{"frame": 1, "screen": [0, 960]}]})", "\"screen\" needs [width, height]"},
        {R"({"events": [{"frame": 1, "screen": [540, 960, -2]}]})", "\"screen\" needs [width, height]"},
        {R"({"seed": -1, "events": []})", "\"seed\" must be a whole number from 0"},
        {R"({"seed": 1.5, "events": []})", "\"seed\" must be a whole number from 0"},
        {R"({"level": 0, "events": []})", "\"level\" must be a whole number from 1"},
    };
    // The checks are EXPECTs, so one bad case does not hide the rest, and each case has its own
    // error string, so no message can be mistaken for that of an earlier case.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.json", error));
    EXPECT_NE(error.find("cannot read the input script '/nonexistent/script.json' (No such file or directory)"),
              std::string::npos)
        << error;
    // A folder exists but cannot be read as a script, so it gets a message of its own and not the
    // one for a missing file.
    testing_support::TempFolder folder;
    EXPECT_FALSE(InputScript::Load(folder.path().string(), error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
}

// Every frame number and count is bounded (a script spans a day of frames at 60 Hz), so that a short text cannot
// ask for endless memory or overflow a frame number; what goes past the limit is refused with its field named.
TEST(InputScript, FramesCountsAndFingersPastTheirLimitsAreRefusedWithTheFieldNamed) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The limits depend on where an entry begins. A drag from frame 5183990 has 5184000 - 5183990
    // = 10 frames left, so 11 is refused. A tap, key or drag needs at least one later frame for
    // its release, so it may begin no later than 5183999. The large finger numbers would turn into
    // other values if cut to 32 bits: 4294967295 would become -1 and 4294967296 would become 0,
    // both within the range allowed.
    const Case cases[] = {
        {R"({"events":[{"frame":1,"drag":{"from":[0,0],"to":[0,0],"frames":99999999999}}]})",
         "event 1 \"drag\": \"frames\" must be a whole number from 1 to 5183999"},
        {R"({"events":[{"frame":5183990,"drag":{"from":[0,0],"to":[0,0],"frames":11}}]})",
         "\"frames\" must be a whole number from 1 to 10 (the drag must end by frame 5184000"},
        {R"({"events":[{"frame":5184000,"drag":{"from":[0,0],"to":[0,0],"frames":1}}]})",
         "event 1: \"frame\" of a drag must be at most 5183999"},
        {R"({"events":[{"frame":9223372036854775807,"key":"d"}]})", "event 1: \"frame\" must be a whole number"},
        {R"({"events":[{"frame":18446744073709551615,"key":"d"}]})", "event 1: \"frame\" must be a whole number"},
        {R"({"events":[{"frame":1.5,"key":"d"}]})", "event 1: \"frame\" must be a whole number"},
        {R"({"events":[{"frame":5184000,"key":"d"}]})", "event 1: \"frame\" must be at most 5183999"},
        {R"({"events":[{"frame":5184000,"tap":[1,2]}]})", "event 1: \"frame\" must be at most 5183999"},
        {R"({"events":[{"frame":1,"tap":[1,2],"finger":4294967295}]})",
         "event 1: \"finger\" must be a whole number from -1 to 31"},
        {R"({"events":[{"frame":1,"tap":[1,2],"finger":4294967296}]})", "\"finger\" must be a whole number"},
        {R"({"events":[{"frame":1,"tap":[1,2],"finger":2147483648}]})", "\"finger\" must be a whole number"},
        {R"({"events":[{"frame":1,"tap":[1,2],"finger":32}]})", "\"finger\" must be a whole number"},
        {R"({"events":[{"frame":1,"tap":[1,2],"finger":-2}]})", "\"finger\" must be a whole number"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    }
}

// At the very limits everything is still played, each release after its press.
TEST(InputScript, AtItsLimitsAScriptIsPlayedWithEveryReleaseAfterItsPress) {
    // Fingers 31 and -1 are the ends of the allowed range. All three entries have their release in
    // frame 5184000: the key and the tap at 5183999 + 1, the drag at 5183998 + 2.
    const InputScript script = ParseOrFail(R"({"events": [
        {"frame": 5183999, "key": "d", "finger": 31},
        {"frame": 5183999, "tap": [7, 0], "finger": -1},
        {"frame": 5183998, "drag": {"from": [0, 0], "to": [8, 0], "frames": 2}, "finger": 0}
    ]})");
    EXPECT_EQ(script.lastFrame(), InputScript::kMaxFrame);
    // The playback holds its entries through a shared pointer, so it does not depend on the script
    // object staying alive.
    InputScriptPlayback playback(std::make_shared<const InputScript::Entries>(script.entries()));
    std::vector<std::string> seen;
    // One call passes over more than five million frames, most of them empty, and asks for a frame
    // beyond the last; just the eight events due come out.
    playback.Play(InputScript::kMaxFrame + 100,
                  [&](std::int64_t frame, const InputEvent& e) { seen.push_back(Describe(frame, e)); });
    EXPECT_EQ(seen,
              (std::vector<std::string>{"5183998:down0@0", "5183999:key-down31", "5183999:down-1@7", "5183999:move0@4",
                                        "5184000:key-up31", "5184000:up-1@7", "5184000:move0@8", "5184000:up0@8"}));
    EXPECT_TRUE(playback.done());
}

// Events due in one frame come in the order of their entries in the script, whatever frame each entry began in;
// a playback that is behind catches up in frame order.
TEST(InputScript, EachFrameHandsOutItsEventsInScriptOrder) {
    const InputScript script = ParseOrFail(R"({"events": [
        {"frame": 3, "tap": [30, 0], "finger": 1},
        {"frame": 1, "drag": {"from": [0, 0], "to": [40, 0], "frames": 4}, "finger": 0},
        {"frame": 3, "key": "d"},
        {"frame": 2, "down": [5, 0], "finger": 2},
        {"frame": 4, "up": [6, 0], "finger": 2},
        {"frame": 2, "move": [9, 0], "finger": 2}
    ]})");
    // The order within a frame follows the text and not the starting frame: in frame 3 the tap
    // comes before the move of the drag, though the drag began in frame 1. The drag covers 40 in 4
    // frames, so it moves by 10 a frame, and in frame 5 its last move comes before its release.
    const std::vector<std::string> expected = {"1:down0@0",  "2:move0@10",   "2:down2@5", "2:move2@9",  "3:down1@30",
                                               "3:move0@20", "3:key-down-1", "4:up1@30",  "4:move0@30", "4:key-up-1",
                                               "4:up2@6",    "5:move0@40",   "5:up0@40"};
    // Both ways of playing must give the same list, so the size of the steps a caller takes cannot
    // change what is played.
    for (const bool frameByFrame : {true, false}) {
        SCOPED_TRACE(frameByFrame ? "frame by frame" : "caught up in one call");
        InputScriptPlayback playback(std::make_shared<const InputScript::Entries>(script.entries()));
        std::vector<std::string> seen;
        const auto record = [&](std::int64_t frame, const InputEvent& e) { seen.push_back(Describe(frame, e)); };
        if (frameByFrame)
            for (std::int64_t frame = 1; frame <= 6; ++frame) playback.Play(frame, record);
        else
            playback.Play(9, record);
        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(playback.done());
    }
}

// A script is held once, as written: a drag of a whole day stays one entry, and its moves are made as it plays.
TEST(InputScript, ADragIsHeldAsOneEntryAndMakesItsMovesAsItIsPlayed) {
    const InputScript script =
        ParseOrFail(R"({"events":[{"frame":1,"drag":{"from":[0,0],"to":[5183999,0],"frames":5183999}}]})");
    ASSERT_EQ(script.entries().size(), 1u);
    EXPECT_EQ(script.lastFrame(), InputScript::kMaxFrame);

    TestWorld world;
    engine::Input& input = world.context().Service<engine::Input>();
    {
        const InputScript installed = script;  // the feeder shares the entries; it outlives this copy
        // Install must keep the entries alive by itself, since this copy is gone before the first
        // Step.
        installed.Install(input);
    }
    std::vector<int> xs;
    for (int frame = 1; frame <= 3; ++frame) {
        world.Step();
        // Rounded rather than truncated, because an interpolated position may fall just short of a
        // whole number. The drag covers 5183999 in as many frames, which is 1 a frame: 0 at the
        // press, then 1 and 2.
        xs.push_back(static_cast<int>(std::lround(input.pointerPosition().x)));
    }
    EXPECT_EQ(xs, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(input.GetPointer());
}

// A script file is parsed as it is read, with the same result as its text.
TEST(InputScript, AFileLoadsAsItsTextParses) {
    testing_support::TempFolder folder;
    // The "comment" list is a key the parser does not use; it must be skipped without an error.
    // The entries are again out of frame order.
    const std::string text =
        R"({"comment": [1, 2], "events": [{"frame": 4, "tap": [1, 2]}, {"frame": 2, "key": "d"}]})";
    const auto file = folder.path() / "script.json";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before Load opens it.
    std::ofstream(file) << text;
    std::string error;
    const auto loaded = InputScript::Load(file.string(), error);
    ASSERT_TRUE(loaded) << error;
    const InputScript parsed = ParseOrFail(text);
    ASSERT_EQ(loaded->entries().size(), 2u);
    // Entries are held sorted by frame: the key of frame 2 comes first, though it is second in the
    // text.
    EXPECT_EQ(loaded->entries()[0].frame, 2);
    EXPECT_EQ(loaded->entries()[1].frame, 4);
    EXPECT_EQ(loaded->lastFrame(), parsed.lastFrame());
    // The tap of frame 4 is released in frame 5, later than the key's release in frame 3.
    EXPECT_EQ(loaded->lastFrame(), 5);
}
