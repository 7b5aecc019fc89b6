// The answer a service owes its caller: what to run and the object it belongs to. A service sends it
// through the dispatcher; it runs in a later frame only while its owner still exists.
#pragma once

#include <concepts>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"
#include "services/service_dispatcher.h"

namespace qv {

template <class... A>
class Reply {
 public:
  using Function = std::function<void(A...)>;

  /// An empty answer: sending it does nothing.
  Reply() = default;

  /// Calls `method` on `owner`, which is looked up afresh when the answer arrives:
  /// `Reply<bool>(this, &MenuLogic::SettingsSignInCallback)`.
  template <class T, class M>
    requires std::derived_from<T, Object> && std::is_member_function_pointer_v<M> &&
             std::is_invocable_v<M, T*, A...>
  Reply(T* owner, M method) : to_(Recipient::Of(owner)) {
    fn_ = [ref = Ref<T>(owner), method](A... args) {
      if (T* t = ref.Get()) std::invoke(method, t, std::forward<A>(args)...);
    };
  }

  /// Calls `fn` only while `owner` exists; `fn` may use the owner (it is alive whenever fn runs).
  Reply(const Object* owner, Function fn) : to_(Recipient::Of(owner)), fn_(std::move(fn)) {}

  /// An answer that belongs to no object (a static handler, a test).
  static Reply Unowned(Function fn) {
    Reply r;
    r.to_ = Recipient::Nobody();
    r.fn_ = std::move(fn);
    return r;
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  const Recipient& recipient() const { return to_; }
  /// Whether sending would still reach someone.
  bool Reachable() const { return fn_ && to_.Reachable(); }

  /// Queues the answer for the next frame.
  void Send(A... args) const { SendAfter(1, std::forward<A>(args)...); }
  /// Queues the answer for `frames` frames from now (at least 1).
  void SendAfter(int frames, A... args) const {
    if (!fn_) return;
    if (ServiceDispatcher* d = ServiceDispatcher::Current())
      d->Post(to_, Bind(std::forward<A>(args)...), frames);
  }
  /// Queues the answer for the first frame after `seconds` of unscaled time.
  void SendAfterSeconds(double seconds, A... args) const {
    if (!fn_) return;
    if (ServiceDispatcher* d = ServiceDispatcher::Current())
      d->PostAfterSeconds(to_, Bind(std::forward<A>(args)...), seconds);
  }
  /// Runs the answer now (for a dispatcher task that already waited), if its owner exists.
  void Call(A... args) const {
    if (Reachable()) fn_(std::forward<A>(args)...);
  }

 private:
  std::function<void()> Bind(A... args) const {
    return [fn = fn_, tuple = std::make_tuple(std::decay_t<A>(std::forward<A>(args))...)]() mutable {
      std::apply(fn, std::move(tuple));
    };
  }

  Recipient to_;
  Function fn_;
};

}  // namespace qv
