#pragma once

#include "PowerUpTestWorld.h"
#include "game/player/Face.h"

#include <array>
#include <string>
#include <vector>

namespace updraft::test {

constexpr int kExplosionKind = 9;

// A face with its ten sets of three moods and the two decorations, all hidden, on its own trigger area.
struct FaceRig {
    FaceRig(World& world, WorldObject* parent, bool traffic) {
        holder = world.createObject("Face", parent);
        // Built inactive, so that its fields are set before it is created, as a screen file sets them.
        holder->setActive(false);
        holder->setTag("Face");
        holder->addComponent<CircleArea>()->radius = 0.5f;
        face = holder->addComponent<Face>();
        face->anotherTrFaces = traffic;
        std::array<std::vector<WorldObject*>*, Face::kStyles> fields{
            &face->faces01, &face->faces02, &face->faces03, &face->faces04, &face->faces05,
            &face->faces06, &face->faces07, &face->faces08, &face->faces09, &face->faces10};
        for (int s = 0; s < Face::kStyles; ++s) {
            for (const char* mood : {"Rest", "Confident", "Fright"}) {
                WorldObject* o = world.createObject("Style" + std::to_string(s) + mood, holder);
                o->setActive(false);
                sets[static_cast<size_t>(s)].push_back(o);
            }
            *fields[static_cast<size_t>(s)] = sets[static_cast<size_t>(s)];
        }
        for (const char* name : {"Crown", "Hat"}) {
            WorldObject* o = world.createObject(name, holder);
            o->setActive(false);
            face->premiumFace.push_back(o);
        }
        holder->setActive(true);
    }

    // The mood of the style's set that shows, or -1 when none or more than one does.
    int shown(int style) const {
        int found = -1;
        for (int m = 0; m < 3; ++m) {
            if (sets[static_cast<size_t>(style)][static_cast<size_t>(m)]->activeSelf()) {
                if (found != -1) {
                    return -1;
                }
                found = m;
            }
        }
        return found;
    }
    // Moods shown across every set.
    int shownCount() const {
        int n = 0;
        for (const auto& set : sets) {
            for (const WorldObject* o : set) {
                n += o->activeSelf();
            }
        }
        return n;
    }
    bool decoration(int i) const { return face->premiumFace[static_cast<size_t>(i)]->activeSelf(); }

    WorldObject* holder = nullptr;
    Face* face = nullptr;
    std::array<std::vector<WorldObject*>, Face::kStyles> sets;
};

// The player's balloon with its shield, thorns and pool, wearing a face of the stored style.
class FaceWorld {
public:
    explicit FaceWorld(int style) {
        p.w.game.prefs.setInt(PrefKeys::Style, style);
        rig = std::make_unique<FaceRig>(p.world(), &p.w.game.balloon->object(), false);
        p.frames(1);
    }
    World& world() { return p.world(); }
    Face* face() const { return rig->face; }
    long explosionsAt(Vec3 position) const { return p.activeAt(kExplosionKind, position); }

    PowerUpWorld p;
    std::unique_ptr<FaceRig> rig;
};

} // namespace updraft::test
