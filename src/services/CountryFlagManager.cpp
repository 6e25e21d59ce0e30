#include "services/CountryFlagManager.h"

#include <optional>
#include <string_view>

#include "economy/EncryptedPlayerPrefs.h"
#include "platform/log/Debug.h"
#include "platform/store/JsonReader.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/Settings.h"

// The key catalogue lists the stored code as a plain text key; both must name the same key.
static_assert(std::string_view(CountryFlagManager::PREFS_KEY) == EncryptedPlayerPrefs::COUNTRY_CODE_KEY);

// The "country" member when the body is a JSON object holding it as text; empty otherwise.
// nullopt when the body is not JSON at all.
std::optional<CountryFlagManager::IPInfoResponse> CountryFlagManager::ParseAnswer(const std::string& body) {
    const Json doc = JsonReader::Read(body);
    if (doc.is_discarded()) return std::nullopt;
    IPInfoResponse answer;
    if (doc.is_object()) {
        auto member = doc.find("country");
        if (member != doc.end() && member->is_string()) answer.country = member->get<std::string>();
    }
    return answer;
}

CountryFlagManager::CountryFlagManager() : endpoint(Settings::Current().ipGeolocationUrl) {}

CountryFlagManager::CountryFlagManager(const CountryFlagManager& o)
    : Behaviour(o), targetRenderer(o.targetRenderer), flags(o.flags), defaultFlag(o.defaultFlag),
      testMode(o.testMode), testCountryCode(o.testCountryCode), endpoint(o.endpoint) {}

void CountryFlagManager::Start() {
    if (testMode) {
        Debug::Log("TEST MODE AKTİF → Ülke kodu: " + testCountryCode);
        ApplyFlag(testCountryCode);
        return;
    }
    const std::string stored = PlayerPrefs::GetString(PREFS_KEY, "");
    if (!stored.empty()) {
        ApplyFlag(stored);
        return;
    }
    if (endpoint.empty()) {
        // The player asked for no lookup: nothing is sent and nothing stored.
        Debug::Log("IP lookup off (services.ip_geolocation_url is empty).");
        ApplyDefaultFlag();
        return;
    }
    StartCoroutine(GetCountryCode());
}

Routine CountryFlagManager::GetCountryCode() {
    if (!http_) http_ = std::make_unique<HttpClient>(world().mainThreadQueue());
    // The answer lands in shared state, so a routine stopped meanwhile leaves nothing dangling.
    auto answer = std::make_shared<std::optional<HttpResponse>>();
    http_->Get(endpoint, kRequestTimeoutSeconds, [answer](const HttpResponse& response) { *answer = response; });
    // A named wait, not a temporary: GCC 12 destroys a capturing lambda temporary inside a
    // co_await expression twice.
    Until answered([answer] { return answer->has_value(); });
    co_await answered;
    UseAnswer(**answer);
}

void CountryFlagManager::UseAnswer(const HttpResponse& response) {
    if (!response.success) {
        Debug::LogError("IP API hata: " + response.error);
        ApplyDefaultFlag();
        return;
    }
    const std::optional<IPInfoResponse> info = ParseAnswer(response.body);
    if (!info) {
        // Not JSON at all: nothing usable came back, so the player still sees a flag.
        Debug::LogWarning("IP API answer is not JSON; nothing stored.");
        ApplyDefaultFlag();
        return;
    }
    if (info->country.empty()) {
        Debug::LogWarning("Ülke kodu JSON içinde bulunamadı.");
        ApplyDefaultFlag();
        return;
    }
    PlayerPrefs::SetString(PREFS_KEY, info->country);
    PlayerPrefs::Save();
    ApplyFlag(info->country);
}

void CountryFlagManager::ApplyFlag(const std::string& code) {
    for (const CountryFlag& flag : flags) {
        if (flag.countryCode == code) {
            ShowTexture(flag.flagTexture);
            Debug::Log("Bayrak değişti → " + code);
            return;
        }
    }
    Debug::LogWarning("Listede bulunamadı, default gösteriliyor: " + code);
    ApplyDefaultFlag();
}

void CountryFlagManager::ApplyDefaultFlag() {
    ShowTexture(defaultFlag);
    Debug::Log("Default bayrak gösterildi.");
}

void CountryFlagManager::ShowTexture(const TexturePtr& texture) {
    if (!targetRenderer) {
        Debug::LogError("CountryFlagManager has no targetRenderer; set the flag's renderer in the scene.");
        return;
    }
    targetRenderer->material()->mainTexture = texture;
}
