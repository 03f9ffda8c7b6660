/*
 * Creates the analytics client once the configuration reports the AIR environment, and passes
 * events on to it. Until setupTracking has made the client, trackEvent sends only its debug line.
 */
#include "model/TrackingProxy.h"

#include "ApplicationFacade.h"
#include "model/ConfigurationProxy.h"
#include "runtime/Runtime.h"
#include "runtime/analytics/AnalyticsClient.h"
#include "runtime/device/Device.h"

namespace zz {

TrackingProxy::TrackingProxy(rt::Facade& facade) : rt::Proxy(facade, NAME) {}

// Defaulted here because unique_ptr needs the full AnalyticsClient to delete it, and the header
// only declares that class.
TrackingProxy::~TrackingProxy() = default;

void TrackingProxy::setupTracking() {
    if (client_) return;
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    auto* app = dynamic_cast<ApplicationFacade*>(&facade());
    // Leaving here changes nothing, so a later call can still create the client.
    if (!config || !app || !config->isAirEnvironment()) return;
    rt::Runtime& runtime = app->runtime();
    rt::AnalyticsSettings settings;
    if (runtime.device) {
        settings.collectorUrl = runtime.device->analyticsUrl;
        settings.propertyId = runtime.device->analyticsPropertyId;
    }
    client_ = std::make_unique<rt::AnalyticsClient>(std::move(settings), runtime.log, runtime.http);
}

void TrackingProxy::trackEvent(const std::string& action, const std::string& label, int value) {
    sendNotification(ApplicationFacade::DEBUG_MESSAGE_CMD,
                     NAME + " trackEvent " + action + (client_ ? " (client)" : " (no client)"));
    if (client_) client_->trackEvent(TRACKING_EVENT_CATEGORY, action, label, value);
}

}  // namespace zz
