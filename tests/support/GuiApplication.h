#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane::test {

// Text measuring needs the font system, which comes with a GUI application.
// The first test that needs one makes it, on the offscreen platform unless
// another is asked for; it lasts until every test has run, and then goes
// with the font system's memory.
class GuiApplicationEnvironment : public ::testing::Environment {
public:
    static void ensure()
    {
        if (QCoreApplication::instance())
            return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application() = std::make_unique<QGuiApplication>(argc, argv);
    }

    void TearDown() override { application().reset(); }

private:
    static std::unique_ptr<QGuiApplication> &application()
    {
        static std::unique_ptr<QGuiApplication> instance;
        return instance;
    }

    static inline int argc = 1;
    static inline char name[] = "tolvane_tests";
    static inline char *argv[] = {name, nullptr};
};

inline void ensureGuiApplication()
{
    static ::testing::Environment *const environment =
        ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);
    Q_UNUSED(environment);
    GuiApplicationEnvironment::ensure();
}

} // namespace tolvane::test
