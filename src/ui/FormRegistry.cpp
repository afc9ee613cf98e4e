/*
 * Makes forms from their recipes on demand and finds them again by type. The header's get asks
 * made first and calls make only when no live form is found. Entries hold guarded pointers, so a
 * destroyed form reads as null and counts as not made.
 */
#include "ui/FormRegistry.h"

namespace tolvane {

FormRegistry::FormRegistry(QWidget *owner)
    : m_owner(owner)
{
}

FormRegistry::~FormRegistry() = default;

QWidget *FormRegistry::made(const std::type_info &type) const
{
    for (const Made &entry : m_made) {
        if (entry.type == type && entry.form)
            return entry.form.data();
    }
    return nullptr;
}

QWidget *FormRegistry::make(const std::type_info &type)
{
    const auto recipe = m_recipes.find(std::type_index(type));
    // define must have stored a recipe for this type before the first get.
    Q_ASSERT_X(recipe != m_recipes.end(), "FormRegistry::get", type.name());
    QWidget *form = recipe->second(m_owner);
    // A form closed for good is made again, as the last of the list.
    m_made.removeIf([&type](const Made &entry) { return entry.type == type; });
    m_made.append({std::type_index(type), form});
    return form;
}

QList<QWidget *> FormRegistry::forms() const
{
    QList<QWidget *> result;
    for (const Made &entry : m_made) {
        if (entry.form)
            result.append(entry.form.data());
    }
    return result;
}

void FormRegistry::applyTexts()
{
    // forms returns a list of its own, so a form made during the loop cannot disturb it. The cast
    // goes sideways from QWidget to an unrelated base, and forms without that base are skipped.
    for (QWidget *form : forms()) {
        if (auto *translatable = dynamic_cast<TranslatableForm *>(form))
            translatable->applyTexts();
    }
}

} // namespace tolvane
