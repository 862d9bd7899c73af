#include "platform/media/Button.h"

#include "platform/media/UISystem.h"

namespace updraft {

Button::~Button() {
    if (UISystem* ui = UISystem::current()) {
        ui->forget(*this);
    }
}

void Button::onDeactivated() {
    if (UISystem* ui = UISystem::current()) {
        ui->forget(*this);
    }
}

void Button::click() {
    // A binding may destroy this button or load another screen; the copy keeps the list intact.
    const std::vector<Binding> calls = onClick;
    for (const Binding& b : calls) {
        b.invoke();
    }
}

bool Button::pressed() const {
    const UISystem* ui = UISystem::current();
    return ui != nullptr && ui->pressedButton() == this;
}

} // namespace updraft
