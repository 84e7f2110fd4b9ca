// The web side of a form: the page's box of a title bar, a menu bar and the client area.
// Private to the layer.
#pragma once

#include "WebImpl.h"

namespace platform {

class FormImpl : public MessageTarget {
public:
    explicit FormImpl(TForm& form);
    FormImpl(const FormImpl&) = delete;
    FormImpl& operator=(const FormImpl&) = delete;
    ~FormImpl() override;

    // The close button of the title bar.
    void Handle(const page::Message& message) override;

    const int id;
    ContainerImpl clientArea;
    // Shown by the form's Show and not hidden since; placed in the viewport once.
    bool shown = false;
    bool placed = false;
    std::string caption;

private:
    TForm& form_;
};

} // namespace platform
