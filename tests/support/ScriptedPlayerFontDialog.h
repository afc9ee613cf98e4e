#pragma once

#include "widgets/PlayerFontDialog.h"

#include <QList>

#include <optional>

namespace tolvane::test {

// Answers the font and colour dialogs from scripts (nothing left:
// cancelled) and records what they were opened with.
class ScriptedPlayerFontDialog : public PlayerFontDialog {
public:
    QList<std::optional<PlayerFont>> choices;
    QList<PlayerFont> openedWith;

    std::optional<PlayerFont> choosePlayerFont(const PlayerFont &current, QWidget *) override
    {
        openedWith.append(current);
        return choices.isEmpty() ? std::nullopt : choices.takeFirst();
    }

    QList<std::optional<qint32>> colours;
    QList<qint32> colourOpenedWith;

    std::optional<qint32> chooseColour(qint32 current, QWidget *) override
    {
        colourOpenedWith.append(current);
        return colours.isEmpty() ? std::nullopt : colours.takeFirst();
    }
};

} // namespace tolvane::test
