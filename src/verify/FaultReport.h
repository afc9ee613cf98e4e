#pragma once

#include "texts/TextKey.h"

#include <QChar>
#include <QString>

namespace tolvane {

class InterfaceTexts;
struct Engine;
enum class Repair;

// Shows the fault box for line n with its current text and the reason (an
// empty reason ends the text after the quoted line), makes pending repairs
// visible and puts the caret on the fault. Clears VerificationPassed.
void ReportLineFault(Engine &engine, int line, const QString &reason, int column);

// The box text of a line fault: "Problems with line nr. n:" CR LF, the
// quoted line, CR LF and the reason.
QString lineFaultText(const Engine &engine, int line, const QString &lineText, const QString &reason);
QString lineFaultText(const InterfaceTexts &texts, int line, const QString &lineText, const QString &reason);

// Replaces the editor text by LineStore when repairs are pending.
void ShowRepairedLines(Engine &engine);

// The text that tells a kind of repair ("removes the empty line").
TextKey repairTextKey(Repair what);

// "c" is not a number!
QString CharacterFault(const Engine &engine, QChar found);
// "c"<>"s"
QString CharacterFault(QChar found, QChar expectedSeparator);

} // namespace tolvane
