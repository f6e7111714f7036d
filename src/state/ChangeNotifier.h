// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace mirelo {

// Ends an observation when destroyed (or cancelled). Move-only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel() {
        if (cancel_) {
            std::exchange(cancel_, {})();
        }
    }

private:
    std::function<void()> cancel_;
};

// Tells observers that an object is about to change. Main thread only.
class ChangeNotifier {
public:
    // `willChange` runs just before every change, until the subscription ends. It may outlive
    // the notifier harmlessly.
    [[nodiscard]] Subscription subscribe(std::function<void()> willChange) {
        const int id = nextId_++;
        (*observers_)[id] = std::move(willChange);
        return Subscription([weak = std::weak_ptr(observers_), id] {
            if (const auto observers = weak.lock()) {
                observers->erase(id);
            }
        });
    }

    // Calls every observer in the order they subscribed. One that unsubscribes meanwhile is not
    // called afterwards.
    void notify() {
        const auto snapshot = *observers_;
        for (const auto& [id, willChange] : snapshot) {
            if (observers_->contains(id)) {
                willChange();
            }
        }
    }

private:
    using Observers = std::map<int, std::function<void()>>;
    std::shared_ptr<Observers> observers_ = std::make_shared<Observers>();
    int nextId_ = 0;
};

// A value whose every write, also of the value already held, is announced just before it
// happens.
template <typename T>
class Published {
public:
    Published(ChangeNotifier& notifier, T initial)
        : notifier_(notifier), value_(std::move(initial)) {}

    const T& get() const { return value_; }
    void set(T value) {
        notifier_.notify();
        value_ = std::move(value);
    }
    // Changes the value in place, announced like a write.
    template <typename Change>
    void modify(Change&& change) {
        notifier_.notify();
        std::forward<Change>(change)(value_);
    }

private:
    ChangeNotifier& notifier_;
    T value_;
};

} // namespace mirelo
