#pragma once

#include "platform/services/Host.h"
#include "platform/services/Overlay.h"
#include "platform/services/RatePrompt.h"
#include "platform/services/ServiceDb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace updraft {

struct RatePromptRules {
    int minEvents = 3;
    int minStarts = 2;
    int minDays = 0;
    std::string storeUrl = "https://updraft.example/store";
    // The current day as a day number; empty means the UTC day of the system clock.
    std::function<std::int64_t()> today;
};

// A rate prompt kept on the device. Each instance is one start of the app; the services file counts
// starts, custom events and the day of the first start. The prompt appears at most once per start,
// when the rules' minimums are reached, until the player rates the game or declines for good.
class LocalRatePrompt : public RatePrompt {
public:
    LocalRatePrompt(const std::string& dbPath, Host& host, RatePromptRules rules = {});

    void showIfConditionsMet() override;
    void countCustomEvent() override;

    std::vector<Overlay*> overlays() override { return {&prompt_}; }
    const Overlay& prompt() const { return prompt_; }

    std::int64_t events() const { return events_; }
    // Times the game asked the prompt to show itself in this start of the app.
    int asks() const { return asks_; }
    std::int64_t starts() const { return starts_; }
    bool conditionsMet() const;

private:
    enum class Decision : std::int64_t { Undecided = 0, Rated = 1, Declined = 2 };

    std::int64_t today() const;
    void countStart();
    void load();
    void decide(Decision decision);
    void buildPrompt();
    void rateNow();

    ServiceDb db_;
    Host& host_;
    RatePromptRules rules_;
    std::int64_t events_ = 0;
    std::int64_t starts_ = 0;
    std::int64_t firstDay_ = 0;
    Decision decision_ = Decision::Undecided;
    bool shownThisStart_ = false;
    int asks_ = 0;
    Overlay prompt_;
};

} // namespace updraft
