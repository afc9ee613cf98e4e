#pragma once

#include "widgets/TranslatableForm.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace tolvane {

// The owner of the dialogs that live for the whole run. The window tells
// it once how each is made; each is made on its first use, parented to the
// window, and kept, so every later use meets the same dialog with the same
// state. When the language changes, every one made so far takes its texts
// again.
class FormRegistry {
public:
    explicit FormRegistry(QWidget *owner);
    ~FormRegistry();

    // How the form of type Form is made, given before its first use.
    template<typename Form> void define(std::function<Form *(QWidget *owner)> make)
    {
        Q_ASSERT(!made(typeid(Form)));
        m_recipes[std::type_index(typeid(Form))] = std::move(make);
    }

    // The one form of type Form, made by its recipe on the first call.
    template<typename Form> Form &get()
    {
        if (QWidget *existing = made(typeid(Form)))
            return *static_cast<Form *>(existing);
        return *static_cast<Form *>(make(typeid(Form)));
    }

    // Every form made so far, in the order of its making.
    QList<QWidget *> forms() const;
    // Captions and hints of every form made so far, from the current texts.
    void applyTexts();

private:
    struct Made {
        std::type_index type;
        QPointer<QWidget> form;
    };
    QWidget *made(const std::type_info &type) const;
    QWidget *make(const std::type_info &type);

    QWidget *m_owner;
    std::map<std::type_index, std::function<QWidget *(QWidget *)>> m_recipes;
    QList<Made> m_made;
};

} // namespace tolvane
