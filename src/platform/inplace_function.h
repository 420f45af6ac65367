// A callable held inside the object itself, never on the heap: tween callbacks and setters are
// created on the hot paths, so storing them must not allocate. A capture larger than the buffer
// is refused at compile time (capture a pointer to a struct instead).
//
//   InplaceFunction<void(), 48> done = [this, callback] { Hide(); callback(); };
//
// A std::function fits (32 bytes in libstdc++), but whatever it holds may have allocated already.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

template <class Signature, std::size_t Capacity>
class InplaceFunction;

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    static constexpr std::size_t kCapacity = Capacity;

    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}

    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction(F&& f) {
        static_assert(sizeof(D) <= Capacity, "capture too large for InplaceFunction: capture a pointer instead");
        static_assert(alignof(D) <= alignof(std::max_align_t), "capture over-aligned for InplaceFunction");
        static_assert(std::is_nothrow_move_constructible_v<D>, "callables must move without throwing");
        // A null pointer or an empty std::function holds nothing. (A captureless lambda also
        // converts to bool, through its function pointer, but is never empty.)
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (f == nullptr) return;
        } else if constexpr (requires(D& d) { d.operator bool(); }) {
            if (!static_cast<bool>(f)) return;
        }
        ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
        ops_ = &kOpsFor<D>;
    }

    InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    R operator()(Args... args) { return ops_->invoke(buffer_, std::forward<Args>(args)...); }

    /// Destroys the held callable (and what it captured).
    void Reset() {
        if (!ops_) return;
        ops_->destroy(buffer_);
        ops_ = nullptr;
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* to, void* from);
        void (*destroy)(void*);
    };

    template <class D>
    static constexpr Ops kOpsFor{
        [](void* p, Args&&... args) -> R { return (*static_cast<D*>(p))(std::forward<Args>(args)...); },
        [](void* to, void* from) { ::new (to) D(std::move(*static_cast<D*>(from))); },
        [](void* p) { static_cast<D*>(p)->~D(); },
    };

    void MoveFrom(InplaceFunction& other) {
        if (!other.ops_) return;
        other.ops_->move(buffer_, other.buffer_);
        ops_ = other.ops_;
        other.Reset();
    }

    alignas(std::max_align_t) unsigned char buffer_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace platform
