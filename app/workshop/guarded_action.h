// No C++ exception may unwind through Qt's event handling. Every handler
// of the workshop's controls runs guarded: an exception that escapes it
// (in practice, running out of memory for a very large table, template or
// pattern) ends that action and is said in the tab's status label, and the
// window goes on.
//
//   connect(ui_->saveCsvButton, &QPushButton::clicked, this,
//           Guarded(ui_->profileStatus, [this] { SaveCsv(); }));
//   RunGuarded(ui_->estimatesProblem, [this] { Recompute(); });
#pragma once

#include <QLabel>
#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace parcyl::workshop {

// Says in `status` that the action failed, and why.
void ShowActionFailure(QLabel* status, const std::exception* error) noexcept;

inline void RunGuarded(QLabel* status, const std::function<void()>& action) noexcept {
  try {
    action();
  } catch (const std::exception& error) {
    ShowActionFailure(status, &error);
  } catch (...) {
    ShowActionFailure(status, nullptr);
  }
}

// `action` as a slot that runs guarded. It takes the signal's arguments
// that `action` takes: the constraint lets Qt find how many that is.
template <class Action>
auto Guarded(QLabel* status, Action action) {
  return [ status, action = std::move(action) ]<class... Args>(
      Args && ... args) noexcept requires std::invocable<const Action&, Args...> {
    RunGuarded(status, [&] { action(std::forward<Args>(args)...); });
  };
}

}  // namespace parcyl::workshop
