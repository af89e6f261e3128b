/*
 * Plays an advert network in memory: adverts load, show and close by changing their records, and
 * each outcome is queued as an event. The state changes at once, but the game hears of it only
 * when DeliverEvents runs the queue. An advert goes from loading to loaded to shown, and can be
 * shown only once. The test decides when and whether loads succeed, and ends the advert on screen
 * itself through Close.
 */
#include "ads/FakeAdNetwork.h"

#include <utility>

namespace ads_testing {
namespace {

// The game's handle on one advert of the fake network.
class FakeAdvert : public platform::Advert {
public:
    // The network is held by reference and must outlive the handle. The record is shared, so
    // queued events and tests can use it after the handle is gone.
    FakeAdvert(FakeAdNetwork& owner, std::shared_ptr<FakeAdNetwork::Record> advert)
        : network(owner), record(std::move(advert)) {}
    void Load() override { network.Load(record); }
    bool IsLoaded() const override { return record->loaded && !record->shown; }
    void Show() override { network.Show(record); }

private:
    FakeAdNetwork& network;
    std::shared_ptr<FakeAdNetwork::Record> record;
};

// The game's handle on a banner of the fake network.
class FakeBanner : public platform::Banner {
public:
    FakeBanner(FakeAdNetwork& owner, platform::AdEvents raised) : network(owner), events(std::move(raised)) {}
    void Load() override {
        // The callback is copied into the event, which can then run even if the banner has been
        // dropped by that time.
        if (network.fill) network.Post([loaded = events.loaded] { if (loaded) loaded(); });
        else network.Post([failed = events.failedToLoad] { if (failed) failed("No fill"); });
    }
    void Destroy() override { network.DestroyBanner(); }

private:
    FakeAdNetwork& network;
    platform::AdEvents events;
};

}  // namespace

void FakeAdNetwork::Initialize(const std::string& appId, std::function<void()> done) {
    initialized.push_back(appId);
    Post(std::move(done));
}

std::unique_ptr<platform::Advert> FakeAdNetwork::CreateAdvert(Kind kind, const std::string& unitId,
                                                              platform::AdEvents events) {
    auto record = std::make_shared<Record>(Record{kind, unitId, std::move(events)});
    // Records are kept for good, so their number counts the adverts ever created.
    adverts.push_back(record);
    return std::make_unique<FakeAdvert>(*this, record);
}

std::unique_ptr<platform::Banner> FakeAdNetwork::CreateBanner(const std::string&, int height,
                                                              platform::AdEvents events) {
    banners.push_back(height);
    return std::make_unique<FakeBanner>(*this, std::move(events));
}

void FakeAdNetwork::Post(std::function<void()> event) {
    std::lock_guard lock(queueLock);
    queue.push_back(std::move(event));
}

void FakeAdNetwork::DeliverEvents() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(queueLock);
        // The queue is emptied under the lock but run outside it, so a handler may call Post
        // itself. What it posts waits for the next delivery.
        due.swap(queue);
    }
    // Empty functions are allowed in the queue, for instance when Initialize was given no
    // callback.
    for (auto& event : due)
        if (event) event();
}

void FakeAdNetwork::Load(const std::shared_ptr<Record>& record) {
    record->loading = true;
    if (loadAtOnce) Finish(record);
    else pending.push_back(record);
}

void FakeAdNetwork::CompleteLoads() {
    auto due = std::move(pending);
    pending.clear();
    for (const auto& record : due) Finish(record);
}

void FakeAdNetwork::Finish(const std::shared_ptr<Record>& record) {
    record->loading = false;
    // The fill switch is read when the load finishes, not when it starts, so a test can still
    // change the outcome of a pending load.
    record->loaded = fill;
    if (fill) Post([record] { if (record->events.loaded) record->events.loaded(); });
    else Post([record] { if (record->events.failedToLoad) record->events.failedToLoad("No fill"); });
}

void FakeAdNetwork::Show(const std::shared_ptr<Record>& record) {
    if (!record->loaded || record->shown || onScreen) {
        // The reason is fixed at the time of the call, because the advert on screen may be closed
        // before the event is delivered.
        Post([record, busy = onScreen != nullptr] {
            if (record->events.failedToShow) record->events.failedToShow(busy ? "Another advert is showing" : "Not loaded");
        });
        return;
    }
    record->shown = true;
    onScreen = record;
    Post([record] { if (record->events.opening) record->events.opening(); });
}

void FakeAdNetwork::Close(bool watched) {
    if (!onScreen) return;
    // The screen is free as soon as this returns, before the game has heard of the closing.
    std::shared_ptr<Record> record = std::move(onScreen);
    onScreen.reset();
    // The reward is queued ahead of the closed event, so the game grants first and then handles
    // the closing.
    if (watched && record->kind == Kind::Rewarded)
        Post([record] { if (record->events.earnedReward) record->events.earnedReward(1.0, "Reward"); });
    Post([record] { if (record->events.closed) record->events.closed(); });
}

}  // namespace ads_testing
