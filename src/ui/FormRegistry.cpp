#include "ui/FormRegistry.h"

#include "preview/VideoPreview.h"
#include "widgets/PlayerFontDialog.h"

namespace tolvane {

FormRegistry::FormRegistry(QWidget *owner)
    : m_owner(owner)
    , m_preview(std::make_unique<NoVideoPreview>())
    , m_playerFontDialog(std::make_unique<SystemPlayerFontDialog>())
{
}

FormRegistry::~FormRegistry() = default;

QList<QWidget *> FormRegistry::forms() const
{
    QList<QWidget *> result;
    for (const QPointer<QWidget> &form : m_forms) {
        if (form)
            result.append(form.data());
    }
    return result;
}

void FormRegistry::retranslate()
{
    for (QWidget *form : forms()) {
        if (auto *translatable = dynamic_cast<TranslatableForm *>(form))
            translatable->applyTexts();
    }
}

void FormRegistry::setPreview(std::unique_ptr<VideoPreview> preview)
{
    m_preview = preview ? std::move(preview) : std::make_unique<NoVideoPreview>();
}

void FormRegistry::setPlayerFontDialog(std::unique_ptr<PlayerFontDialog> dialog)
{
    m_playerFontDialog = dialog ? std::move(dialog) : std::make_unique<SystemPlayerFontDialog>();
}

} // namespace tolvane
