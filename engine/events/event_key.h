#pragma once
// The name of an event together with the arguments it carries. Broadcasting or listening
// through a key checks the argument types when the code is compiled; the bus still keys its
// listeners by the name alone, so a caller that only has a name (read from level data) meets
// the same listeners and gets the run-time check instead.

#include <concepts>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <class... A>
class EventKey {
    static_assert(sizeof...(A) <= 4, "events carry at most four arguments");
    static_assert((std::is_same_v<A, std::decay_t<A>> && ...),
                  "an event key declares its arguments as the types listeners receive by value "
                  "(no references, top-level const or arrays)");

public:
    explicit constexpr EventKey(std::string_view name) : name_(name) {}

    constexpr std::string_view Name() const { return name_; }

    // A key stands for its name wherever only a name is wanted (look-ups, traces, logs).
    constexpr operator std::string_view() const { return name_; }
    friend constexpr bool operator==(const EventKey& key, std::string_view name) {
        return key.name_ == name;
    }

private:
    std::string_view name_;
};

namespace event_key_detail {

template <class Sent, class Declared>
concept ConvertsWithoutNarrowing = std::is_convertible_v<Sent, Declared> && requires(Sent&& sent) {
    Declared{std::forward<Sent>(sent)};
};

template <class T>
inline constexpr bool kIsBool = std::is_same_v<std::remove_cvref_t<T>, bool>;

// The parameters of a callable's operator(), as the bus compares them.
template <class Op>
struct CallOperator {};
template <class C, class R, class... P>
struct CallOperator<R (C::*)(P...)> {
    using Signature = void (*)(std::decay_t<P>...);
};
template <class C, class R, class... P>
struct CallOperator<R (C::*)(P...) const> {
    using Signature = void (*)(std::decay_t<P>...);
};

}  // namespace event_key_detail

// An argument handed to a broadcast fits the declared one when it is that type, or converts
// to it implicitly without losing anything (a derived pointer or nullptr for a pointer, a
// float for a double, a lambda for a callback). A bool never stands in for a number, nor a
// number or a pointer for a bool.
template <class Sent, class Declared>
concept EventArgumentFits = std::is_same_v<std::decay_t<Sent>, Declared> ||
    (event_key_detail::ConvertsWithoutNarrowing<Sent, Declared> &&
     !event_key_detail::kIsBool<Sent> && !event_key_detail::kIsBool<Declared>);

// A member operation listens to a key when it belongs to the target's class, returns nothing
// and takes exactly the declared arguments (by value or by const reference).
template <class T, class Op, class... A>
inline constexpr bool kListenerFits = false;
template <class T, class... P, class... A>
inline constexpr bool kListenerFits<T, void (T::*)(P...), A...> =
    std::is_same_v<void (*)(std::decay_t<P>...), void (*)(A...)>;

// A closure listens to a key when its parameters are the declared arguments; a generic one
// only has to be callable with them.
template <class F, class... A>
constexpr bool ClosureFits() {
    using Callable = std::remove_cvref_t<F>;
    if constexpr (requires {
                      typename event_key_detail::CallOperator<
                          decltype(&Callable::operator())>::Signature;
                  })
        return std::is_same_v<
            typename event_key_detail::CallOperator<decltype(&Callable::operator())>::Signature,
            void (*)(A...)>;
    else
        return std::is_invocable_v<Callable&, const A&...>;
}

}  // namespace engine
