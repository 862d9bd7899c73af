/*
 * Answers each question about a view by reaching the JSON value through JsonAccess and asking the
 * library, so a value is copied only when one of the reading calls returns it.
 */
#include "platform/data/JsonView.h"

#include "platform/data/JsonAccess.h"

namespace updraft {

bool JsonView::isNull() const {
    return JsonAccess::json(*this).is_null();
}

bool JsonView::isBool() const {
    return JsonAccess::json(*this).is_boolean();
}

// Goes by how the number is written: 3 is an integer, 3.0 is not.
bool JsonView::isInteger() const {
    return JsonAccess::json(*this).is_number_integer();
}

bool JsonView::isNumber() const {
    return JsonAccess::json(*this).is_number();
}

bool JsonView::isString() const {
    return JsonAccess::json(*this).is_string();
}

bool JsonView::isArray() const {
    return JsonAccess::json(*this).is_array();
}

bool JsonView::isObject() const {
    return JsonAccess::json(*this).is_object();
}

// The library's own size() is 1 for a string or a number, hence the test.
std::size_t JsonView::size() const {
    const nlohmann::json& value = JsonAccess::json(*this);
    return value.is_array() || value.is_object() ? value.size() : 0;
}

JsonView JsonView::operator[](std::size_t index) const {
    return JsonAccess::view(JsonAccess::json(*this)[index]);
}

bool JsonView::asBool() const {
    return JsonAccess::json(*this).get<bool>();
}

// The library converts between number kinds, so 2.7 would come back as 2, while a string throws.
int JsonView::asInt() const {
    return JsonAccess::json(*this).get<int>();
}

float JsonView::asFloat() const {
    return JsonAccess::json(*this).get<float>();
}

std::string JsonView::asString() const {
    return JsonAccess::json(*this).get<std::string>();
}

} // namespace updraft
