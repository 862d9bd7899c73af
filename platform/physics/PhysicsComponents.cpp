#include "platform/physics/PhysicsComponents.h"

#include "platform/data/Registry.h"
#include "platform/physics/BoxArea.h"
#include "platform/physics/CapsuleArea.h"
#include "platform/physics/CircleArea.h"

namespace updraft {

namespace {
template <class T>
ClassBuilder<T> addArea(Registry& r, const std::string& name) {
    // `offset` lives on the base class, so its member pointer is converted to the area's own.
    return r.add<T>(name).template field<Vec3>("offset", &T::offset);
}
} // namespace

void registerPhysicsComponents(Registry& registry) {
    addArea<CircleArea>(registry, "CircleArea").field("radius", &CircleArea::radius);
    addArea<BoxArea>(registry, "BoxArea").field("size", &BoxArea::size);
    addArea<CapsuleArea>(registry, "CapsuleArea")
        .field("size", &CapsuleArea::size)
        .field("horizontal", &CapsuleArea::horizontal);
}

} // namespace updraft
