#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include "provider/consumer_widget.h"

using provider::ConsumerWidget;
using provider::ProviderContainer;
using provider::Ref;
using provider::StateProvider;
using provider::WidgetRef;

namespace {

const StateProvider<int> watchedProvider{[](Ref&) { return 0; }};
const StateProvider<int> readOnlyProvider{[](Ref&) { return 0; }};
int buildsRun = 0;  // across all probes, alive or deleted

class Probe : public ConsumerWidget {
  public:
    explicit Probe(ProviderContainer& c) : ConsumerWidget(c) { rebuild(); }
    int seenWatched = -1;
    int seenRead = -1;

  protected:
    void build(WidgetRef& ref) override {
        seenWatched = ref.watch(watchedProvider);
        seenRead = ref.read(readOnlyProvider);
        ++buildsRun;
    }
};

void settle() {
    QCoreApplication::processEvents();
}

}  // namespace

TEST(ConsumerWidgetTest, WatchedChangeRebuildsOnceReadDoesNot) {
    ProviderContainer c;
    Probe probe(c);
    EXPECT_EQ(probe.buildCount(), 1);

    c.notifier(readOnlyProvider).setState(5);
    settle();
    EXPECT_EQ(probe.buildCount(), 1);

    // Several changes in one turn of the event loop give one build with the last value.
    c.notifier(watchedProvider).setState(1);
    c.notifier(watchedProvider).setState(2);
    EXPECT_TRUE(probe.needsBuild());
    settle();
    EXPECT_EQ(probe.buildCount(), 2);
    EXPECT_EQ(probe.seenWatched, 2);
    EXPECT_EQ(probe.seenRead, 5);
}

TEST(ConsumerWidgetTest, DeletedViewWithPendingBuildIsSafe) {
    ProviderContainer c;
    auto* probe = new Probe(c);
    c.notifier(watchedProvider).setState(7);
    const int before = buildsRun;
    delete probe;
    settle();
    c.notifier(watchedProvider).setState(8);
    settle();
    EXPECT_EQ(buildsRun, before);
    EXPECT_EQ(c.element(watchedProvider).listenerCount(), 0u);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");  // headless, test listing included
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
