/*
 * Arranges the lower part of the main window in one wrapping row of four groups. The timing panels
 * are taken ready-made from TimingPanels, while the command buttons are built on the spot by the
 * catalogue into the layout and parent they are given. The panels created here are stored in the
 * window's own fields, where its other code can reach them.
 */
#include "ui/MainWindowPanels.h"

#include "ui/CommandCatalogue.h"
#include "ui/MainForm.h"
#include "ui/TimingPanels.h"
#include "widgets/HoverControls.h"
#include "widgets/PanelControls.h"
#include "widgets/WrapLayout.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

void createBottomPanels(TMainForm &window, TimingPanels &timing, CommandCatalogue &commands, QWidget *central)
{
    // Side by side while the window is wide enough, else in rows.
    auto *bottom = new WrapLayout(6);

    // Manual modifications and the unit of the values.
    auto *left = new QVBoxLayout;
    left->addWidget(timing.tpManualModifications);
    left->addWidget(timing.tpChooseDisplay);
    left->addStretch(1);
    bottom->addLayout(left);

    // Verification, frame rate in use, form of the document.
    auto *middle = new QVBoxLayout;
    commands.buildPanelButtons(CommandButton::Verification, middle, central);
    // Fetched by name, so this has to follow the call that builds the verification buttons.
    commands.button("btnVerifyWritings")->setMinimumHeight(44);
    middle->addWidget(timing.tpFrameRate);
    window.tpSaveAsType = newPanel("tpSaveAsType", central);
    {
        auto *row = new QHBoxLayout(window.tpSaveAsType);
        row->setContentsMargins(6, 2, 6, 2);
        window.SaveAsTypeLabel = newLabel("SaveAsTypeLabel", window.tpSaveAsType);
        row->addWidget(window.SaveAsTypeLabel);
        commands.buildPanelButtons(CommandButton::SaveAsType, row, window.tpSaveAsType);
        // Gives the group a defined choice from the start, before any document has set one.
        commands.button("rbMicroDVD")->setChecked(true);
    }
    middle->addWidget(window.tpSaveAsType);
    bottom->addLayout(middle);

    window.tpAdditionalCommands = newPanel("tpAdditionalCommands", central);
    {
        auto *column = new QVBoxLayout(window.tpAdditionalCommands);
        column->setContentsMargins(6, 4, 6, 4);
        commands.buildPanelButtons(CommandButton::AdditionalCommands, column, window.tpAdditionalCommands);
    }
    bottom->addWidget(window.tpAdditionalCommands);
    bottom->addWidget(timing.tpAutomaticModifications);
    // The cast is unchecked: central must already carry a QVBoxLayout when this is called.
    static_cast<QVBoxLayout *>(central->layout())->addLayout(bottom);
}

} // namespace tolvane
