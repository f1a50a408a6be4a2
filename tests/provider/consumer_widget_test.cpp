/*
 * Tests rebuild scheduling in ConsumerWidget. A widget's build watches or reads providers, and a
 * change to a watched provider schedules a rebuild that runs on the next turn of the event loop,
 * which settle() drives. The cases cover merging several changes into one build, ignoring
 * providers that were only read, deleting a widget with a build pending, building outer widgets
 * before the widgets inside them, and an inner widget replaced during the outer build. main
 * creates a QApplication before gtest starts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "provider/consumer_widget.h"

using provider::ConsumerWidget;
using provider::ProviderContainer;
using provider::Ref;
using provider::StateProvider;
using provider::WidgetRef;

namespace {

const StateProvider<int> watchedProvider{[](Ref&) { return 0; }};
const StateProvider<int> readOnlyProvider{[](Ref&) { return 0; }};
// A global counter still counts after a probe is deleted, which lets the deletion test see that no
// build ran.
int buildsRun = 0;  // across all probes, alive or deleted

class Probe : public ConsumerWidget {
  public:
    // Building in the constructor gives every probe buildCount 1 and a listener on
    // watchedProvider.
    explicit Probe(ProviderContainer& c) : ConsumerWidget(c) { rebuild(); }
    int seenWatched = -1;
    int seenRead = -1;

  protected:
    // watch subscribes the widget to changes, while read only takes the current value. That is why
    // setting readOnlyProvider alone triggers no build.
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
    // The rebuild that the watched change caused picks up 5, the value set earlier on the provider
    // that is only read.
    EXPECT_EQ(probe.seenRead, 5);
}

// The build scheduled by setState(7) must not run after the delete, and the deleted widget's
// listener must be gone.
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

namespace {

// Records its builds in a shared log; an outer recorder may replace its inner
// one while it builds.
class Recorder : public ConsumerWidget {
  public:
    Recorder(ProviderContainer& c, std::string name, std::vector<std::string>& log,
             QWidget* parent = nullptr)
        : ConsumerWidget(c, parent), name_(std::move(name)), log_(log) {
        rebuild();
    }
    std::function<void()> onBuild;

  protected:
    void build(WidgetRef& ref) override {
        ref.watch(watchedProvider);
        log_.push_back(name_);
        if (onBuild) {
            onBuild();
        }
    }

  private:
    std::string name_;
    std::vector<std::string>& log_;
};

}  // namespace

TEST(ConsumerWidgetTest, OuterViewsBuildBeforeTheViewsInsideThem) {
    ProviderContainer c;
    std::vector<std::string> log;
    Recorder outer(c, "outer", log);
    auto* inner = new Recorder(c, "inner", log, &outer);
    // The outer view builds again on its own, so it now listens after the inner one.
    outer.rebuild();
    log.clear();

    c.notifier(watchedProvider).setState(41);
    settle();
    // The outer widget builds first even though it now listens after the inner one. The inner
    // widget builds once, so its count is 2, one from its constructor and one from this change.
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(inner->buildCount(), 2);
}

TEST(ConsumerWidgetTest, InnerViewReplacedByTheOuterBuildNeverBuilds) {
    ProviderContainer c;
    std::vector<std::string> log;
    Recorder outer(c, "outer", log);
    QPointer<Recorder> inner = new Recorder(c, "old inner", log, &outer);
    outer.rebuild();
    // The outer build deletes the old inner widget and constructs a new one, which logs "new
    // inner" from its constructor. The old widget's pending build must never run. QPointer becomes
    // null when the widget it points to is deleted.
    outer.onBuild = [&] {
        delete inner.data();
        inner = new Recorder(c, "new inner", log, &outer);
    };
    log.clear();

    c.notifier(watchedProvider).setState(42);
    settle();
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "new inner"}));
}

int main(int argc, char** argv) {
    // offscreen is set before QApplication is constructed, because the platform is chosen at
    // construction.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");  // headless, test listing included
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
