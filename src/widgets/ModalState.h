#pragma once

namespace tolvane {

// Whether a modal message box or file dialog of the window is up: the
// window's timer then leaves the auto-save and a second instance's
// hand-over alone. The window owns it and hands it to whatever shows one.
struct ModalState {
    bool active = false;
};

// Sets the flag for the life of a scope, then gives it back the value it
// had, so that scopes may nest and a box shown inside one (whose event loop
// may run another) leaves the outer state as it was.
class ModalScope {
public:
    explicit ModalScope(ModalState &state)
        : m_state(state)
        , m_previous(state.active)
    {
        m_state.active = true;
    }
    ~ModalScope() { m_state.active = m_previous; }
    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;

private:
    ModalState &m_state;
    const bool m_previous;
};

} // namespace tolvane
