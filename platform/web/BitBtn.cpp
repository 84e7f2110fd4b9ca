#include "platform/BitBtn.h"

#include "WebImpl.h"
#include "platform/Guard.h"

namespace platform {

// The web side of a bit button: a page button; of the OK kind it shows the check mark and is
// its form's default button, which Enter clicks wherever the focus is in the form.
class BitBtnImpl : public ControlImpl, public MessageTarget {
public:
    explicit BitBtnImpl(TBitBtn& button, int parent)
        : ControlImpl(page::CreateControl("bitbtn", parent)), button_(button) {
        Listen(id, *this);
    }

    void Handle(const page::Message& message) override {
        if (message.kind == "click") {
            RunGuarded(button_.OnClick);
        }
    }

    TBitBtnKind kind = TBitBtnKind::Custom;
    std::string caption;

private:
    TBitBtn& button_;
};

TBitBtn::TBitBtn(TWinControl& parent)
    : TControl(std::make_unique<BitBtnImpl>(*this, parent.Container().id)) {}

void TBitBtn::SetKind(TBitBtnKind kind) {
    BitBtnImpl& impl = ImplOf<BitBtnImpl>(*this);
    impl.kind = kind;
    if (kind == TBitBtnKind::OK) {
        impl.caption = "OK";
        page::SetOkGlyph(impl.id);
    }
}

TBitBtnKind TBitBtn::Kind() const {
    return ImplOf<BitBtnImpl>(*this).kind;
}

std::string TBitBtn::Caption() const {
    return ImplOf<BitBtnImpl>(*this).caption;
}

bool TBitBtn::Default() const {
    return Kind() == TBitBtnKind::OK;
}

void TBitBtn::Click() {
    RunGuarded(OnClick);
}

} // namespace platform
