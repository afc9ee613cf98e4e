/*
 * Runs the window tests under one application object, with the offscreen platform, unless another
 * is set, chosen before it exists.
 */
#include "app/CrashHandler.h"

#include <gtest/gtest.h>

#include <QtGlobal>

int main(int argc, char **argv)
{
    // Window tests never need a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    tolvane::CrashHandlerApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
