/*
 * Records a run's input to a file, loads it as a script and plays it into a second world. Probe
 * turns what a frame can read into one line of text, and the two runs must give the same lines. On
 * the recording side the order is Open, Attach, then SetFrameTime before each Frame, and Close at
 * the end; on the replay side it is Load, Install, then frames stepped with the script's own
 * times. The later tests cover recordings that end early, can't be opened or fail while being
 * written.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

using engine::Input;
using engine::InputEvent;
using engine::InputRecorder;
using engine::InputScript;
using engine::KeyCode;
using testing_support::TempFolder;
using testing_support::TestWorld;
using Type = InputEvent::Type;

namespace {

// Hexadecimal digits give a double's exact bits, so two texts are equal only if the values are; a
// rounded decimal could hide a small drift. The longest such text fits easily into 40 characters,
// and to_chars adds no terminator, hence the end pointer.
std::string Exact(double value) {
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::hex).ptr;
    return std::string(text, end);
}

// Everything a behaviour can read of one frame's input, the clocks and the screen, with numbers written exactly.
std::string Probe(engine::EngineContext& context) {
    const Input& in = context.Service<Input>();
    std::ostringstream s;
    s << context.time().frameCount() << " rt " << Exact(context.time().unscaledTimeAsDouble()) << " dt "
      << Exact(context.time().unscaledDeltaTime()) << " screen " << context.Service<engine::Screen>().width() << "x"
      << context.Service<engine::Screen>().height() << "@" << context.Service<engine::Screen>().pixelScale()
      << " pointer " << in.GetPointerDown() << in.GetPointer() << in.GetPointerUp() << " "
      << Exact(in.pointerPosition().x) << "," << Exact(in.pointerPosition().y) << " middle " << in.GetMouseButtonDown(2)
      << in.GetMouseButton(2) << in.GetMouseButtonUp(2) << " touches";
    for (int i = 0; i < in.touchCount(); ++i) {
        const engine::Touch& t = in.GetTouch(i);
        s << " " << t.fingerId << ":" << static_cast<int>(t.phase) << (t.canceled ? "c" : "") << "@"
          << Exact(t.position.x) << "," << Exact(t.position.y);
    }
    s << " keys";
    // Starts at 1 to leave out key value 0, and writes only keys that are down, held or up in this
    // frame to keep the lines short.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        if (in.GetKeyDown(key) || in.GetKey(key) || in.GetKeyUp(key))
            s << " " << k << ":" << in.GetKeyDown(key) << in.GetKey(key) << in.GetKeyUp(key);
    }
    return s.str();
}

// Stands in for a bot: queues a tap through the input from its frame step, as a finger would.
class TapQueuer : public engine::Behaviour {
public:
    // Set by the test after AddComponent. The finger goes down in this frame and up in the next.
    std::int64_t atFrame = 0;

protected:
    void OnFrame() override {
        const std::int64_t frame = context().time().frameCount();
        Input& in = context().Service<Input>();
        // Finger 3 can't clash with the random events of the test, which use fingers -1 to 1.
        if (frame == atFrame) in.Queue({Type::PointerDown, 3, {77.25f, 88.5f}});
        if (frame == atFrame + 1) in.Queue({Type::PointerUp, 3, {77.25f, 88.5f}});
    }
};

// Supplies the file's text for failure messages. Binary mode keeps line ends as written, and a
// file that can't be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

// A window's worth of input - fingers, the mouse, keys, the middle button, odd positions and frame times, a trip
// to the background, a resized screen, a tap queued by game code - recorded and played back headless gives every
// frame the same input, clocks and screen, bit for bit.
TEST(InputRecorder, ARecordedRunReplaysToTheSameInputFrameByFrame) {
    TempFolder folder;
    const auto path = folder.path() / "run.json";
    std::vector<std::string> played;
    constexpr int kFrames = 400;
    {
        TestWorld world;
        engine::EngineContext& context = world.context();
        std::string error;
        auto recorder = InputRecorder::Open(path.string(), error);
        ASSERT_TRUE(recorder) << error;
        recorder->Attach(context, {77, 3});
        world.Create("Bot").AddComponent<TapQueuer>().atFrame = 150;
        Input& input = context.Service<Input>();
        // A fixed seed makes a failure repeatable within one build.
        std::mt19937 random(5);
        std::uniform_real_distribution<float> place(0.0f, 1080.0f);
        std::uniform_real_distribution<double> seconds(0.0005, 0.1);
        std::uniform_int_distribution<int> pick(0, 9);
        const KeyCode keys[] = {KeyCode::Space, KeyCode::D, KeyCode::LeftShift, KeyCode::F5};
        for (int frame = 1; frame <= kFrames; ++frame) {
            // What the window gathers between frames.
            for (int n = pick(random) % 4; n > 0; --n) {
                // pick % 3 - 1 gives -1, 0 or 1.
                const int finger = pick(random) % 3 - 1;
                // Braces fix the order of the two draws, x before y, which a function call's
                // arguments would not.
                const engine::Vector2 at{place(random), place(random)};
                // Of ten picks, two press, three move, two release, one works the middle button
                // and two a key. Nothing pairs presses with releases, so releases without a press
                // and repeated presses occur as well.
                switch (pick(random)) {
                    case 0:
                    case 1:
                        input.Queue({Type::PointerDown, finger, at});
                        break;
                    case 2:
                    case 3:
                    case 4:
                        input.Queue({Type::PointerMove, finger, at});
                        break;
                    case 5:
                    case 6:
                        input.Queue({Type::PointerUp, finger, at});
                        break;
                    case 7:
                        input.Queue({pick(random) < 5 ? Type::MiddleDown : Type::MiddleUp});
                        break;
                    default:
                        input.Queue({pick(random) < 5 ? Type::KeyDown : Type::KeyUp, -1, {}, keys[pick(random) % 4]});
                }
            }
            if (frame == 90 || frame == 250) input.ReleaseAll();
            if (frame == 200) context.Service<engine::Screen>().Set(1080, 1920, 2.0f);
            const double dt = seconds(random);
            // Must come before Frame, so that the recorder has the frame's time when it writes
            // that frame.
            recorder->SetFrameTime(dt);
            context.Frame(dt);
            played.push_back(Probe(context));
        }
        // The file is loaded only after Close has reported that everything was written.
        ASSERT_TRUE(recorder->Close(error)) << error;
        EXPECT_EQ(recorder->framesRecorded(), kFrames);
    }

    std::string error;
    auto script = InputScript::Load(path.string(), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->seed(), 77u);
    EXPECT_EQ(script->level(), 3);
    ASSERT_TRUE(script->timed());
    EXPECT_EQ(script->lastFrame(), kFrames);
    EXPECT_EQ(script->FrameTime(kFrames + 1, 0.5), 0.5);  // past the recording: the run's own frame time

    // This world has no TapQueuer and its screen is never set here, so the tap at frame 150 and
    // the resize at frame 200 can come only from the file.
    TestWorld replay;
    script->Install(replay.context().Service<Input>());
    std::vector<std::string> replayed;
    for (int frame = 1; frame <= kFrames; ++frame) {
        // The second argument is what FrameTime falls back on past the end of the recording. It
        // isn't reached here, since the loop stops at the last recorded frame.
        replay.context().Frame(script->FrameTime(frame, 1.0 / 60.0));
        replayed.push_back(Probe(replay.context()));
    }
    ASSERT_EQ(replayed.size(), played.size());
    // Stops at the first frame that differs, because one wrong frame usually spoils those after
    // it.
    for (std::size_t i = 0; i < played.size(); ++i) ASSERT_EQ(replayed[i], played[i]) << "frame " << i + 1;
}

// However the recording ends - closed, never started, its recorder gone while the game runs on - the file is a
// whole script that loads.
TEST(InputRecorder, TheFileIsAWholeScriptHoweverTheRecordingEnds) {
    TempFolder folder;
    std::string error;
    {
        // The recorder is destroyed at the end of this block without Attach or Close, so its
        // destructor has to leave a loadable file.
        auto recorder = InputRecorder::Open((folder.path() / "never.json").string(), error);
        ASSERT_TRUE(recorder) << error;
    }
    {
        TestWorld world;
        auto recorder = InputRecorder::Open((folder.path() / "gone.json").string(), error);
        ASSERT_TRUE(recorder) << error;
        recorder->Attach(world.context(), {1, 0});
        world.context().Service<Input>().Queue({Type::KeyDown, -1, {}, KeyCode::A});
        world.Step(3);
        // Destroyed while the world still runs, so it must take itself out of the input and the
        // frame loop. The KeyUp queued next must not reach the file.
        recorder.reset();
        world.context().Service<Input>().Queue({Type::KeyUp, -1, {}, KeyCode::A});
        world.Step(3);  // nothing records, nothing breaks
    }
    auto never = InputScript::Load((folder.path() / "never.json").string(), error);
    ASSERT_TRUE(never) << error << "\n" << ReadAll(folder.path() / "never.json");
    EXPECT_TRUE(never->entries().empty());
    EXPECT_FALSE(never->seed());
    auto gone = InputScript::Load((folder.path() / "gone.json").string(), error);
    ASSERT_TRUE(gone) << error << "\n" << ReadAll(folder.path() / "gone.json");
    // Three frames ran before the reset, and the three after it don't count.
    EXPECT_EQ(gone->lastFrame(), 3);
    using Kind = InputScript::Entry::Kind;
    std::vector<Kind> kinds;
    for (const auto& entry : gone->entries()) kinds.push_back(entry.kind);
    // The test queues no screen event: the recorder writes the starting size itself. KeyUp is
    // absent because it came after the reset.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Screen, Kind::KeyDown}));
    EXPECT_FALSE(gone->level());  // level 0 is written as none
}

TEST(InputRecorder, AFileThatCannotBeWrittenIsOneLineNamingIt) {
    TempFolder folder;
    // The first path is a folder, which can't be opened as a file, and the second lies under
    // /proc, where no folders can be made.
    for (const std::string& path : {folder.path().string(), std::string("/proc/no/such/run.json")}) {
        std::string error;
        EXPECT_FALSE(InputRecorder::Open(path, error));
        EXPECT_NE(error.find("cannot write the input recording '" + path + "'"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// A disk that fills up mid-run: one log line, the run goes on, and Close says the recording is incomplete.
TEST(InputRecorder, AWriteThatFailsStopsTheRecordingWithOneLine) {
    // Linux's /dev/full opens normally but fails each write as a full disk would, so Open succeeds
    // and the error comes later.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    engine::LogCapture log;
    TestWorld world;
    std::string error;
    auto recorder = InputRecorder::Open("/dev/full", error);
    ASSERT_TRUE(recorder) << error;
    recorder->Attach(world.context(), {1, 1});
    world.Step(5);
    // Five frames but one line: the failure is reported once and not in each frame. It is expected
    // before Close, so writes can't wait in a buffer until then.
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("cannot write '/dev/full'"));
    EXPECT_FALSE(recorder->Close(error));
    EXPECT_NE(error.find("cannot write '/dev/full'"), std::string::npos) << error;
}
