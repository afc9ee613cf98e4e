#pragma once

#include "document/PlayerFont.h"

#include <optional>

class QWidget;

namespace tolvane {

// The font dialog of the player and editor fonts, with the colour chosen
// beside it. Tests give a scripted one.
class PlayerFontDialog {
public:
    virtual ~PlayerFontDialog() = default;

    // The font the user confirmed, or nothing when the dialog was cancelled.
    virtual std::optional<PlayerFont> choosePlayerFont(const PlayerFont &current, QWidget *parent) = 0;
    // The colour (0x00BBGGRR) the user confirmed beside a font, or nothing
    // when the dialog was cancelled.
    virtual std::optional<qint32> chooseColour(qint32 current, QWidget *parent) = 0;
};

// The desktop's font dialog. It shows sizes in points (at 96 pixels per
// inch, as the configuration keeps them) and has no colour: the colour and
// the character set stay as they were.
class SystemPlayerFontDialog : public PlayerFontDialog {
public:
    std::optional<PlayerFont> choosePlayerFont(const PlayerFont &current, QWidget *parent) override;
    std::optional<qint32> chooseColour(qint32 current, QWidget *parent) override;
};

} // namespace tolvane
