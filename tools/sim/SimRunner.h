#pragma once

#include "platform/prefs/PrefStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/world/KeyGestures.h"
#include "tools/sim/Command.h"
#include "tools/sim/ExpressionEvaluator.h"
#include "tools/sim/SimInput.h"
#include "tools/sim/SimOptions.h"

#include <memory>
#include <ostream>
#include <string_view>

namespace updraft::sim {

// Runs a script against the game without a window: the app's setup (components, prefs store, local
// outside services, seeded generator), then the script's commands, frame by frame at 1/60 s.
// `print` lines go to `out`, as does a failed `expect`; script errors go to `err` as "SCRIPT:L: error: ...".
class SimRunner {
public:
    static constexpr int kPassed = 0;
    static constexpr int kExpectFailed = 1;
    static constexpr int kScriptError = 2;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    SimRunner(SimOptions options, std::ostream& out, std::ostream& err);
    SimRunner(const SimRunner&) = delete;
    SimRunner& operator=(const SimRunner&) = delete;
    ~SimRunner();

    // The exit code: kPassed, kExpectFailed at the first failed expect, kScriptError at the first error.
    int run(std::string_view script);

    World& world() { return runtime_->world(); }
    PrefStore& prefs() { return *prefs_; }

private:
    // False when an expect failed.
    bool execute(const Command& c);
    void load(int index);
    void runFrames(int64_t frames);
    void runFrame();
    void click(const Accessor& ref);
    void call(const OperationCall& call);
    void setAdsMode(AdsMode mode);
    bool expect(const Command& c);
    void screenshot(const std::string& file);
    ExpressionEvaluator evaluator() { return {world(), *prefs_}; }

    SimOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<Runtime> runtime_;
    SimInput input_;
    KeyGestures keys_;
    bool started_ = false;
};

} // namespace updraft::sim
