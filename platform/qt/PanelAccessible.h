// How screen readers, and the end-to-end tests, see a panel: one with a caption is a push
// button whose "Press" action does what a left click does; one without is a pane.
// Private to the layer.
#pragma once

namespace platform {

// Registers the panels' accessible interface with Qt, once.
void InstallPanelAccessibility();

} // namespace platform
