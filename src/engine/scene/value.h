// The argument a data-wired listener hands to an operation: a constant from the
// scene file, or a typed event's argument. Held as std::any with the exact type.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/scene/object_ref.h"

namespace Engine {

using Value = std::any;

// Converts a value for an operation parameter of type P. Numbers convert among
// themselves; object references become raw pointers while the target lives.
template <typename P>
std::optional<P> ValueAs(const Value& v) {
    using D = std::remove_cvref_t<P>;
    if (const D* exact = std::any_cast<D>(&v)) return *exact;
    if constexpr (std::is_arithmetic_v<D>) {
        if (const int* i = std::any_cast<int>(&v)) return static_cast<D>(*i);
        if (const float* f = std::any_cast<float>(&v)) return static_cast<D>(*f);
        if (const bool* b = std::any_cast<bool>(&v)) return static_cast<D>(*b);
    }
    if constexpr (std::is_pointer_v<D>) {
        using T = std::remove_pointer_t<D>;
        if constexpr (std::is_same_v<std::remove_cv_t<T>, SceneObject>) {
            if (const ObjectRef* r = std::any_cast<ObjectRef>(&v)) return r->Get();
        }
    }
    return std::nullopt;
}

}  // namespace Engine
