// Live queries deliver from the event loop, which wants an application object.

#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>

namespace {

class QtApplication : public testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "objectdb_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QCoreApplication> app_;
};

[[maybe_unused]] testing::Environment* const qtApplication =
    testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace
