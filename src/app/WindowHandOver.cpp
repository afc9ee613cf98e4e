/*
 * Routes the instance's signals to the window; connect before the event loop runs, or an early
 * hand-over reaches nobody.
 */
#include "app/WindowHandOver.h"

#include "app/SingleInstance.h"
#include "ui/MainForm.h"

namespace tolvane {

void connectSingleInstance(SingleInstance &instance, TMainForm &window)
{
    // Qt drops both connections when either object is destroyed.
    QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                     &TMainForm::bringToFront);
    QObject::connect(&instance, &SingleInstance::fileHandedOver, &window, &TMainForm::WMCopyData);
}

} // namespace tolvane
