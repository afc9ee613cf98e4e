#include "ui/FormRegistry.h"

#include "preview/VideoPreview.h"

namespace tolvane {

FormRegistry::FormRegistry(QWidget *owner)
    : m_owner(owner)
    , m_preview(std::make_unique<NoVideoPreview>())
    , m_probe(std::make_unique<NoVideoProbe>())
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

void FormRegistry::setVideoProbe(std::unique_ptr<VideoProbe> probe)
{
    m_probe = probe ? std::move(probe) : std::make_unique<NoVideoProbe>();
}

} // namespace tolvane
