#pragma once

#include "platform/AdNetwork.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ads_testing {

// An advert network for tests: loads complete at once or when the test says so, fill is a switch, and an
// advert on screen stays until the test closes it, watched to the end or not. Events are queued, from any
// thread, and reach their handlers only in DeliverEvents, as a real network's do.
class FakeAdNetwork : public platform::AdNetwork {
public:
    // One advert as the network keeps it; it outlives the game's handle while it is on screen.
    struct Record {
        Kind kind;
        std::string unitId;
        platform::AdEvents events;
        bool loading = false;
        bool loaded = false;
        bool shown = false;
    };

    // Whether a load completes at once (else on CompleteLoads) and whether it fills.
    bool loadAtOnce = true;
    bool fill = true;
    // What AdaptiveBannerHeight reports.
    int bannerHeight = 0;

    void Initialize(const std::string& appId, std::function<void()> done) override;
    std::unique_ptr<platform::Advert> CreateAdvert(Kind kind, const std::string& unitId,
                                                   platform::AdEvents events) override;
    int AdaptiveBannerHeight() const override { return bannerHeight; }
    std::unique_ptr<platform::Banner> CreateBanner(const std::string& unitId, int height,
                                                   platform::AdEvents events) override;
    void DeliverEvents() override;

    // Queues an event; safe from any thread.
    void Post(std::function<void()> event);
    // Completes every load under way, filled or not as `fill` says.
    void CompleteLoads();
    // Ends the advert on screen: a rewarded one watched to the end earns its reward before it closes.
    void Close(bool watched);

    // The advert on screen, if any.
    const std::shared_ptr<Record>& OnScreen() const { return onScreen; }
    // Every advert made, in order, and the application ids the network was set up with.
    const std::vector<std::shared_ptr<Record>>& Adverts() const { return adverts; }
    const std::vector<std::string>& Initialized() const { return initialized; }
    // The banners made (their heights) and how many were destroyed.
    const std::vector<int>& Banners() const { return banners; }
    int DestroyedBanners() const { return destroyedBanners; }

    // Starts the load of `record`.
    void Load(const std::shared_ptr<Record>& record);
    // Shows `record`, or refuses with failedToShow.
    void Show(const std::shared_ptr<Record>& record);
    void DestroyBanner() { ++destroyedBanners; }

private:
    void Finish(const std::shared_ptr<Record>& record);

    std::mutex queueLock;
    std::vector<std::function<void()>> queue;
    std::vector<std::shared_ptr<Record>> adverts;
    std::vector<std::shared_ptr<Record>> pending;
    std::shared_ptr<Record> onScreen;
    std::vector<std::string> initialized;
    std::vector<int> banners;
    int destroyedBanners = 0;
};

}  // namespace ads_testing
