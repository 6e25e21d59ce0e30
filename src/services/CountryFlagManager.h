#pragma once
// Shows the player's country flag on a renderer in the level. The country code is looked up
// once per installation from an IP geolocation service (an HTTP GET answered with a JSON object
// whose "country" is the code), kept in the plain preference store under "countryCode", and
// matched against the scene's flag list; anything unknown shows the default flag.
//
// The address is the setting [services] ip_geolocation_url; an empty one means no lookup at
// all: the default flag shows, nothing is stored and nothing is sent.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

class CountryFlagManager : public Behaviour {
public:
    // One known flag, edited in the scene.
    struct CountryFlag {
        std::string countryCode;  // matched exactly, case-sensitive ("TR")
        TexturePtr flagTexture;   // the flag's image
    };
    // The answer of the geolocation service; other members are ignored.
    struct IPInfoResponse {
        std::string country;  // the country code; empty when missing
    };

    static constexpr const char* PREFS_KEY = "countryCode";  // plain preference holding the stored code
    static constexpr double kRequestTimeoutSeconds = 10.0;   // the lookup gives up after this; seconds

    Ref<Renderer> targetRenderer;      // the flag's renderer; scene, default none
    std::vector<CountryFlag> flags;    // searched in order, the first match wins; default empty
    TexturePtr defaultFlag;            // shown when the code is unknown or missing; scene, default none
    bool testMode = false;             // skip the lookup and the store, use testCountryCode; default false
    std::string testCountryCode = "TR";
    std::string endpoint;              // the geolocation address; default the setting, empty: no lookup

    // The answer as the service sent it: the "country" member of a JSON object (empty when
    // missing or not text), or nullopt when the body is not JSON at all.
    static std::optional<IPInfoResponse> ParseAnswer(const std::string& body);

    CountryFlagManager();
    CountryFlagManager(const CountryFlagManager& other);

    void Start() override;

private:
    Routine GetCountryCode();
    void UseAnswer(const HttpResponse& response);
    void ApplyFlag(const std::string& code);
    void ApplyDefaultFlag();
    void ShowTexture(const TexturePtr& texture);

    // The client lives and dies with this component, so an answer never outlives it; a copy
    // of the component starts without one.
    std::unique_ptr<HttpClient> http_;
};
