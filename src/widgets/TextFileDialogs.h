#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tolvane {

// The open and save dialogs of "Load\Save text". The window shows the
// system's; tests script the choices.
class TextFileDialogs {
public:
    virtual ~TextFileDialogs() = default;

    // The chosen file, or nothing when the user cancelled. presetPath is
    // the proposed name; the dialog starts in the current folder.
    virtual std::optional<QString> chooseTextToLoad(const QString &title, const QString &presetPath) = 0;
    virtual std::optional<QString> chooseTextToSave(const QString &title, const QString &presetPath) = 0;
};

// The desktop's own dialogs, owned by a window.
class SystemTextFileDialogs : public TextFileDialogs {
public:
    explicit SystemTextFileDialogs(QWidget *owner);

    std::optional<QString> chooseTextToLoad(const QString &title, const QString &presetPath) override;
    std::optional<QString> chooseTextToSave(const QString &title, const QString &presetPath) override;

private:
    QWidget *m_owner;
};

} // namespace tolvane
