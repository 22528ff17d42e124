#pragma once

#include <QWidget>
#include <cstddef>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace velmor {

// The error boundary of the screens. A store failure inside a slot (a read while another
// workstation holds the database, a refused write) ends that slot and is shown to the user in
// the message module, with the store's text; it never reaches Qt's event loop. Every slot of
// the shared designs and of the screens is connected through it:
//
//   connect(txtPostal, &QLineEdit::textChanged, this, guarded(this, [this](const QString& t) {
//       ...reads the store...
//   }));
//
// or runs its body through guard(this, [&] { ... }) where it is not a connection.

// Shows a failure that a slot did not handle (the store's text for a StoreError).
void showFailure(QWidget* owner, const std::exception& e);

// Runs `f` now; false when it failed (the failure was shown).
template <class F> bool guard(QWidget* owner, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        showFailure(owner, e);
        return false;
    }
}

namespace detail {
// Calls `f` with as many of the signal's arguments, from the first, as it takes.
template <std::size_t N, class F, class Tuple> void callWithFirst(F& f, Tuple& args) {
    auto call = [&]<std::size_t... I>(std::index_sequence<I...>) {
        if constexpr (std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>...>)
            std::invoke(f, std::get<I>(args)...);
        else if constexpr (N > 0)
            callWithFirst<N - 1>(f, args);
        else
            static_assert(N > 0, "the slot takes arguments that the signal does not give");
    };
    call(std::make_index_sequence<N>{});
}
} // namespace detail

// A slot that runs `f` inside the boundary (for connect()).
template <class F> auto guarded(QWidget* owner, F f) {
    return [owner, f = std::move(f)](auto&&... args) mutable {
        guard(owner, [&] {
            auto tuple = std::forward_as_tuple(std::forward<decltype(args)>(args)...);
            detail::callWithFirst<sizeof...(args)>(f, tuple);
        });
    };
}

} // namespace velmor
