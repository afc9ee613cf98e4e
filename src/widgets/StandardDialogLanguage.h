#pragma once

#include <QTranslator>

namespace tolvane {

// Qt's own texts (the Yes, No and Cancel of message boxes, the file
// dialogs) in the interface language, from Qt's translation of that
// language when one is installed; English otherwise. The translation is
// in force while the object lives.
class StandardDialogLanguage {
public:
    // name is a language's English name, as the language files are named
    // ("Czech").
    void use(const QString &name);
    bool translated() const { return m_installed; }

private:
    QTranslator m_translator;
    bool m_installed = false;
};

} // namespace tolvane
