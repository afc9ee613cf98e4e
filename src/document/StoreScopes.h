#pragma once

#include "document/DocumentStore.h"

namespace tolvane {

// Sets one flag of the store for the life of a scope, then gives it back the
// value it had, so that scopes may nest and a message box shown inside one
// (whose event loop may run another) leaves the outer state as it was.
class ScopedStoreFlag {
public:
    explicit ScopedStoreFlag(bool &flag)
        : m_flag(flag)
        , m_previous(flag)
    {
        m_flag = true;
    }
    ~ScopedStoreFlag() { m_flag = m_previous; }
    ScopedStoreFlag(const ScopedStoreFlag &) = delete;
    ScopedStoreFlag &operator=(const ScopedStoreFlag &) = delete;

private:
    bool &m_flag;
    bool m_previous;
};

// The program itself changes the editor: its change handler ignores it.
class ProgrammaticUpdateScope : public ScopedStoreFlag {
public:
    explicit ProgrammaticUpdateScope(DocumentStore &store)
        : ScopedStoreFlag(store.ProgrammaticUpdate)
    {
    }
};

} // namespace tolvane
