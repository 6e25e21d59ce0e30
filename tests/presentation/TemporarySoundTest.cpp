/*
 * Plays a clip through a short-lived object in a world and checks the object from creation to
 * removal. The settings are an aggregate with named fields, and Play turns them into a new object
 * that carries an AudioSource. Time passes only through Advance, so no test waits on a real clock
 * or needs a sound device.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/TemporarySound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

TEST(TemporarySound, HelloWorldPlaysAtThePointAndGoesWhenTheClipEnds) {
    World world;
    const AudioClipPtr boom = AudioClip::Create("boom", 1.2f);
    AudioSource* source = TemporarySound{.objectName = "TempAudio", .spatialBlend = 1}.Play(world, boom, {3, 0, 4});
    ASSERT_NE(source, nullptr);
    // The Ref turns false once its object is destroyed, so it can be asked after the clip ends,
    // when the raw source pointer must no longer be used.
    Ref<GameObject> holder(source->gameObject());
    EXPECT_EQ(holder->name, "TempAudio");
    EXPECT_EQ(holder->transform()->position(), (Vector3{3, 0, 4}));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, boom);
    world.Advance(1.1f);
    EXPECT_TRUE(holder);
    // The total is now 1.1 + 0.2 = 1.3 seconds, just past the clip's 1.2.
    world.Advance(0.2f);
    EXPECT_FALSE(holder) << "removed once the clip has played";
}

TEST(TemporarySound, TheCallersSettingsReachTheSourceAndTheRestKeepTheSourcesDefaults) {
    World world;
    const AudioClipPtr boom = AudioClip::Create("boom", 1.0f);
    AudioSource* set = TemporarySound{.volume = 0.5f,
                                      .spatialBlend = 1,
                                      .minDistance = 5,
                                      .maxDistance = 50,
                                      .rolloffMode = AudioRolloffMode::Linear}
                           .Play(world, boom, {});
    EXPECT_EQ(set->volume, 0.5f);
    EXPECT_EQ(set->spatialBlend, 1.0f);
    EXPECT_EQ(set->minDistance, 5.0f);
    EXPECT_EQ(set->maxDistance, 50.0f);
    EXPECT_EQ(set->rolloffMode, AudioRolloffMode::Linear);

    // A caller that names nothing gets exactly what a fresh source has.
    AudioSource* plain = TemporarySound{}.Play(world, boom, {});
    // The expected values are read from a fresh component instead of being written as numbers, so
    // a changed default in AudioSource needs no edit here.
    const AudioSource* fresh = world.CreateGameObject("fresh")->AddComponent<AudioSource>();
    EXPECT_EQ(plain->gameObject()->name, "One shot audio");
    EXPECT_EQ(plain->volume, fresh->volume);
    EXPECT_EQ(plain->spatialBlend, fresh->spatialBlend);
    EXPECT_EQ(plain->minDistance, fresh->minDistance);
    EXPECT_EQ(plain->maxDistance, fresh->maxDistance);
    EXPECT_EQ(plain->rolloffMode, fresh->rolloffMode);
}

TEST(TemporarySound, WithoutAClipNothingIsCreated) {
    World world;
    const size_t before = world.objects().size();
    EXPECT_EQ(TemporarySound{}.Play(world, nullptr, {}), nullptr);
    EXPECT_EQ(world.objects().size(), before);
}
