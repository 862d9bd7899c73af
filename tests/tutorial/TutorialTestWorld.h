/*
 * Builds the tutorial's world on top of a PowerUpWorld and gives tests short ways to drive and
 * read it. The constructor wires the scheduler, the pop-up line and the tutorial, then runs one
 * frame so that the tutorial's first-frame set-up is done before a test begins. Tests then let
 * time pass or call waveDue, and read the outcome through shownWarning, hint and enemies.
 */
#pragma once

#include "game/hazards/DifficultyController.h"
#include "game/hazards/ObstacleSpawner.h"
#include "game/tutorial/HowToPlay.h"
#include "game/tutorial/InfoTextPopUp.h"
#include "platform/media/Text.h"
#include "player/PowerUpTestWorld.h"

#include <string>
#include <vector>

namespace updraft::test {

// The tutorial's run: the balloon with its shield and thorns, the pool, the item spawner, the scheduler
// with its warning signs, the difficulty ramp, the pop-up line and the tutorial itself with its hint.
// The balloon hovers in place; the test moves it. The engine level stored is 7, so the tutorial's
// override shows.
class TutorialWorld {
public:
    TutorialWorld() {
        // Stored before any frame of the tutorial runs, so that its first frame has a different
        // level to override.
        p.w.game.prefs.setInt(PrefKeys::EngineLvl, 7);
        buildScheduler();
        buildPopUp();
        buildTutorial();
        p.frames(1);
        hideWarnings();
    }

    World& world() { return p.world(); }
    void frames(int n) { p.frames(n); }
    void seconds(float s) { p.seconds(s); }
    void placeBalloon(Vec3 at) { p.w.game.placeBalloon(at); }

    // The warning sign shown, as "top 2" or "left 0", or "" when none or several are shown.
    std::string shownWarning() const {
        // Both lists are counted together, so one top sign and one left sign shown at once give ""
        // and an unwanted extra sign fails the test. The right-hand signs are not looked at.
        std::string found;
        int n = 0;
        for (const auto& [name, list] :
             {std::pair<const char*, const std::vector<WorldObject*>*>{"top", &spawner->warningsTop},
              {"left", &spawner->warningsLeft}}) {
            for (size_t i = 0; i < list->size(); ++i) {
                if ((*list)[i]->activeSelf()) {
                    found = std::string(name) + " " + std::to_string(i);
                    ++n;
                }
            }
        }
        return n == 1 ? found : "";
    }
    void hideWarnings() {
        for (auto* list : {&spawner->warningsTop, &spawner->warningsLeft}) {
            for (WorldObject* o : *list) {
                o->setActive(false);
            }
        }
    }
    // Brings the wave of that number on the next frame.
    void waveDue(int number) {
        // The wave itself counts changeAtackNum up, so it is set one lower: waveDue(5) stores 4
        // and the next frame makes it 5. The timer is put just past the 6 s between waves, and old
        // signs are hidden so that shownWarning sees this wave's alone.
        tutorial->changeAtackNum = number - 1;
        tutorial->enemyTimer = 6.01f;
        hideWarnings();
        frames(1);
    }
    // Enemies (pool kind 0, which stand still here) waiting at the three positions.
    long enemies() const {
        long n = 0;
        for (const WorldObject* at : positions) {
            n += p.activeAt(0, at->position());
        }
        return n;
    }
    std::string hint() const { return hintAnim->currentState(); }

    // Holds the world that the pointers below lead into. The build methods fill them in, and they
    // own nothing.
    PowerUpWorld p;
    ObstacleSpawner* spawner = nullptr;
    DifficultyController* difficulty = nullptr;
    InfoTextPopUp* popUp = nullptr;
    Text* popUpText = nullptr;
    HowToPlay* tutorial = nullptr;
    Animator* hintAnim = nullptr;
    std::vector<WorldObject*> positions;

private:
    WorldObject* child(WorldObject* parent, const std::string& name, Vec3 at, bool active = true) {
        WorldObject* o = world().createObject(name, parent);
        o->setPosition(at);
        o->setActive(active);
        return o;
    }
    static AnimatorState state(const std::string& name) {
        AnimatorState s;
        s.name = name;
        s.length = 1.0f;
        s.loop = true;
        return s;
    }
    void buildScheduler() {
        WorldObject* o = world().createObject("Scheduler");
        spawner = o->addComponent<ObstacleSpawner>();
        // Index 0 to 2 runs left to right for the top places (x = -1.5, 0, 1.5) and downward for
        // the side places (y = 2.4, 0.8, -0.8), so "left 2" is the lowest row. The signs start
        // inactive.
        for (int i = 0; i < 3; ++i) {
            const float f = static_cast<float>(i);
            const std::string n = std::to_string(i);
            spawner->topPositions.push_back(child(o, "Top" + n, {-1.5f + 1.5f * f, 6.0f, 0.0f}));
            spawner->leftPositions.push_back(child(o, "Left" + n, {-4.0f, 2.4f - 1.6f * f, 0.0f}));
            spawner->rightPositions.push_back(child(o, "Right" + n, {4.0f, 2.4f - 1.6f * f, 0.0f}));
            spawner->warningsTop.push_back(child(o, "WarnTop" + n, {}, false));
            spawner->warningsLeft.push_back(child(o, "WarnLeft" + n, {}, false));
            spawner->warningsRight.push_back(child(o, "WarnRight" + n, {}, false));
        }
        spawner->cycleLenghtTop = 2.0f;
        difficulty = world().createObject("Difficulty")->addComponent<DifficultyController>();
        difficulty->diffTime = 90.0f;
    }
    void buildPopUp() {
        WorldObject* o = world().createObject("PopUp");
        // Components on an active object are activated as soon as they are added, so the object
        // stays off until anim and text are set.
        o->setActive(false);
        popUpText = o->addComponent<Text>();
        Animator* a = o->addComponent<Animator>();
        a->states = {state("Hidden"), state("PopUp"), state("PopUpLong")};
        popUp = o->addComponent<InfoTextPopUp>();
        popUp->anim = a;
        popUp->text = popUpText;
        o->setActive(true);
    }
    void buildTutorial() {
        WorldObject* o = world().createObject("Tutorial");
        // Off while it is wired, as with the pop-up. The hint and the positions are its children,
        // so they wait with it.
        o->setActive(false);
        WorldObject* hintObject = world().createObject("Hint", o);
        hintAnim = hintObject->addComponent<Animator>();
        hintAnim->states = {state("Hidden"), state("Left"), state("Right"),
                            state("Up"),     state("Down"), state("DoubleTap")};
        tutorial = o->addComponent<HowToPlay>();
        // The order must be above 0 so that the tutorial's first frame comes after the balloon's
        // and the difficulty ramp's, and its values are the ones that remain.
        tutorial->setOrder(1);
        tutorial->anim = hintAnim;
        tutorial->balloon = &p.w.game.balloon->object();
        tutorial->balloonCollider = p.w.hitArea;
        for (int i = 0; i < 3; ++i) {
            // The same three columns as the scheduler's top places, a little lower. Index 1 is the
            // middle one, where the tests look for the thorn and shield items.
            positions.push_back(
                child(o, "Position" + std::to_string(i), {-1.5f + 1.5f * static_cast<float>(i), 5.6f, 0.0f}));
        }
        tutorial->positions = positions;
        // Starts off so that a test can see the tutorial turn it on in the shield step.
        p.w.hitArea->setEnabled(false);
        p.w.collisions->howToPlay = true;
        o->setActive(true);
    }
};

} // namespace updraft::test
