#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The answer of a listener that may stop the action it is told about: Stop from any listener stops it.
enum class Verdict { Proceed, Stop };

namespace detail {

// The listeners of one signal. Shared with the connections, so a connection outliving its signal is harmless;
// entries dropped while the list is being called are only marked, and removed once no call is running.
class SlotListBase {
public:
    virtual ~SlotListBase() = default;
    // Takes listener `id` out; safe while the list is being called, also from inside that listener.
    virtual void Drop(std::uint64_t id) = 0;
};

template <typename Fn> class SlotList final : public SlotListBase {
public:
    struct Slot {
        std::uint64_t id;
        bool live;
        std::function<Fn> fn;
    };

    void Drop(std::uint64_t id) override {
        for (auto& slot : slots) {
            if (slot.id == id) slot.live = false;
        }
        dropped = true;
        Compact();
    }

    // Removes dropped entries unless a call is running (a deque keeps the running listener where it is).
    void Compact() {
        if (running > 0 || !dropped) return;
        std::erase_if(slots, [](const Slot& slot) { return !slot.live; });
        dropped = false;
    }

    std::deque<Slot> slots;
    std::uint64_t nextId = 1;
    int running = 0;
    bool dropped = false;
};

}  // namespace detail

// The tie of one listener to a signal, held by the listener's owner: the listener is called until the
// connection is disconnected or destroyed. Move-only; an empty connection does nothing.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SlotListBase> slots, std::uint64_t slotId) : list(std::move(slots)), id(slotId) {}
    Connection(Connection&& other) noexcept : list(std::move(other.list)), id(other.id) { other.list.reset(); }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            list = std::move(other.list);
            id = other.id;
            other.list.reset();
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    // Stops the listener being called; nothing when already disconnected or the signal is gone.
    void Disconnect() {
        if (auto locked = list.lock()) locked->Drop(id);
        list.reset();
    }

    // True while the listener is tied to a living signal.
    bool Connected() const { return !list.expired(); }

private:
    std::weak_ptr<detail::SlotListBase> list;
    std::uint64_t id = 0;
};

template <typename Fn> class Signal;

// How a lower layer tells a higher one that something happened: the higher one connects a listener and keeps
// the connection as long as it wants to hear. Listeners are called in the order they connected; one connected
// during a call is first called at the next one, one disconnected during a call is not called again.
// A signal whose listeners answer a Verdict (Signal<Verdict(int)>) reports Stop when any of them answered Stop;
// every listener is asked either way.
template <typename R, typename... Args> class Signal<R(Args...)> {
    static_assert(std::is_void_v<R> || std::is_same_v<R, Verdict>, "listeners answer nothing or a Verdict");

public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Ties `listener` to this signal for as long as the returned connection lives.
    [[nodiscard]] Connection Connect(std::function<R(Args...)> listener) {
        const std::uint64_t id = list->nextId++;
        list->slots.push_back({id, true, std::move(listener)});
        return Connection(list, id);
    }

    // Calls every connected listener with `args`.
    R Emit(Args... args) {
        // Held for the call, so a listener that destroys the signal's owner does not pull the list away.
        const auto keep = list;
        ++keep->running;
        const std::size_t count = keep->slots.size();
        bool stop = false;
        for (std::size_t i = 0; i < count; ++i) {
            auto& slot = keep->slots[i];
            if (!slot.live) continue;
            if constexpr (std::is_void_v<R>) {
                slot.fn(args...);
            } else {
                stop = (slot.fn(args...) == Verdict::Stop) || stop;
            }
        }
        --keep->running;
        keep->Compact();
        if constexpr (!std::is_void_v<R>) return stop ? Verdict::Stop : Verdict::Proceed;
    }

    // True when no listener is connected.
    bool Empty() const {
        for (const auto& slot : list->slots) {
            if (slot.live) return false;
        }
        return true;
    }

private:
    std::shared_ptr<detail::SlotList<R(Args...)>> list = std::make_shared<detail::SlotList<R(Args...)>>();
};

// The connections of one owner, all let go together when it goes (or on Clear).
class Connections {
public:
    // Ties `listener` to `signal` for as long as this set lives.
    template <typename Fn, typename F> void Listen(Signal<Fn>& signal, F&& listener) {
        connections.push_back(signal.Connect(std::forward<F>(listener)));
    }
    // Keeps a connection made elsewhere.
    void Keep(Connection connection) { connections.push_back(std::move(connection)); }
    // Lets every connection go.
    void Clear() { connections.clear(); }

private:
    std::vector<Connection> connections;
};

}  // namespace engine
