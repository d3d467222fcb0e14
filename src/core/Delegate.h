#pragma once
// A handler bound to one receiver and one of its operations (or to a free function).
// Two delegates are equal when they have the same receiver and the same operation, so a
// component unsubscribes with a freshly bound delegate for the operation it subscribed.

#include <type_traits>
#include <utility>

namespace Torvik {

namespace Detail {

template <class Member>
struct MemberOwner;

template <class Function, class Class>
struct MemberOwner<Function Class::*> {
    using Type = Class;
};

}  // namespace Detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    /// An unbound delegate; it must not be called. Equal only to other unbound delegates.
    constexpr Delegate() noexcept = default;

    /// Binds the member function Method to receiver, which must outlive every call.
    /// The identity is taken in Method's own class, so binding through a derived-class
    /// pointer gives a delegate equal to one bound through the base.
    template <auto Method, class T>
    [[nodiscard]] static Delegate Bind(T* receiver) noexcept {
        static_assert(std::is_member_function_pointer_v<decltype(Method)>, "use Bind<&Class::Operation>(receiver)");
        using Owner = std::conditional_t<std::is_const_v<T>, const typename Detail::MemberOwner<decltype(Method)>::Type,
                                         typename Detail::MemberOwner<decltype(Method)>::Type>;
        static_assert(std::is_invocable_r_v<R, decltype(Method), Owner&, Args...>,
                      "the operation cannot take this payload (or is not const for a const receiver)");
        Owner* owner = receiver;
        return Delegate(const_cast<std::remove_const_t<Owner>*>(owner), &CallMember<Method, Owner>);
    }

    /// Binds a free (or static member) function.
    template <auto Function>
    [[nodiscard]] static Delegate Bind() noexcept {
        static_assert(std::is_invocable_r_v<R, decltype(Function), Args...>, "the function cannot take this payload");
        return Delegate(nullptr, &CallFree<Function>);
    }

    R operator()(Args... args) const { return _call(_receiver, std::forward<Args>(args)...); }

    [[nodiscard]] explicit operator bool() const noexcept { return _call != nullptr; }

    friend bool operator==(const Delegate&, const Delegate&) noexcept = default;

private:
    // One thunk per bound operation: its address stands for the operation. The call is written
    // out rather than through std::invoke so the compiler sees a direct call and inlines the
    // operation into the thunk; and the thunks are kept out of identical-code folding, which
    // would turn a thunk whose body matches its operation back into a jump to it.
    using Thunk = R (*)(void*, Args...);

    Delegate(void* receiver, Thunk call) noexcept : _receiver(receiver), _call(call) {}

    template <auto Method, class Owner>
    [[gnu::no_icf]] static R CallMember(void* receiver, Args... args) {
        return (static_cast<Owner*>(receiver)->*Method)(std::forward<Args>(args)...);
    }

    template <auto Function>
    [[gnu::no_icf]] static R CallFree(void*, Args... args) {
        return Function(std::forward<Args>(args)...);
    }

    void* _receiver = nullptr;
    Thunk _call = nullptr;
};

}  // namespace Torvik
