#pragma once

#include "widgets/PlayerFontDialog.h"

#include <QList>

#include <optional>

namespace tolvane::test {

// Answers the font dialog from a script (nothing left: cancelled) and
// records the font it was opened with.
class ScriptedPlayerFontDialog : public PlayerFontDialog {
public:
    QList<std::optional<PlayerFont>> choices;
    QList<PlayerFont> openedWith;

    std::optional<PlayerFont> choosePlayerFont(const PlayerFont &current, QWidget *) override
    {
        openedWith.append(current);
        return choices.isEmpty() ? std::nullopt : choices.takeFirst();
    }
};

} // namespace tolvane::test
