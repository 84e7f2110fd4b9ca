#include "platform/AboutBox.h"

#include "AboutDialog.h"
#include "FormImpl.h"
#include "Impl.h"
#include "platform/Form.h"

namespace platform {

void ShowAboutBox(const TForm& owner, const std::string& applicationText,
                  const std::string& otherText, const TIcon& icon) {
    RunAboutDialog(&owner.Impl(), QString::fromStdString(applicationText),
                   QString::fromStdString(otherText), ToQIcon(icon));
}

} // namespace platform
