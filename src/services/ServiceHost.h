#pragma once

#include "platform/AnalyticsJournal.h"
#include "platform/JsonLinesAnalyticsSink.h"
#include "platform/LocalGameService.h"
#include "platform/RecordingAnalyticsSink.h"
#include "platform/SqliteAnalyticsSink.h"

namespace services {

// The desktop's game service and the two analytics back ends, in the data folder, for the life of the game
// scene: it hands them to the game state and the analytics when it is made and takes them back when it goes.
// The last events that reached the sinks stay in a journal for the script runner. The game service's answers
// come at each frame's end.
class ServiceHost {
public:
    // How many of the last analytics events the journal keeps.
    static constexpr std::size_t kJournalSize = 20;

    ServiceHost();
    ServiceHost(const ServiceHost&) = delete;
    ServiceHost& operator=(const ServiceHost&) = delete;
    ~ServiceHost();

    platform::LocalGameService& GameService() { return gameService; }
    const platform::AnalyticsJournal& Journal() const { return journal; }

private:
    platform::LocalGameService gameService;
    platform::JsonLinesAnalyticsSink engineAnalytics;
    platform::SqliteAnalyticsSink appAnalytics;
    platform::AnalyticsJournal journal{kJournalSize};
    platform::RecordingAnalyticsSink engineTap{"engine", journal, &engineAnalytics};
    platform::RecordingAnalyticsSink appTap{"app", journal, &appAnalytics};
    int frameEnd = 0;
};

}  // namespace services
