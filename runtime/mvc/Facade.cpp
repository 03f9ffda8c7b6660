/*
 * Keeps the registry of proxies, mediators and commands and delivers notifications to them.
 * Mediators and commands both end up as observers under a notification name, and a send calls
 * those in the order they were registered. Work handed to afterDelivery waits until the outermost
 * send has finished. Once releaseAll has begun, sends and deferred calls are dropped.
 */
#include "runtime/mvc/Facade.h"

#include <stdexcept>

#include "runtime/host/Log.h"

namespace rt {

Facade::~Facade() { releaseAll(); }

void Facade::releaseAll() {
    // Set first, so a destructor that sends or defers something during the clean-up has no effect.
    closing_ = true;
    // The observers hold raw mediator pointers, so they go before the mediators are destroyed.
    observers_.clear();
    afterDelivery_.clear();
    // Views go before the models they read; each group newest first, and each leaves the registry before it
    // goes, so the clean-up of the next one finds the gone ones gone.
    while (!mediatorOrder_.empty()) {
        std::unique_ptr<Mediator> last = std::move(mediatorOrder_.back());
        mediatorOrder_.pop_back();
        // Erased by name while last still owns the object; it is destroyed at the end of this turn
        // of the loop.
        mediators_.erase(last->mediatorName());
    }
    while (!proxyOrder_.empty()) {
        std::unique_ptr<Proxy> last = std::move(proxyOrder_.back());
        proxyOrder_.pop_back();
        proxies_.erase(last->proxyName());
    }
}

Proxy& Facade::registerProxy(std::unique_ptr<Proxy> proxy) {
    if (!proxy) throw std::logic_error("registerProxy: null");
    const std::string& name = proxy->proxyName();
    if (proxies_.count(name)) throw std::logic_error("registerProxy: '" + name + "' is already registered");
    // Taken before the move below empties the pointer; the proxy itself stays at the same address.
    Proxy& ref = *proxy;
    proxies_[name] = proxy.get();
    proxyOrder_.push_back(std::move(proxy));
    if (log_) log_->write("register", "proxy " + name);
    // Runs last, so that onRegister can already find its own proxy through retrieveProxy.
    ref.onRegister();
    return ref;
}

Proxy* Facade::retrieveProxy(const std::string& name) const {
    auto it = proxies_.find(name);
    return it == proxies_.end() ? nullptr : it->second;
}

std::vector<std::string> Facade::proxyNames() const {
    std::vector<std::string> names;
    // Read from the order list, so the names come in order of registration.
    for (const auto& p : proxyOrder_) names.push_back(p->proxyName());
    return names;
}

Mediator& Facade::registerMediator(std::unique_ptr<Mediator> mediator) {
    if (!mediator) throw std::logic_error("registerMediator: null");
    const std::string& name = mediator->mediatorName();
    if (mediators_.count(name)) throw std::logic_error("registerMediator: '" + name + "' is already registered");
    Mediator* raw = mediator.get();
    mediators_[name] = raw;
    mediatorOrder_.push_back(std::move(mediator));
    if (log_) log_->write("register", "mediator " + name);
    // Subscribed before onRegister, so a notification sent from there reaches the mediator too. A
    // name listed twice is heard twice.
    for (const auto& interest : raw->listNotificationInterests()) {
        observers_[interest].push_back(
            std::make_shared<Observer>([raw](const Notification& n) { raw->handleNotification(n); }));
    }
    raw->onRegister();
    return *raw;
}

Mediator* Facade::retrieveMediator(const std::string& name) const {
    auto it = mediators_.find(name);
    return it == mediators_.end() ? nullptr : it->second;
}

std::vector<std::string> Facade::mediatorNames() const {
    std::vector<std::string> names;
    for (const auto& m : mediatorOrder_) names.push_back(m->mediatorName());
    return names;
}

void Facade::registerCommand(const std::string& name, CommandFactory factory) {
    if (!factory) throw std::logic_error("registerCommand: null factory");
    // Must be worked out before the assignment, because operator[] inserts the name.
    bool first = !commands_.count(name);
    commands_[name] = std::move(factory);
    if (!first) return;  // a new mapping replaces the old one and keeps its place
    observers_[name].push_back(std::make_shared<Observer>([this, name](const Notification& n) {
        // Looks the factory up at each send instead of capturing it, which is how a replaced
        // mapping takes effect without a second observer. A factory that returns null runs
        // nothing.
        auto it = commands_.find(name);
        if (it == commands_.end()) return;
        auto command = it->second(*this);
        if (command) command->execute(n);
    }));
}

void Facade::sendNotification(const std::string& name, Body body, const std::string& type) {
    notifyObservers(Notification(name, std::move(body), type));
}

void Facade::notifyObservers(const Notification& notification) {
    if (closing_) return;
    if (log_) {
        std::string line = notification.name();
        if (!notification.body().empty()) line += " body=" + notification.body().describe();
        if (!notification.type().empty()) line += " type=" + notification.type();
        log_->write("notify", line);
    }
    auto it = observers_.find(notification.name());
    if (it == observers_.end()) return;
    // A copy: hearers registered during this delivery hear only later sends.
    auto hearers = it->second;
    {
        // Counts nested sends. The destructor lowers the count even when a hearer throws;
        // otherwise depth_ would never return to zero and deferred calls would wait forever.
        struct Depth {
            int& depth;
            explicit Depth(int& d) : depth(d) { ++depth; }
            ~Depth() { --depth; }
        } depth(depth_);
        for (const auto& hearer : hearers) (*hearer)(notification);
    }
    // The guard's block has ended, so depth_ is zero only for the outermost send.
    if (depth_ == 0) runAfterDelivery();
}

void Facade::afterDelivery(std::function<void()> fn) {
    if (closing_ || !fn) return;
    afterDelivery_.push_back(std::move(fn));
    // Outside any delivery the call runs at once, unless a drain is under way, in which case that
    // loop picks it up.
    if (depth_ == 0) runAfterDelivery();
}

void Facade::runAfterDelivery() {
    // One loop drains everything: what a deferred call's own sends defer runs after it, in order.
    if (draining_) return;
    struct Draining {
        bool& flag;
        explicit Draining(bool& f) : flag(f) { flag = true; }
        ~Draining() { flag = false; }
    } draining(draining_);
    // closing_ is tested on every turn, since a deferred call may itself start releaseAll.
    while (!afterDelivery_.empty() && !closing_) {
        auto fn = std::move(afterDelivery_.front());
        // Removed from the queue before it runs, so the call can add more work without disturbing
        // its own entry.
        afterDelivery_.pop_front();
        fn();
    }
}

void Notifier::sendNotification(const std::string& name, Body body, const std::string& type) const {
    facade_->sendNotification(name, std::move(body), type);
}

}  // namespace rt
