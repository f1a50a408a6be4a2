/*
 * Tests the provider container and its cells without widgets. Int and bool state cells notify only
 * when their value changes, while record cells notify on every set. Service cells are created
 * lazily, once per container. Notifier-held state notifies on every replacement, and families map
 * equal keys to one provider. Subscriptions stop notifications when they are dropped. Each test
 * builds its own ProviderContainer, so the global providers hold definitions only, and every cell
 * starts from its creation function.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "provider/provider.h"

using provider::Provider;
using provider::ProviderContainer;
using provider::Ref;
using provider::StateNotifier;
using provider::StateNotifierProvider;
using provider::StateNotifierProviderFamily;
using provider::StateProvider;

namespace {

struct Record {
    int value = 0;
};

const StateProvider<int> counterProvider{[](Ref&) { return -1; }};
const StateProvider<bool> flagProvider{[](Ref&) { return true; }};
const StateProvider<Record> recordProvider{[](Ref&) { return Record{}; }};

// The tally is global, so the test that checks it resets it first.
int serviceCreations = 0;
struct Service {
    // Keeps the Ref it was created with, so counter() reads counterProvider from that container at
    // the time of the call.
    explicit Service(Ref& r) : ref(r) { ++serviceCreations; }
    int counter() { return ref.read(counterProvider); }
    Ref& ref;
};
const Provider<Service> serviceProvider{[](Ref& ref) { return std::make_unique<Service>(ref); }};

class Status : public StateNotifier<std::string> {
  public:
    Status() : StateNotifier("OK") {}
    void set(std::string s) { setState(std::move(s)); }
};
const StateNotifierProvider<Status> statusProvider{[](Ref&) { return std::make_unique<Status>(); }};

struct Key {
    int a;
    std::string b;
    // Defaulted equality compares both fields, so a key built from a string literal equals one
    // built from std::string.
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    // Equal keys give equal hashes, which the family's lookup of one cell per key needs.
    std::size_t operator()(const Key& k) const {
        return std::hash<int>()(k.a) ^ std::hash<std::string>()(k.b);
    }
};
class Keyed : public StateNotifier<int> {
  public:
    // Starts from the key's a: Key{1,"x"} starts at 1, and one bump makes it 2.
    explicit Keyed(const Key& k) : StateNotifier(k.a) {}
    void bump() { setState(state() + 1); }
};
const StateNotifierProviderFamily<Keyed, Key, KeyHash> keyedFamily{
    [](Ref&, const Key& k) { return std::make_unique<Keyed>(k); }};

// Counts notifications of one provider in one container.
template <class P>
struct Counter {
    // Dropping the Counter drops the subscription, which ends the counting.
    Counter(ProviderContainer& c, const P& p) : sub(c.listen(p, [this] { ++count; })) {}
    int count = 0;
    provider::Subscription sub;
};

}  // namespace

// Setting -1 over -1 and updating true to true notify nobody. A real change notifies each listener
// once.
TEST(StateCellTest, EqualNumbersAndTruthValuesNotifyNobody) {
    ProviderContainer c;
    Counter<StateProvider<int>> ints(c, counterProvider);
    Counter<StateProvider<bool>> flags(c, flagProvider);

    c.notifier(counterProvider).setState(-1);
    c.notifier(flagProvider).update([](bool v) { return v; });
    EXPECT_EQ(ints.count, 0);
    EXPECT_EQ(flags.count, 0);

    c.notifier(counterProvider).setState(3);
    c.notifier(flagProvider).update([](bool v) { return !v; });
    EXPECT_EQ(c.read(counterProvider), 3);
    EXPECT_FALSE(c.read(flagProvider));
    EXPECT_EQ(ints.count, 1);
    EXPECT_EQ(flags.count, 1);
}

// Two equal default Records still give two notifications.
TEST(StateCellTest, NewRecordAlwaysNotifiesEvenWithEqualContents) {
    ProviderContainer c;
    Counter<StateProvider<Record>> records(c, recordProvider);
    c.notifier(recordProvider).setState(Record{});
    c.notifier(recordProvider).setState(Record{});
    EXPECT_EQ(records.count, 2);
}

TEST(StateCellTest, StartsFromCreationValueAndLivesPerContainer) {
    ProviderContainer a;
    ProviderContainer b;
    // The container has no cell until the first read creates one. Setting 4 in a leaves b at -1.
    EXPECT_FALSE(a.contains(counterProvider));
    EXPECT_EQ(a.read(counterProvider), -1);
    EXPECT_TRUE(a.contains(counterProvider));
    a.notifier(counterProvider).setState(4);
    EXPECT_EQ(b.read(counterProvider), -1);
}

// Two reads return the same object and create it once. A later setState(9) is visible through
// counter().
TEST(ServiceCellTest, CreatedOnceOnFirstReadAndCanReadOtherProviders) {
    serviceCreations = 0;
    ProviderContainer c;
    EXPECT_EQ(serviceCreations, 0);
    Service& first = c.read(serviceProvider);
    Service& second = c.read(serviceProvider);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(serviceCreations, 1);
    c.notifier(counterProvider).setState(9);
    EXPECT_EQ(first.counter(), 9);
}

TEST(StateHolderCellTest, EveryReplacementNotifies) {
    ProviderContainer c;
    Counter<StateNotifierProvider<Status>> status(c, statusProvider);
    EXPECT_EQ(c.read(statusProvider), "OK");
    // Setting "OK" over "OK" twice still notifies twice.
    c.notifier(statusProvider).set("OK");
    c.notifier(statusProvider).set("OK");
    EXPECT_EQ(status.count, 2);
}

TEST(FamilyTest, OneCellPerEqualKeyNeverDisposed) {
    ProviderContainer c;
    const auto& one = keyedFamily(Key{1, "x"});
    const auto& same = keyedFamily(Key{1, std::string("x")});
    const auto& other = keyedFamily(Key{1, "y"});
    EXPECT_EQ(&one, &same);
    EXPECT_NE(&one, &other);

    // One bump moves {1,"x"} from 1 to 2. After a listener comes and goes, reading through a fresh
    // family call still gives 2, while {1,"y"} stays at 1.
    c.notifier(one).bump();
    {
        // A listener that comes and goes does not dispose the cell.
        Counter<StateNotifierProvider<Keyed>> transient(c, one);
    }
    EXPECT_EQ(c.read(keyedFamily(Key{1, "x"})), 2);
    EXPECT_EQ(c.read(other), 1);
}

TEST(ListenableTest, ListenerRemovedDuringNotificationIsNotCalled) {
    ProviderContainer c;
    std::vector<std::string> calls;
    provider::Subscription second;
    // The first listener drops the second in the middle of the notification. The second must then
    // not be called, even though it was registered when the notification began.
    provider::Subscription first = c.listen(counterProvider, [&] {
        calls.push_back("first");
        second.reset();
    });
    second = c.listen(counterProvider, [&] { calls.push_back("second"); });
    c.notifier(counterProvider).setState(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST(ListenableTest, DroppedSubscriptionStopsNotifications) {
    ProviderContainer c;
    int count = 0;
    {
        auto sub = c.listen(counterProvider, [&] { ++count; });
        c.notifier(counterProvider).setState(1);
    }
    c.notifier(counterProvider).setState(2);
    // Only the setState made while the subscription was alive is counted.
    EXPECT_EQ(count, 1);
}

// A view that rebuilds often listens anew each time to cells that never
// change; the dropped listeners must not pile up until those cells notify.
TEST(ListenableTest, DroppedListenersAreReleasedWithoutANotification) {
    // Each listener holds a copy of token. The kept listener plus the local variable make 2, and
    // one dropped listener not yet released makes 3. Had the 1000 dropped listeners piled up, the
    // count would be far higher.
    ProviderContainer c;
    auto token = std::make_shared<int>(0);
    provider::Subscription kept = c.listen(counterProvider, [token] {});
    for (int i = 0; i < 1000; ++i) {
        provider::Subscription dropped = c.listen(counterProvider, [token] {});
    }
    // The kept listener, at most one dropped one not yet released, and ours.
    EXPECT_LE(token.use_count(), 3);
    int calls = 0;
    // Reassigning kept drops the old listener, so only the new one counts the setState.
    kept = c.listen(counterProvider, [&calls] { ++calls; });
    c.notifier(counterProvider).setState(1);
    EXPECT_EQ(calls, 1);
}
