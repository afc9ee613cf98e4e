#pragma once

#include "texts/TextKey.h"

#include <QString>
#include <QStringView>

#include <span>

class QObject;

namespace tolvane {

class InterfaceTexts;

// A text as a caption shows it: its CR LF line breaks as one break.
QString caption(const QString &text);

// The part of a menu caption before its shortcut name, as the title of the
// dialog the menu item opens; empty (the system's title) without one.
QString titleBefore(const QString &caption, QStringView shortcut);

enum class CaptionPart { Text, ToolTip };

// One caption or hint of a window: the control by its object name, the key
// of its text, and what follows the text (a shortcut name, a colon).
struct Caption {
    const char *control;
    TextKey key;
    CaptionPart part = CaptionPart::Text;
    const char16_t *suffix = u"";
};

// Puts every text of the table on its control under root: the title of a
// menu, the text or hint of an action, a button, a check box, a label, a
// group box or a tab page (its tab's text or hint).
void applyCaptions(QObject *root, std::span<const Caption> table, const InterfaceTexts &texts);

} // namespace tolvane
