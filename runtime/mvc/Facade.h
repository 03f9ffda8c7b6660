#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/mvc/Command.h"
#include "runtime/mvc/Mediator.h"
#include "runtime/mvc/Notification.h"
#include "runtime/mvc/Proxy.h"

namespace rt {

class Log;

// The bus and the registries of one app. Delivery is synchronous: a send returns once every
// hearer of the name has handled it, in registration order; a send made inside a handler is
// delivered completely before the outer delivery goes on. A name nobody hears is dropped, and
// nothing is kept for hearers registered later. The facade owns everything registered with it.
class Facade {
public:
    using CommandFactory = std::function<std::unique_ptr<Command>(Facade&)>;

    explicit Facade(Log* log = nullptr) : log_(log) {}
    virtual ~Facade();
    Facade(const Facade&) = delete;
    Facade& operator=(const Facade&) = delete;

    // Every send writes one "notify" line here while a log is attached, every registration a "register" line.
    void setLog(Log* log) { log_ = log; }
    Log* log() const { return log_; }

    // Registering a second object under a taken name is a programming error (std::logic_error).
    Proxy& registerProxy(std::unique_ptr<Proxy> proxy);
    template <class T, class... Args>
    T& makeProxy(Args&&... args) {
        return static_cast<T&>(registerProxy(std::make_unique<T>(*this, std::forward<Args>(args)...)));
    }
    Proxy* retrieveProxy(const std::string& name) const;
    template <class T>
    T* retrieveProxy(const std::string& name) const {
        return dynamic_cast<T*>(retrieveProxy(name));
    }
    bool hasProxy(const std::string& name) const { return proxies_.count(name) != 0; }
    // Names of the registered model objects, in registration order.
    std::vector<std::string> proxyNames() const;

    Mediator& registerMediator(std::unique_ptr<Mediator> mediator);
    template <class T, class... Args>
    T& makeMediator(Args&&... args) {
        return static_cast<T&>(registerMediator(std::make_unique<T>(*this, std::forward<Args>(args)...)));
    }
    Mediator* retrieveMediator(const std::string& name) const;
    template <class T>
    T* retrieveMediator(const std::string& name) const {
        return dynamic_cast<T*>(retrieveMediator(name));
    }
    bool hasMediator(const std::string& name) const { return mediators_.count(name) != 0; }
    std::vector<std::string> mediatorNames() const;

    // Maps a name to a command class; each send of the name runs a fresh instance.
    void registerCommand(const std::string& name, CommandFactory factory);
    template <class C>
    void registerCommand(const std::string& name) {
        registerCommand(name, [](Facade& f) -> std::unique_ptr<Command> { return std::make_unique<C>(f); });
    }
    bool hasCommand(const std::string& name) const { return commands_.count(name) != 0; }

    void sendNotification(const std::string& name, Body body = {}, const std::string& type = {});
    void notifyObservers(const Notification& notification);

    // True while a notification is being delivered.
    bool delivering() const { return depth_ > 0; }
    // Runs `fn` as soon as the outermost delivery in progress has returned, after what was asked for
    // before it; at once when nothing is being delivered. For replies that no hearer may see before the
    // notification in progress has reached all of its own hearers.
    void afterDelivery(std::function<void()> fn);

protected:
    // Lets go of every mediator and proxy (views first). A derived facade calls it from its own destructor,
    // so that what goes can still reach the whole facade; the base destructor only finishes what is left.
    void releaseAll();

private:
    using Observer = std::function<void(const Notification&)>;

    void runAfterDelivery();

    Log* log_;
    bool closing_ = false;
    int depth_ = 0;
    bool draining_ = false;
    std::deque<std::function<void()>> afterDelivery_;
    std::map<std::string, std::vector<std::shared_ptr<Observer>>> observers_;
    std::vector<std::unique_ptr<Proxy>> proxyOrder_;
    std::map<std::string, Proxy*> proxies_;
    std::vector<std::unique_ptr<Mediator>> mediatorOrder_;
    std::map<std::string, Mediator*> mediators_;
    std::map<std::string, CommandFactory> commands_;
};

}  // namespace rt
