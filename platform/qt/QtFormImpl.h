// The Qt side of a form: the top-level widget, its client area and the Qt events the form's
// rules depend on. Private to the layer.
#pragma once

#include "FormRules.h"
#include "Impl.h"

#include <QWidget>

#include <cstdint>

class QMenuBar;

namespace platform {

class QtFormImpl : public QWidget, public FormImpl {
public:
    explicit QtFormImpl(TForm& owner);

    ContainerImpl& ClientArea() const { return *client_; }
    void SetMenuBar(QMenuBar* menuBar);

    void ShowNative() override { show(); }
    void HideNative() override { hide(); }
    void Raise() override { raise(); }
    void Activate() override;
    bool IsActive() const override { return isActiveWindow(); }
    bool CanActivate() const override { return isVisible() && !isMinimized(); }
    bool IsMinimised() const override { return isMinimized(); }
    void SetMinimised(bool minimised) override;
    void StartAtFirstControl() override;
    void PlaceInTheMiddle() override;
    // Qt itself keeps the window from input, by the box's modality (ModalityFor).
    void SetBlocked(bool) override {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ActivateNow();

    ContainerImpl* client_;
    // The activation asked for while the window was not on the screen yet; 0 for none.
    std::uint64_t pendingActivation_ = 0;
};

// The modality that makes Qt block what the box blocks.
inline Qt::WindowModality ModalityFor(BoxBlocks blocks) {
    return blocks == BoxBlocks::TheProgram ? Qt::ApplicationModal : Qt::WindowModal;
}

inline QtFormImpl& QtImpl(const TForm& form) {
    return static_cast<QtFormImpl&>(form.Impl());
}

} // namespace platform
