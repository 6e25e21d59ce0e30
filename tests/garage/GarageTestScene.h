#pragma once
// The smallest garage for shop, level and cockpit tests: a memory preference store, a world
// whose active scene is named "Garage" or "OyunYedek" (empty builders, so a test makes only
// the objects it needs), and makers for the scene references the components expect.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

class GarageTestScene {
public:
    explicit GarageTestScene(std::string_view scene = "Garage") {
        garage = world.RegisterScene("Garage", [](World&) {});
        play = world.RegisterScene("OyunYedek", [](World&) {});
        world.LoadScene(scene);
    }
    GarageTestScene(const GarageTestScene&) = delete;
    GarageTestScene& operator=(const GarageTestScene&) = delete;

    GameObject* Object(const std::string& name, bool active = true) {
        GameObject* o = world.CreateGameObject(name);
        o->SetActive(active);
        return o;
    }
    AudioSource* Sound(const std::string& name) {
        AudioSource* s = Object(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = AudioClip::Create(name, 0.2f);
        return s;
    }
    Text* Label(const std::string& name) { return Object(name)->AddComponent<Text>(); }
    template <size_t N>
    std::array<Ref<GameObject>, N> Objects(const std::string& prefix, bool active) {
        std::array<Ref<GameObject>, N> out;
        for (size_t i = 0; i < N; ++i) out[i] = Object(prefix + std::to_string(i + 1), active);
        return out;
    }
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    template <size_t N>
    static int CountShown(const std::array<Ref<GameObject>, N>& objects) {
        int n = 0;
        for (const auto& o : objects) n += Shown(o) ? 1 : 0;
        return n;
    }
    static int Int(std::string_view key) { return PlayerPrefs::GetInt(key, 0); }

    LogCapture log;
    TestWorld game{{.seed = std::nullopt, .settings = std::nullopt}};  // the caller's settings and streams
    MemoryPreferenceStore& store = game.store;
    World& world = game.world;
    int garage = -1;
    int play = -1;
};
