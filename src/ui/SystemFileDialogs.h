#pragma once

#include "widgets/SubtitleFileDialogs.h"

class QWidget;

namespace tolvane {

class InterfaceTexts;

// The filter of the Open dialog: every kind the program reads.
extern const QString SubtitleOpenFilter;

// The desktop's own open and save dialogs, owned by a window.
class SystemFileDialogs : public SubtitleFileDialogs {
public:
    SystemFileDialogs(QWidget *owner, const InterfaceTexts &texts);

    std::optional<QString> chooseOpenFile(const QString &title, const QString &filter,
                                          const QString &start) override;
    std::optional<QString> chooseSaveFile(const QString &presetName, TimingBase base) override;

private:
    QWidget *m_owner;
    const InterfaceTexts &m_texts;
};

} // namespace tolvane
