/*
 * Drives a Facade with small mediators, commands and proxies and compares what they did with exact
 * expectations. Most cases follow one path: a Facade on the stack builds its hearers, a send runs
 * through them before it returns, and a journal vector handed in by pointer is read afterwards.
 * The order of journal entries is itself under test, so the order in which hearers are made
 * matters. Later cases look at bodies, commands, name clashes and the lines a Log receives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/host/Log.h"
#include "runtime/mvc/Facade.h"

namespace {

using rt::Facade;
using rt::Notification;

// A view controller that records what it hears into a shared journal and can react with a send.
class Hearer : public rt::Mediator {
public:
    Hearer(Facade& f, std::string name, std::vector<std::string> interests, std::vector<std::string>* journal)
        : Mediator(f, std::move(name)), interests_(std::move(interests)), journal_(journal) {}

    std::vector<std::string> listNotificationInterests() const override { return interests_; }
    // Writes the journal entry before sending the reaction, so whatever a nested send causes
    // stands after the entry that caused it.
    void handleNotification(const Notification& n) override {
        journal_->push_back(mediatorName() + ":" + n.name());
        if (auto it = reactions.find(n.name()); it != reactions.end()) sendNotification(it->second);
    }
    // Heard name to the name sent in reply. Tests fill it after makeMediator has returned the
    // reference. A name mapped to itself would recurse without end if it is also among the
    // interests.
    std::map<std::string, std::string> reactions;

private:
    std::vector<std::string> interests_;
    // Borrowed from the test, which must keep the vector alive for as long as anything is sent.
    std::vector<std::string>* journal_;
};

struct Record {
    int grade = 0;
};
// Supplies the text that the send log shows for a Record body: grade 2 gives Record(grade=2),
// which the logging test expects word for word.
std::string describeForLog(const Record& r) { return "Record(grade=" + std::to_string(r.grade) + ")"; }

class RecordChanger : public rt::Mediator {
public:
    explicit RecordChanger(Facade& f) : Mediator(f, "RecordChanger") {}
    std::vector<std::string> listNotificationInterests() const override { return {"record"}; }
    // Changes the record through the pointer found in the body, so the sender sees the new grade.
    // A body of another type, or a read-only record, gives null and is left alone.
    void handleNotification(const Notification& n) override {
        if (auto* r = n.body().as<Record>()) ++r->grade;
    }
};

// A answers start with inner while start is still on its way, and B answers inner with innermost.
// Each nested send finishes before the outer one goes on, so B hears inner and innermost before
// start, and C comes last.
TEST(Facade, DeliversInRegistrationOrderAndNestedSendsFirst) {
    Facade facade;
    std::vector<std::string> journal;
    auto& a = facade.makeMediator<Hearer>("A", std::vector<std::string>{"start", "inner"}, &journal);
    facade.makeMediator<Hearer>("B", std::vector<std::string>{"start", "inner", "innermost"}, &journal);
    facade.makeMediator<Hearer>("C", std::vector<std::string>{"start"}, &journal);
    a.reactions["start"] = "inner";
    // Without a type argument the lookup gives the base class, so the cast is needed to reach
    // reactions; it holds because B was made as a Hearer.
    static_cast<Hearer*>(facade.retrieveMediator("B"))->reactions["inner"] = "innermost";

    facade.sendNotification("start");

    EXPECT_EQ(journal, (std::vector<std::string>{"A:start", "A:inner", "B:inner", "B:innermost", "B:start",
                                                 "C:start"}));
}

// A reply deferred inside a nested send waits until the outermost delivery has reached every hearer; the
// deferred calls run in the order asked for, those that a reply's own delivery asks for last.
TEST(Facade, RunsDeferredCallsOnceTheOutermostDeliveryReturns) {
    Facade facade;
    std::vector<std::string> journal;
    auto& a = facade.makeMediator<Hearer>("A", std::vector<std::string>{"start", "reply"}, &journal);
    facade.makeMediator<Hearer>("B", std::vector<std::string>{"start", "inner", "reply", "later"}, &journal);
    a.reactions["start"] = "inner";
    // Defers its replies instead of sending them from the handler: two calls when it hears inner,
    // and one more when the deferred reply comes back to it.
    struct Replier : rt::Mediator {
        explicit Replier(Facade& f) : Mediator(f, "R") {}
        std::vector<std::string> listNotificationInterests() const override { return {"inner", "reply"}; }
        void handleNotification(const Notification& n) override {
            // Inside the struct this is the inherited accessor, not the test's local variable of
            // the same name. The lambdas keep a reference to the facade, so it must still exist
            // when they run.
            Facade& bus = facade();
            if (n.name() == "inner") {
                EXPECT_TRUE(bus.delivering());
                bus.afterDelivery([&bus] { bus.sendNotification("reply"); });
                bus.afterDelivery([&bus] { bus.sendNotification("later"); });
            } else {
                // Asked for while reply is being delivered by a deferred call, when the call for
                // later is already waiting. It therefore runs behind that one, which puts B:later
                // before R:after-reply.
                bus.afterDelivery([this] { journal->push_back("R:after-reply"); });
            }
        }
        // Null until the test sets it through the reference from makeMediator. The handler uses it
        // unchecked, so it must be set before the first send.
        std::vector<std::string>* journal = nullptr;
    };
    facade.makeMediator<Replier>().journal = &journal;

    facade.sendNotification("start");
    EXPECT_EQ(journal, (std::vector<std::string>{"A:start", "B:inner", "B:start", "A:reply", "B:reply",
                                                 "B:later", "R:after-reply"}));
    // The state has to be cleared once the outermost send returns, or the call below would be put
    // off instead of run.
    EXPECT_FALSE(facade.delivering());

    // Outside any delivery a deferred call runs at once.
    bool ran = false;
    facade.afterDelivery([&] { ran = true; });
    EXPECT_TRUE(ran);
}

// A send that nobody hears is dropped rather than kept, so Late, made after the first early,
// records only the second one.
TEST(Facade, DropsUnheardNamesAndKeepsNothingForLaterHearers) {
    Facade facade;
    std::vector<std::string> journal;
    facade.sendNotification("early");
    facade.sendNotification("nobody");
    facade.makeMediator<Hearer>("Late", std::vector<std::string>{"early"}, &journal);
    EXPECT_TRUE(journal.empty());
    facade.sendNotification("early");
    EXPECT_EQ(journal, std::vector<std::string>{"Late:early"});
}

// A hearer registered while a name is being delivered hears only the next send of it.
class Registrar : public rt::Mediator {
public:
    Registrar(Facade& f, std::vector<std::string>* journal) : Mediator(f, "Registrar"), journal_(journal) {}
    std::vector<std::string> listNotificationInterests() const override { return {"go"}; }
    void handleNotification(const Notification&) override {
        // The second go reaches this handler again, and making another mediator under a taken name
        // throws std::logic_error, so the name is checked first.
        if (!facade().hasMediator("Newcomer"))
            facade().makeMediator<Hearer>("Newcomer", std::vector<std::string>{"go"}, journal_);
    }

private:
    std::vector<std::string>* journal_;
};

TEST(Facade, HearerRegisteredDuringDeliveryWaitsForTheNextSend) {
    Facade facade;
    std::vector<std::string> journal;
    facade.makeMediator<Registrar>(&journal);
    facade.sendNotification("go");
    EXPECT_TRUE(journal.empty());
    facade.sendNotification("go");
    EXPECT_EQ(journal, std::vector<std::string>{"Newcomer:go"});
}

// One body carries a raw pointer and the other a shared_ptr. Both must lead to the sender's own
// object: each grade goes from 0 to 1, where a copied record would leave it at 0.
TEST(Facade, SharedRecordBodiesKeepTheirIdentity) {
    Facade facade;
    facade.makeMediator<RecordChanger>();
    Record record;
    facade.sendNotification("record", &record);
    auto shared = std::make_shared<Record>();
    facade.sendNotification("record", shared);
    EXPECT_EQ(record.grade, 1);
    EXPECT_EQ(shared->grade, 1);
}

TEST(Body, ReadsValuesAndRejectsOtherTypes) {
    rt::Body text("speech_1"), number(42.5), integer(3), flag(true), none;
    EXPECT_EQ(text.text(), "speech_1");
    EXPECT_EQ(number.number(), 42.5);
    EXPECT_EQ(integer.number(), 3);
    EXPECT_TRUE(flag.flag());
    // The argument is the fallback, returned because this body holds a number and no text.
    EXPECT_EQ(number.text("x"), "x");
    EXPECT_EQ(text.as<Record>(), nullptr);
    EXPECT_TRUE(none.empty());
    Record r;
    rt::Body pointer(&r);
    EXPECT_EQ(pointer.as<Record>(), &r);
    EXPECT_EQ(pointer.as<const Record>(), &r);
    rt::Body readOnly(static_cast<const Record*>(&r));
    EXPECT_EQ(readOnly.as<const Record>(), &r);
    EXPECT_EQ(readOnly.as<Record>(), nullptr);  // a record sent read-only stays read-only
}

class CountingCommand : public rt::Command {
public:
    using Command::Command;
    // Static, since the test never holds a command object to ask. The values outlive a single
    // test, so the test resets both before it sends.
    static inline int instances = 0;
    static inline std::vector<int> seen;
    void execute(const Notification& n) override {
        ++instances;
        seen.push_back(static_cast<int>(n.body().number()));
    }
};

TEST(Facade, RunsAFreshCommandForEverySend) {
    Facade facade;
    CountingCommand::instances = 0;
    CountingCommand::seen.clear();
    facade.registerCommand<CountingCommand>("count");
    EXPECT_TRUE(facade.hasCommand("count"));
    facade.sendNotification("count", 1);
    facade.sendNotification("count", 2);
    EXPECT_EQ(CountingCommand::instances, 2);
    EXPECT_EQ(CountingCommand::seen, (std::vector<int>{1, 2}));
}

class NamedProxy : public rt::Proxy {
public:
    NamedProxy(Facade& f, std::string name) : Proxy(f, std::move(name)) {}
    int value = 7;
};

// A taken name makes a second proxy or mediator throw std::logic_error, while looking up an
// unknown name just gives null.
TEST(Facade, RegistersProxiesOnceByName) {
    Facade facade;
    facade.makeProxy<NamedProxy>("First");
    facade.makeProxy<NamedProxy>("Second");
    EXPECT_TRUE(facade.hasProxy("First"));
    EXPECT_FALSE(facade.hasProxy("Third"));
    EXPECT_EQ(facade.retrieveProxy("Third"), nullptr);
    ASSERT_NE(facade.retrieveProxy<NamedProxy>("Second"), nullptr);
    EXPECT_EQ(facade.retrieveProxy<NamedProxy>("Second")->value, 7);
    EXPECT_EQ(facade.proxyNames(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_THROW(facade.makeProxy<NamedProxy>("First"), std::logic_error);
    std::vector<std::string> journal;
    facade.makeMediator<Hearer>("M", std::vector<std::string>{}, &journal);
    EXPECT_THROW(facade.makeMediator<Hearer>("M", std::vector<std::string>{}, &journal), std::logic_error);
}

// Each line is the name, then body= if there is a body, then type= if a type was given. Text is
// quoted, numbers and flags are bare, and a list stands in brackets.
TEST(Facade, LogsEverySendWithAShortBody) {
    rt::Log log;
    Facade facade(&log);
    Record record{2};
    std::vector<int> grades{1, -1, 0};
    facade.sendNotification("plain");
    facade.sendNotification("text", "speech_intro");
    facade.sendNotification("number", 12.5);
    facade.sendNotification("flag", false);
    facade.sendNotification("record", &record);
    facade.sendNotification("list", grades);
    // The empty braces make an empty body, so the line goes straight from the name to the type.
    facade.sendNotification("typed", {}, "kind");
    EXPECT_EQ(log.linesOf("notify"),
              (std::vector<std::string>{"plain", "text body=\"speech_intro\"", "number body=12.5",
                                        "flag body=false", "record body=Record(grade=2)", "list body=[1,-1,0]",
                                        "typed type=kind"}));
}

}  // namespace
