/*
 * Registers a gtest global environment that creates one QCoreApplication before the tests and
 * destroys it after them.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

// QCoro's waitFor runs a QEventLoop, which wants an application object.
class QtEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        // Static: QCoreApplication holds on to argc and argv, so they must outlive it.
        static int argc = 1;
        static char name[] = "local_db_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QCoreApplication> app_;
};
[[maybe_unused]] testing::Environment* const qtEnvironment =
    testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
