/*
 * Runs the settings button and its sound and vibration switches against a real audio manager and
 * settings store. The fixture first writes any stored values, then wakes the managers, and after
 * that builds the canvas, because the button takes its opening pictures from the values the audio
 * manager has read. Tests click through the Button components and read the outcome from the
 * pictures, the store, the volume of the sound source and the scales of the elements.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/sound/audio_manager.h"
#include "framework/func_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/store/settings_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_world.h"
#include "ui/setting_btn.h"

using engine::GameObject;
using engine::Sprite;
using engine::SpriteShape;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// Each call makes a new sprite. Comparing the shared pointers later therefore asks for this very
// object, not for one of the same name.
std::shared_ptr<Sprite> Picture(const char* name) { return std::make_shared<Sprite>(name, SpriteShape::Circle); }

// The audio manager with one sound source, filed by the registry; a canvas with the settings button shaped as
// the game's: the gear image "SettingBtn" with its button and the panel, the two switch buttons below it, and
// a label (named like the gear) on the sound switch.
struct Settings {
    // `stored`: the "sound" and "vibrator" values in the store before the audio manager reads them (-1: none).
    explicit Settings(bool build = true, int stored = -1) {
        // Has to precede the activation of the managers below; a value written later would not be
        // the one they start from.
        if (stored >= 0) {
            store().SetInt("sound", stored);
            store().SetInt("vibrator", stored);
        }
        GameObject& managers = world.Create("Managers");
        // Inactive while the source, the audio manager and the registry are put together, so that
        // they wake with the hierarchy complete.
        managers.SetActive(false);
        GameObject& sounds = world.Create("AudioManager", managers);
        source = &world.Create("coin", sounds).AddComponent<engine::AudioSource>();
        audio = &sounds.AddComponent<AudioManager>();
        managers.AddComponent<FuncManager>();
        managers.SetActive(true);
        if (build) Build();
    }

    // Needs the managers awake. `pictures` is the number of sprites kept per switch: 2 keeps off
    // at index 0 and on at index 1, while 1 drops the on picture.
    void Build(std::size_t pictures = 2) {
        canvas = &world.Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The sprites are assigned further down, and the button must not start before they are
        // there.
        canvas->SetActive(false);
        gear = &Element("SettingBtn", *canvas);
        gearImage = &gear->AddComponent<engine::Image>();
        gear->AddComponent<engine::Button>();
        GameObject& s = Element("S-On-OFF", *gear);
        soundImage = &s.AddComponent<engine::Image>();
        s.AddComponent<engine::Button>();
        GameObject& v = Element("V-On-OFF", *gear);
        vibrationImage = &v.AddComponent<engine::Image>();
        v.AddComponent<engine::Button>();
        // Sits below the sound switch but bears the gear's name, so whatever excludes the gear by
        // name excludes this text as well.
        label = &Element("SettingBtn", s).AddComponent<engine::Text>();
        inactiveLabel = &Element("Hint", v).AddComponent<engine::Text>();
        // Switched off on purpose, to show that the scaling reaches inactive elements too.
        inactiveLabel->gameObject().SetActive(false);
        settings = &gear->AddComponent<SettingBtn>();
        soundOff = Picture("SoundOff");
        soundOn = Picture("SoundOn");
        vibrationOff = Picture("VibrationOff");
        vibrationOn = Picture("VibrationOn");
        settings->soundSprites = {soundOff, soundOn};
        settings->vibratorSprites = {vibrationOff, vibrationOn};
        // The switch value is the index into these lists, so cutting them from the end removes the
        // picture for "on" first.
        settings->soundSprites.resize(pictures);
        settings->vibratorSprites.resize(pictures);
        canvas->SetActive(true);
        world.Step();  // its start
    }

    // Gives the element a RectTransform before the caller adds the image, button or text it needs.
    GameObject& Element(const char* name, GameObject& parent) {
        GameObject& o = world.Create(name, parent);
        o.AddComponent<engine::RectTransform>();
        return o;
    }
    engine::SettingsStore& store() { return world.context().Service<engine::SettingsService>().store(); }
    // Meant for the gear and the two switches, the images whose objects have a Button;
    // MoneyIcon-like images without one cannot be clicked this way.
    void Click(engine::Image* image) { image->gameObject().GetComponent<engine::Button>()->Click(); }

    TestWorld world;
    engine::AudioSource* source;
    AudioManager* audio;
    // From here down the pointers are null until Build has run, whereas the two above are set by
    // the constructor.
    GameObject* canvas = nullptr;
    GameObject* gear = nullptr;
    engine::Image* gearImage = nullptr;
    engine::Image* soundImage = nullptr;
    engine::Image* vibrationImage = nullptr;
    engine::Text* label = nullptr;
    engine::Text* inactiveLabel = nullptr;
    SettingBtn* settings = nullptr;
    std::shared_ptr<Sprite> soundOff, soundOn, vibrationOff, vibrationOn;
};

}  // namespace

TEST(SettingBtn, WithNoStoredKeysBothSwitchesShowTheirOnPicture) {
    Settings s;
    EXPECT_EQ(s.soundImage->sprite, s.soundOn);
    EXPECT_EQ(s.vibrationImage->sprite, s.vibrationOn);
    // The button was given no audio manager by the fixture; it found this one by itself.
    EXPECT_EQ(s.settings->audioManager.Get(), s.audio);
}

TEST(SettingBtn, StoredOffSwitchesShowTheirOffPicture) {
    // Stores 0 under both keys before the managers wake.
    Settings s(true, 0);
    EXPECT_EQ(s.soundImage->sprite, s.soundOff);
    EXPECT_EQ(s.vibrationImage->sprite, s.vibrationOff);
}

TEST(SettingBtn, TwoSoundClicksRestoreTheStoredValueTheVolumeAndThePicture) {
    Settings s;
    s.Click(s.soundImage);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(s.store().GetInt("sound", -1), 0);
    EXPECT_EQ(s.source->volume(), 0.0f);
    EXPECT_EQ(s.soundImage->sprite, s.soundOff);
    s.Click(s.soundImage);
    EXPECT_EQ(s.store().GetInt("sound", -1), 1);
    EXPECT_EQ(s.source->volume(), 1.0f);
    EXPECT_EQ(s.soundImage->sprite, s.soundOn);
}

TEST(SettingBtn, AVibrationClickStoresThePreferenceAndSwapsItsPicture) {
    Settings s;
    s.Click(s.vibrationImage);
    EXPECT_EQ(s.store().GetInt("vibrator", -1), 0);
    EXPECT_EQ(s.vibrationImage->sprite, s.vibrationOff);
    EXPECT_EQ(s.source->volume(), 1.0f) << "the sound is left alone";
}

// The gear never changes size; everything else below it, texts and inactive ones included, is at 0 closed and
// at 1 open.
TEST(SettingBtn, OpeningAndClosingScalesEverythingButTheGearAtOnce) {
    Settings s;
    auto expectScale = [&](float scale, const char* when) {
        // Closing shrinks the children and not the gear, which must stay visible to be clicked
        // again.
        EXPECT_EQ(s.gearImage->transform().localScale(), Vector3::one) << when;
        for (engine::Transform* t :
             {&s.soundImage->transform(), &s.vibrationImage->transform(), &s.inactiveLabel->transform()})
            EXPECT_EQ(t->localScale(), Vector3::one * scale) << when << ": " << t->name();
        // Keeping scale one does not make it show when closed, because its parent, the sound
        // switch, is at zero and scales multiply down the hierarchy.
        EXPECT_EQ(s.label->transform().localScale(), Vector3::one) << "a text named like the gear is left out too";
    };
    // No step lies between the clicks and these checks, so the scales have to be set within the
    // click itself.
    expectScale(0.0f, "after creation");
    s.Click(s.gearImage);
    EXPECT_TRUE(s.settings->isShow);
    expectScale(1.0f, "open");
    s.Click(s.gearImage);
    EXPECT_FALSE(s.settings->isShow);
    expectScale(0.0f, "closed again");
}

TEST(SettingBtn, TooFewPicturesAreLoggedAndTheButtonsStillWork) {
    Settings s(false);
    // The capture must exist before Build, whose first step is where the missing picture is
    // noticed.
    engine::LogCapture log;
    s.Build(1);
    // With nothing stored the switch is at 1, and a list of one picture ends at index 0.
    EXPECT_TRUE(log.Contains("SettingBtn: no sound picture for the switch value 1"));
    s.Click(s.soundImage);
    EXPECT_EQ(s.soundImage->sprite, s.soundOff) << "index 0 is there";
    EXPECT_EQ(s.store().GetInt("sound", -1), 0);
}

TEST(SettingBtn, APictureFileThatIsMissingGivesOneLineAndAPlainPlaceholder) {
    Settings s(false);
    engine::LogCapture log;
    std::shared_ptr<Sprite> missing = Sprite::FromAsset("SoundOff", "ui/no_such_picture.png");
    std::vector<std::string> errors = log.Lines(engine::LogLevel::Error);
    // Ends the test if there is no line, since the next check reads the first one.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no_such_picture.png"), std::string::npos);
    EXPECT_EQ(missing->shape(), SpriteShape::Texture);
    EXPECT_EQ(missing->texture, nullptr) << "drawn as a plain rectangle";
    s.Build();
    // Put in after the start, while the sound is on and index 1 is shown. The click turns the
    // value to 0 and so brings up this sprite.
    s.settings->soundSprites[0] = missing;
    s.Click(s.soundImage);
    EXPECT_EQ(s.soundImage->sprite, missing);
    EXPECT_EQ(s.store().GetInt("sound", -1), 0) << "the switch works as ever";
}
