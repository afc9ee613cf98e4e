#pragma once

namespace tolvane {

// A window whose captions and hints come from the interface texts.
class TranslatableForm {
public:
    virtual ~TranslatableForm() = default;
    virtual void applyTexts() = 0;
};

} // namespace tolvane
